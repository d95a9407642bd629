// The window's start-up, command line, title and the small services of the
// form.

#include "menu.h"

#include "Module1.h"
#include "option_group.h"

#include "message_box/message_box.h"
#include "print/printer_registry.h"
#include "profile/station_user_name.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

namespace veltra::station {

// Ends in its own spaces because set_title appends the path directly.
QString title_prefix() { return QString::fromUtf8("הגדרת תחנת עבודה לוולטרה:  "); }

// The order of the steps matters. The controls must exist before connect_handlers and start_up
// touch them, and the start-up values must be in place before parse_command_line lets a file
// replace them. watch_changes comes after all of these, so filling the controls does not count as
// a user's change.
menu::menu(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("menu"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setLayoutDirection(Qt::RightToLeft);
    // One window per program: a base folder is the command line's alone.
    g_base_folder().clear();
    build_menus();
    build_window();
    connect_handlers();
    start_up();
    parse_command_line(arguments);
    // The printer names are added after any file was loaded; the text the file put in the box
    // survives because ProfileLoadWinIniList restores it.
    ProfileLoadWinIniList(combo_printer, QStringLiteral("PrinterPorts"));
    watch_changes();
    changed_since_saved = false;
    SSTab1->setCurrentIndex(0);
    // Where a save says that it saved.
    statusBar();
    // The status bar created just above now belongs to the layout, so its height counts in the
    // size computed here.
    adjustSize();
    // The design width, wider only where a page cannot do with it: a page
    // that would merely like more room (a row of long boxes) takes it.
    setFixedSize(std::max(kDesignWidth, minimumSizeHint().width()), std::max(kDesignHeight, sizeHint().height()));
    // The size is already fixed, so rect() is final. On an available area of 1920 by 1040 at the
    // origin, a window of 760 by 520 has its corner at (959 - 379, 519 - 259), which is (580,
    // 260).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

menu::~menu() = default;

void menu::build_menus() {
    f_file = menuBar()->addMenu(QString::fromUtf8("&קובץ"));
    f_file->setObjectName(QStringLiteral("f_file"));
    // Names the action after the member that holds it; the caption is decoded as UTF-8 because it
    // is Hebrew.
    auto action = [this](QMenu* in, const char* name, const char* caption) {
        QAction* a = in->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    f_save = action(f_file, "f_save", "שמירה");
    f_save_as = action(f_file, "f_save_as", "שמירה בשם");
    f_file->addSeparator();
    f_open = action(f_file, "f_open", "פתיחה");
    f_file->addSeparator();
    f_exit = action(f_file, "f_exit", "&יציאה");
    t_instrument = menuBar()->addMenu(QString::fromUtf8("&כלים"));
    t_instrument->setObjectName(QStringLiteral("t_instrument"));
    f_enters = action(t_instrument, "f_enters", "ביטול רשומי כניסות");
    f_del_details = action(t_instrument, "f_del_details", "מחיקת הגדרת כל המשתמשים");

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    auto tool = [this](const char* name, const char* caption, QStyle::StandardPixmap picture) {
        QAction* a = Toolbar1->addAction(style()->standardIcon(picture), QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    t_exit = tool("t_exit", "יציאה", QStyle::SP_DialogCloseButton);
    t_open = tool("t_open", "פתיחה", QStyle::SP_DialogOpenButton);
    t_save = tool("t_save", "שמירה", QStyle::SP_DialogSaveButton);
    t_save_as = tool("t_save_as", "שמירה בשם", QStyle::SP_DriveFDIcon);

    // A menu entry and its tool button are separate actions that share a handler, so
    // set_save_enabled has to switch all four save actions.
    connect(f_save, &QAction::triggered, this, [this] { f_save_Click(); });
    connect(t_save, &QAction::triggered, this, [this] { f_save_Click(); });
    connect(f_save_as, &QAction::triggered, this, [this] { f_save_as_Click(); });
    connect(t_save_as, &QAction::triggered, this, [this] { f_save_as_Click(); });
    connect(f_open, &QAction::triggered, this, [this] { open_settings_file(); });
    connect(t_open, &QAction::triggered, this, [this] { open_settings_file(); });
    connect(f_exit, &QAction::triggered, this, [this] { f_exit_Click(); });
    connect(t_exit, &QAction::triggered, this, [this] { f_exit_Click(); });
    connect(f_enters, &QAction::triggered, this, [this] { f_enters_Click(); });
    connect(f_del_details, &QAction::triggered, this, [this] { f_del_details_Click(); });
    // Checks host and port again each time the File menu opens.
    connect(f_file, &QMenu::aboutToShow, this, [this] { set_save_enabled(); });
}

// Gives every control the value it shows when no file is loaded. Held values, which the window
// keeps beside the controls, are set together with them so that the two agree.
void menu::start_up() {
    sw_loading_options = false;
    set_full_options_visible();
    // The held values of a window that loads nothing.
    txt_ServerPort->setText(QStringLiteral("25"));
    // Clears every group first; the groups whose held value is 1 are set after this loop and would
    // be lost if it ran later.
    for (OptionGroup* g : groups_)
        g->held = 0;
    opt_ShowCloseObjects->held = 1;
    display_negative_numbers = 0;
    opt_ShowCloseObjects->select(1);
    opt_DoHarshaot->select(0);
    opt_excel_show->select(0);
    opt_excel_des->select(1);
    opt_fax_des->select(0);
    opt_db->select(1);
    opt_by->select(0);
    opt_copy_email->select(0);
    opt_buffer->select(0);
    opt_Distribution_Option->select(0);
    txtStandbyTime->setText(QStringLiteral("30"));
    txtNumberOfPages->setText(QStringLiteral("10"));
    opt_SendKey->select(0);
    opt_SendLeftKey->select(0);
    opt_PrinterDialog->select(0);
    opt_Favorites->select(0);
    opt_MoveDocToWord->select(0);
    opt_active_cell->select(0);
    opt_neg_disp->select(0);

    // The held language and cmbLanguage's index 0 belong together, as in cmbLanguage_Click, and
    // the font controls are hidden for that language.
    held_language = QStringLiteral("hebrew");
    held_font_name = QStringLiteral("David");
    held_font_size = QStringLiteral("10");
    set_font_controls_visible(false);
    // The lists are filled before a value is chosen: setCurrentText can only pick an existing item
    // when a list is not editable.
    fill_font_combo();
    fill_win_style_combos();
    cmbLanguage->setCurrentIndex(0);
    cmbFontName->setCurrentText(held_font_name);
    cmbFontSize->setCurrentText(held_font_size);

    opt_font_grid->setVisible(get_os_platform() == 1);
    opt_font_grid->select(1);
    opt_stretch->held = 0;
    opt_optimal_width_col->held = 0;
    // All three colour bytes are 255, which colour_of turns into white.
    active_field_background_color = 16777215;
    opt_stop_process->held = 0;
    opt_sound_hodaa->held = 1;
    // These two setters also store the colour they are given, so the label and the held value stay
    // equal.
    set_prop_lbl_example(display_negative_numbers);
    set_prop_lbl_color_field(active_field_background_color);
    // The groups no step chose show their held value.
    for (OptionGroup* g : groups_)
        g->show_held();

    set_title(QString());
    fill_find_by_combo();
    txtNumRecordsFromIturit->setText(QStringLiteral("30"));
    FastFindSecondDb->setText(QStringLiteral("deziriza"));
    // Called directly because a check box that does not change emits no toggled signal; without
    // these two calls the dependent controls would not take the state of their unticked boxes.
    FastFindFlg_Click();
    DynamicFileNameflg_Click();
    // Index -1 leaves no port chosen, and the edit text is emptied as well in case the list is
    // editable.
    combo_modem_com->setCurrentIndex(-1);
    combo_modem_com->setEditText(QString());
    set_save_enabled();
}

// Shows the last two tabs, and the two Send Key groups when either system test holds.
void menu::set_full_options_visible() {
    SSTab1->setTabVisible(8, true);
    SSTab1->setTabVisible(9, true);
    const bool send_keys = is_wow64() || is_vista_or_later();
    opt_SendKey->setVisible(send_keys);
    opt_SendLeftKey->setVisible(send_keys);
}

// QStringList::value gives an empty string past the end, so a missing argument is handled like a
// blank one. Without a name the start-up values stay on screen. A refused name also ends here,
// before the base folder is looked at.
void menu::parse_command_line(const QStringList& arguments) {
    const QString name = vb::Trim(arguments.value(0));
    if (name.isEmpty())
        return;
    if (!accept_name(name))
        return;
    QString candidate = vb::Trim(arguments.value(1));
    if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) {
        // Drops trailing separators, so "/data//" becomes "/data"; the size test keeps the root
        // folder "/" from becoming empty.
        while (candidate.size() > 1 && candidate.endsWith(QLatin1Char('/')))
            candidate.chop(1);
        if (candidate.right(9) == QLatin1String("veltra_WS"))
            candidate.chop(9);
        g_base_folder() = candidate;
    }
    // Must follow the assignment to g_base_folder, since the settings folder is built from it. A
    // name whose file does not exist is no error: nothing is loaded and no message appears.
    const QString path = settings_file_path(get_settings_folder(), name);
    if (QFileInfo(path).isFile())
        load_settings_file(path);
}

// The station:: qualifier picks the free function; without it the member would call itself without
// end.
QString menu::get_settings_folder() const { return station::get_settings_folder(); }

// Keeps current_path and the visible title in step; an empty path leaves only the prefix.
void menu::set_title(const QString& path) {
    current_path = path;
    setWindowTitle(title_prefix() + path);
}

// On refusal the user has already been told, so a caller just stops.
bool menu::accept_name(const QString& name) {
    if (profile::is_station_user_name(name))
        return true;
    say(QString::fromUtf8("לא ניתן לקרוא לקובץ הגדרות בשם \"%1\"").arg(name), msgbox::Exclamation);
    return false;
}

// Returns the button pressed, which closeEvent compares with msgbox::Cancel and msgbox::Yes. The
// right-to-left flag is added here, so callers pass only buttons and icon.
int menu::say(const QString& text, int style) {
    return msgbox::show(this, text, style | msgbox::RightToLeft, windowTitle());
}

// Saving needs both a host and a port; text of blanks alone counts as missing.
void menu::set_save_enabled() {
    const bool on = !vb::Trim(txt_host->text()).isEmpty() && !vb::Trim(txt_port->text()).isEmpty();
    for (QAction* a : {f_save, f_save_as, t_save, t_save_as})
        a->setEnabled(on);
}

// findChildren searches the whole tree but sees only controls that exist now, so a control created
// after this call would not be watched.
void menu::watch_changes() {
    const auto mark = [this] { changed_since_saved = true; };
    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, mark);
    // Both signals are needed: typing in an editable list can change its text without changing the
    // index.
    for (QComboBox* list : findChildren<QComboBox*>()) {
        connect(list, &QComboBox::currentIndexChanged, this, mark);
        connect(list, &QComboBox::editTextChanged, this, mark);
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        // The connection test changes nothing of the file.
        if (button == FastFindChkConnect)
            continue;
        if (button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, mark);
        else
            connect(button, &QAbstractButton::clicked, this, mark);
    }
}

// Every way of closing passes here, f_exit_Click included. Cancel ignores the event and keeps the
// window; No falls through and closes without saving.
void menu::closeEvent(QCloseEvent* event) {
    if (changed_since_saved) {
        const int answer =
            say(QString::fromUtf8("השינויים שנעשו לא נשמרו. האם לשמור אותם לפני היציאה?"),
                msgbox::YesNoCancel | msgbox::Question | msgbox::DefaultButton2);
        if (answer == msgbox::Cancel) {
            event->ignore();
            return;
        }
        if (answer == msgbox::Yes) {
            f_save_Click();
            // A save that did not happen (refused, or its name not given)
            // keeps the window open.
            if (changed_since_saved) {
                event->ignore();
                return;
            }
        }
    }
    QMainWindow::closeEvent(event);
}

// Runs when the window becomes active, not when it loses activation, hence the isActiveWindow
// test.
void menu::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        set_save_enabled();
    QMainWindow::changeEvent(event);
}

// The order must match find_by_codes, because select_find_by uses a code's position as the list
// index: "teur" is at 1 and selects the second entry.
void menu::fill_find_by_combo() {
    FastFindBy->clear();
    FastFindBy->addItems({QString::fromUtf8("מפתח/תאור"), QString::fromUtf8("תאור"), QString::fromUtf8("תאור אנגלי")});
    FastFindBy->setCurrentIndex(0);
}

// The comparison is exact, and an unknown code leaves the selection as it was.
void menu::select_find_by(const QString& code) {
    for (int i = 0; i < find_by_codes.size(); ++i) {
        if (find_by_codes[i] == code) {
            FastFindBy->setCurrentIndex(i);
            return;
        }
    }
}

// Only the section "PrinterPorts", in any letter case, adds names; for another section the list is
// left alone and its count returned.
int menu::ProfileLoadWinIniList(QComboBox* list, const QString& section) {
    if (section.compare(QStringLiteral("PrinterPorts"), Qt::CaseInsensitive) == 0) {
        // Adding items to an empty list selects the first one and would replace the text in the
        // box, so the text is saved and put back.
        const QString kept = list->currentText();
        list->addItems(print::printerNames());
        list->setEditText(kept);
    }
    return list->count();
}

// Each entry carries its own position as item data, 0 to 5, so a reader can use the data or the
// index. The last entry, 5, is the start-up choice of all six rows.
void menu::fill_win_style_combos() {
    const QStringList styles{QString::fromUtf8("מוסתר"), QString::fromUtf8("נורמלי בפוקוס"),
                             QString::fromUtf8("ממוזער בפוקוס"), QString::fromUtf8("מוגדל בפוקוס"),
                             QString::fromUtf8("נורמלי לא בפוקוס"), QString::fromUtf8("ממוזער לא בפוקוס")};
    for (QComboBox* c : cmbWinStyle) {
        c->clear();
        for (int i = 0; i < styles.size(); ++i)
            c->addItem(styles[i], i);
        c->setCurrentIndex(5);
    }
}

// Clears first, so a repeated call does not double the families.
void menu::fill_font_combo() {
    cmbFontName->clear();
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    cmbFontName->addItems(families);
}

void menu::set_font_controls_visible(bool visible) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmbFontName, cmbFontSize, lblFontName, lblFontSize})
        w->setVisible(visible);
}

} // namespace veltra::station
