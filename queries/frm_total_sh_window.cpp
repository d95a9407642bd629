// The totals window as a window: its controls, menus, tool bar and keys,
// what loading it sets, its staying above the other windows, and the close
// handshake with the host: the first close request tells the host the
// query window is done, and the host's own CLOSE_WIN closes the window.

#include "frm_total_sh.h"

#include "CaptionModule.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "station_settings.h"

#include "grid/flex_grid.h"
#include "print/page_document.h"
#include "print/print_preview.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

namespace {

// Builds the totals window and routes its commands. Menu items and tool bar buttons lead to the
// same methods, the buttons by way of their keys. Closing runs from closeEvent to
// Form_QueryUnload, which may leave the preview, notify the host or allow the close; only when it
// allows does Form_Unload clear the window's data. sw_close_sent carries the state between two
// close requests. The preview is kept outside the layout, so its geometry has to be copied from
// the grid whenever it is shown or the window is resized.
constexpr int kEscapeKey = 27;

// Names a procedure for guarded, for example "Form_Load--- frm_total_sh".
QString totalsProcedure(const char* name) {
    return QString::fromLatin1(name) + QStringLiteral("--- frm_total_sh");
}

} // namespace

// buildMenus and buildToolbar must run before the layout takes menu_bar and tlb_total_sh, as they
// create them. The grid has the only stretch factor and so takes the height the tool bar leaves.
void frm_total_sh::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenus();
    layout->setMenuBar(menu_bar);
    buildToolbar();
    layout->addWidget(tlb_total_sh);
    flex_group_sh = new grid::FlexGrid(this);
    flex_group_sh->setObjectName(QStringLiteral("flex_group_sh"));
    QFont design = flex_group_sh->font();
    design.setFamily(QStringLiteral("David"));
    flex_group_sh->setFont(design);
    layout->addWidget(flex_group_sh, 1);
    connect(flex_group_sh, &grid::FlexGrid::KeyDown, this,
            [this](int& KeyCode, int Shift) { flex_group_sh_KeyDown(KeyCode, Shift); });
    // The preview lies over the grid's place, hidden until it is shown.
    vs_sh = new print::PrintPreview(this);
    vs_sh->setObjectName(QStringLiteral("vs_sh"));
    vs_sh->hide();
    // The signal passes the key by value while vs_sh_KeyDown takes a reference, hence the local
    // copy.
    connect(vs_sh, &print::PrintPreview::KeyDown, this, [this](int KeyCode, int Shift) {
        int key = KeyCode;
        vs_sh_KeyDown(key, Shift);
    });
    // Has to be in place before a document is built, or the pages after the first get no heading.
    vs_sh->doc().onNewPage = [this] { vs_sh_NewPage(); };
}

namespace {

// The window's menus and tool bar in the interface's language, by the
// control's name.
QString totalsCaption(const char* name, const char* defaultText) {
    // The name becomes part of the lookup key: f_exit is asked for as "frmTotalSh_f_exit". The
    // defaults hold Hebrew and need fromUtf8; the names are plain Latin-1.
    return GetCaption(QStringLiteral("frmTotalSh_") + QString::fromLatin1(name), QString::fromUtf8(defaultText));
}

} // namespace

void frm_total_sh::buildMenus() {
    menu_bar = new QMenuBar(this);
    menu_bar->setObjectName(QStringLiteral("menu_bar"));
    auto menu = [this](const char* name, const QString& caption) {
        QMenu* m = menu_bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // The handler is a template parameter because every lambda passed in has a type of its own.
    // The connection ends with the window, which is its context object.
    auto item = [this](QMenu* m, const char* name, const QString& caption, auto handler) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    f_file = menu("f_file", totalsCaption("f_file", "קובץ"));
    f_exit = item(f_file, "f_exit", totalsCaption("f_exit", "סגירה"), [this] { close(); });
    f_data = menu("f_data", totalsCaption("f_data", "נתונים"));
    f_export_2_excel = item(f_data, "f_export_2_excel", totalsCaption("f_export_2_excel", "העברה לאקסל"),
                [this] { export_to_excel(); });
    f_edit = menu("f_edit", totalsCaption("f_edit", "תצוגה"));
    f_autosize = item(f_edit, "f_autosize", totalsCaption("f_autosize", "עימוד אוטומטי"),
                [this] { sh_autosize(); });
    f_edit->addSeparator();
    // next_expand_mode is read when the item is triggered, not when the menu is built, so the
    // handler uses the mode current at that moment. f_lines does the same with next_lines_mode.
    f_expand = item(f_edit, "f_expand", totalsCaption("f_expand", "הרחבה"),
                [this] { sh_expand(next_expand_mode); });
    f_edit->addSeparator();
    f_lines = item(f_edit, "f_lines", totalsCaption("f_lines", "קווי רשת"),
                [this] { cmd_no_lines_Click(next_lines_mode); });
    f_edit->addSeparator();
    f_merge = item(f_edit, "f_merge", totalsCaption("f_merge", "מיזוג תאים"), [this] { sh_merge_cols(); });
    f_print = menu("f_print", totalsCaption("f_print", "הדפסה"));
    f_print_preview = item(f_print, "f_print_preview", totalsCaption("f_print_preview", "הצג לפני הדפסה"),
                [this] { sh_preview(); });
    f_print_printer = item(f_print, "f_print_printer", totalsCaption("f_print_printer", "מדפסת"),
                [this] { sh_print(); });
}

void frm_total_sh::buildToolbar() {
    tlb_total_sh = new CommandToolbar(QStringLiteral("tlb_total_sh"), this);
    tlb_total_sh->setObjectName(QStringLiteral("tlb_total_sh"));
    // The keys must match those tested in tlb_total_sh_ButtonClick and those passed to
    // setCommandLook and enabled_other_options. t_merge has no tip, so its text comes from the
    // menu's caption.
    const std::pair<const char*, QString> buttons[] = {
        {"t_close", totalsCaption("t_close", "סגירה")},
        {"t_lines", totalsCaption("t_lines", "קווי רשת")},
        {"t_expand", totalsCaption("t_expand", "הרחבה")},
        {"t_autosize", totalsCaption("t_autosize", "התאם רוחב עמודות")},
        {"t_preview", totalsCaption("t_preview", "הצג לפני הדפסה")},
        {"t_print", totalsCaption("t_print", "הדפס")},
        {"t_merge", QString()},
        {"t_export_2_excel", totalsCaption("t_export_2_excel", "העברה לאקסל")},
    };
    for (const auto& [key, tip] : buttons) {
        ToolbarButton* b = tlb_total_sh->addButton(QString::fromLatin1(key), ToolbarButton::tbrDefault, tip);
        // No pictures: the button shows its tool tip as its text.
        b->widget()->setText(tip.isEmpty() ? totalsCaption("f_merge", "מיזוג תאים") : tip);
    }
    // The third argument is the tag that tlb_total_sh_ButtonMenuClick turns into excel_mode: "0"
    // for the first entry, "1" for the second.
    ToolbarButton* excel = tlb_total_sh->Buttons(QStringLiteral("t_export_2_excel"));
    excel->addButtonMenu(QStringLiteral("t_excel_d"), totalsCaption("t_excel_d", "מעוצב"), QStringLiteral("0"));
    excel->addButtonMenu(QStringLiteral("t_excel_r"), totalsCaption("t_excel_r", "רגיל"), QStringLiteral("1"));
    excel->setStyle(ToolbarButton::tbrDropdown);
    // setChecked in setCommandLook has an effect only on a checkable button.
    for (const char* key : {"t_lines", "t_expand", "t_preview", "t_merge"})
        tlb_total_sh->Buttons(QString::fromLatin1(key))->widget()->setCheckable(true);
    connect(tlb_total_sh, &CommandToolbar::ButtonClick, this,
            [this](ToolbarButton* b) { tlb_total_sh_ButtonClick(b); });
    connect(tlb_total_sh, &CommandToolbar::ButtonMenuClick, this,
            [this](ButtonMenu* item) { tlb_total_sh_ButtonMenuClick(item); });
}

void frm_total_sh::Form_Load() {
    guarded(totalsProcedure("Form_Load"), [&] {
        next_expand_mode = 1;
        next_lines_mode = 1;
        setLayoutDirection(foundationState().sw_rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // An empty setting reads as 0. The tool bar's drop-down entries can replace the mode
        // later.
        excel_mode = int16_t(vb::CInt(vb::Val(stationSettings().g_transfer_to_excel)));
        // Above every other window of the desktop, from its first showing
        // on: set before it shows, as a shown window would be hidden to
        // take the setting.
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    });
}

// Puts the stay-on-top flag back if it is missing when the window becomes active. The event also
// arrives on deactivation, hence the isActiveWindow test; once the flag is set the condition
// fails, so showing the window again does not loop.
void frm_total_sh::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        !(windowFlags() & Qt::WindowStaysOnTopHint)) {
        guarded(totalsProcedure("Form_Activate"), [&] {
            setWindowFlag(Qt::WindowStaysOnTopHint, true);
            // Changing a window flag hides a visible window in Qt, so it has to be shown again.
            show();
        });
    }
}

void frm_total_sh::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!vs_sh->isHidden())
        vs_sh->setGeometry(flex_group_sh->geometry());
}

// Decides whether a close may go ahead. With the preview showing, the request only returns to the
// grid; the next one notifies the host and is refused; one that finds sw_close_sent set is
// allowed. The result starts as false, so leaving early or failing keeps the window open.
bool frm_total_sh::Form_QueryUnload() {
    bool allowed = false;
    guarded(totalsProcedure("Form_QueryUnload"), [&] {
        if (!vs_sh->isHidden()) {
            sh_preview();
            return;
        }
        if (!sw_close_sent) {
            // Set before the link is looked up: if there is no link and the call throws, the next
            // close request is still let through.
            sw_close_sent = true;
            frm_tikshoret* link = frm_tikshoret::loaded();
            if (!link)
                throw vb::VbError(vb::ObjectNotSet);
            link->send_data(QStringLiteral("CLOSE_WIN"), QString(), QString(), QString(),
                            vb::Fixed(caller_win_name, 20), false);
            return;
        }
        allowed = true;
    });
    return allowed;
}

// Close requests from the menu, the tool bar and Escape in the grid all arrive here through
// close(). An ignored event leaves the window open.
void frm_total_sh::closeEvent(QCloseEvent* event) {
    if (Form_QueryUnload()) {
        Form_Unload();
        event->accept();
        return;
    }
    event->ignore();
}

void frm_total_sh::Form_Unload() {
    guarded(totalsProcedure("Form_Unload"), [&] {
        flex_group_sh->setRows(0);
        vs_sh->doc().KillDoc();
        vs_sh->hide();
        redim_arr_parm_sh_operation(QStringLiteral("0"), QString(), 0, 0);
        // Without this reset, the next use of the window would close at once without telling the
        // host.
        sw_close_sent = false;
        // However the window goes, the screens and bars it hid come back:
        // the host's close may find it gone already.
        restore_screens_and_bars();
    });
}

void frm_total_sh::tlb_total_sh_ButtonClick(ToolbarButton* button) {
    guarded(totalsProcedure("tlb_total_sh_ButtonClick"), [&] {
        const QString key = button->Key();
        if (key == QLatin1String("t_close"))
            close();
        else if (key == QLatin1String("t_lines")) {
            // A click that comes while sw_lines_busy is set is dropped.
            if (!sw_lines_busy)
                cmd_no_lines_Click(next_lines_mode);
        } else if (key == QLatin1String("t_expand"))
            sh_expand(next_expand_mode);
        else if (key == QLatin1String("t_autosize"))
            sh_autosize();
        else if (key == QLatin1String("t_preview"))
            sh_preview();
        else if (key == QLatin1String("t_print"))
            sh_print();
        else if (key == QLatin1String("t_merge"))
            sh_merge_cols();
        else if (key == QLatin1String("t_export_2_excel"))
            export_to_excel();
    });
}

void frm_total_sh::tlb_total_sh_ButtonMenuClick(ButtonMenu* item) {
    guarded(totalsProcedure("tlb_total_sh_ButtonMenuClick"), [&] {
        // Set first, because export_to_excel takes no argument for the mode.
        excel_mode = int16_t(vb::CInt(vb::Val(item->Tag())));
        export_to_excel();
    });
}

// Escape goes through close() and so through the whole handshake with the host.
void frm_total_sh::flex_group_sh_KeyDown(int& KeyCode, int) {
    if (KeyCode == kEscapeKey)
        close();
}

// Here Escape only leads back to the grid, the window staying open.
void frm_total_sh::vs_sh_KeyDown(int& KeyCode, int) {
    guarded(QStringLiteral("vs_sh_KeyDown --- frm_total_sh"), [&] {
        if (KeyCode == kEscapeKey)
            sh_preview();
    });
}

// Keeps a menu item and its button showing the same text. The checked state is set outright,
// because a click on a checkable button has already flipped it, while the menu and Escape have
// not.
void frm_total_sh::setCommandLook(QAction* item, const QString& key, const QString& text, bool pressed) {
    item->setText(text);
    ToolbarButton* button = tlb_total_sh->Buttons(key);
    button->setToolTipText(text);
    button->widget()->setText(text);
    button->widget()->setChecked(pressed);
}

// Switches the commands that work on the grid, off while the preview covers it. Preview, print and
// close are left out of the list: the preview command is also the way back, and printing works
// from either view.
void frm_total_sh::enabled_other_options(bool enabled) {
    guarded(totalsProcedure("enabled_other_options"), [&] {
        const std::pair<QAction*, const char*> pairs[] = {{f_autosize, "t_autosize"},
                                                          {f_expand, "t_expand"},
                                                          {f_lines, "t_lines"},
                                                          {f_export_2_excel, "t_export_2_excel"},
                                                          {f_merge, "t_merge"}};
        for (const auto& [item, key] : pairs) {
            item->setEnabled(enabled);
            tlb_total_sh->Buttons(QString::fromLatin1(key))->setEnabled(enabled);
        }
    });
}

} // namespace veltra
