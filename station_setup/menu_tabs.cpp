// The ten tabs of the window and their controls.

#include "menu.h"
#include "option_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <QVBoxLayout>

namespace veltra::station {
namespace {

// The captions are UTF-8 in the source; fromLatin1 would turn each Hebrew letter into two wrong
// characters. Object names are plain ASCII and go through fromLatin1.
QString u(const char* text) { return QString::fromUtf8(text); }

// The ten tabs share the design width in one row, each as wide as the
// next, their captions wrapped onto as many lines as the widest needs (the
// tab bar says so, for whoever measures its captions): no tab scrolls out
// of view whatever the font.
class WrappedTabBar : public QTabBar {
public:
    explicit WrappedTabBar(QWidget* parent) : QTabBar(parent) {
        setProperty("wrapsCaptions", true);
        // Neither scrolling nor shortened captions are available as a way out, so tabSizeHint has
        // to give sizes at which the whole row and each wrapped caption fit.
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
    }

protected:
    // The index is ignored: all tabs get one size, worked out from the visible ones. Hiding a tab,
    // as loading does with tab 8, therefore makes the others wider.
    QSize tabSizeHint(int) const override {
        int shown = 0;
        for (int i = 0; i < count(); ++i)
            shown += isTabVisible(i);
        // Integer division rounds down, so the tabs together do not exceed the room. With a design
        // width of 1008, ten tabs would get 1000 / 10 = 100 each and nine would get 111. The max
        // keeps a bar with no visible tab from dividing by zero.
        const int width = (menu::kDesignWidth - 2 * kFrameMargin) / std::max(1, shown);
        // One line is the least height, so a bar with empty captions does not collapse.
        int height = fontMetrics().lineSpacing();
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i))
                height = std::max(height, captionHeight(tabText(i), width));
        // The margin counts twice, above and below: two lines of 15 make 30 + 8 = 38. captionRect
        // takes the same margin off again when painting.
        return QSize(width, height + 2 * kCaptionMargin);
    }

    // Replaces the base class's painting altogether. The style draws the shape of each tab, and
    // the caption is drawn over it separately, since that is where word wrapping can be asked for.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        // The current tab last: it stands over its neighbours' edges.
        auto paintTab = [&](int i) {
            QStyleOptionTab tab;
            // Fills in the rectangle, the palette, the text and the state, such as selected or
            // disabled, that the style needs to draw the shape.
            initStyleOption(&tab, i);
            // The text is kept aside before it is cleared; left in the option, the style could
            // draw it a second time under the wrapped one.
            const QString caption = tab.text;
            tab.text.clear();
            painter.drawControl(QStyle::CE_TabBarTab, tab);
            painter.drawItemText(captionRect(tab.rect), Qt::AlignCenter | Qt::TextWordWrap, tab.palette,
                                 isTabEnabled(i), caption, QPalette::WindowText);
        };
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i) && i != currentIndex())
                paintTab(i);
        // currentIndex() is -1 while the bar has no tabs, and the current tab may be hidden.
        if (currentIndex() >= 0 && isTabVisible(currentIndex()))
            paintTab(currentIndex());
    }

private:
    static constexpr int kFrameMargin = 4;
    static constexpr int kCaptionMargin = 4;

    // A character's width of room at either side of the caption.
    QRect captionRect(const QRect& tab) const {
        const int side = fontMetrics().averageCharWidth();
        return tab.adjusted(side, kCaptionMargin, -side, -kCaptionMargin);
    }
    // Must take off the same side room as captionRect. With a tab of 100 and a character of 6,
    // both leave 88; if one changed alone, the lines measured here would break elsewhere than the
    // lines painted.
    int captionHeight(const QString& caption, int tabWidth) const {
        const int room = tabWidth - 2 * fontMetrics().averageCharWidth();
        // The height of 65536 is only a bound large enough not to matter: the width decides where
        // lines break, and the height of the result is what counts.
        return fontMetrics().boundingRect(QRect(0, 0, room, 1 << 16), Qt::AlignCenter | Qt::TextWordWrap, caption).height();
    }
};

// A class of its own is needed because setTabBar is protected in QTabWidget. Qt wants the bar
// replaced before the first page is added, hence the constructor.
class SettingsTabs : public QTabWidget {
public:
    explicit SettingsTabs(QWidget* parent) : QTabWidget(parent) { setTabBar(new WrappedTabBar(this)); }
};

QStringList texts(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items)
        list.append(u(item));
    return list;
}

// The parent owns the box and deletes it; the pointer returned is only for use. The same holds for
// the other makers of controls below.
QLineEdit* line_edit(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* push_button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QCheckBox* check_box(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Loading sets free text on some lists with setEditText, which works only on an editable one. The
// delegate has the list as its parent because setItemDelegate does not take ownership.
QComboBox* combo(const char* name, bool editable, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    // The list draws its items as a list does, from the reading side of the
    // window; the style's menu-like items stand at the left whatever the
    // direction.
    c->setItemDelegate(new QStyledItemDelegate(c));
    return c;
}

QLabel* red_note(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: red"));
    return l;
}

// A page whose groups flow in a grid of two columns.
struct Page {
    // Created without a parent; addTab in build_window gives the page its owner. widget must stay
    // declared before grid, since members are initialised in that order and the grid is built on
    // the widget.
    QWidget* widget = new QWidget;
    QGridLayout* grid = new QGridLayout(widget);
    // Counts cells, not widgets: one that spans two columns moves it on by two.
    int at = 0;
    // Cell 3 is row 1, column 1. A widget that spans both columns has to start on an even cell, or
    // it would run into a third column. Adding to the grid also makes the page the parent of the
    // widget, so groups created under the window move here.
    void add(QWidget* w, int span = 1) {
        grid->addWidget(w, at / 2, at % 2, 1, span);
        at += span;
    }
    // The stretch goes to an empty row below the last used one and takes the spare height. After
    // 10 cells the last row is 4 and the stretch is on row 6.
    void finish() { grid->setRowStretch(at / 2 + 1, 1); }
};

} // namespace

// Creates a group and registers it under the id of its key. That entry is what lets loading and
// saving handle groups in a loop without naming them, so a group built any other way would be
// neither loaded nor saved. Two groups for one key would replace each other in the map.
OptionGroup* menu::add_group(const char* name, const QString& section, const QString& key, const QString& caption,
                             const QStringList& options) {
    // The window is the parent only at first; the layout the group is added to moves it onto its
    // page.
    auto* group = new OptionGroup(QString::fromLatin1(name), caption, options, this);
    groups_.insert(value_id(section, key), group);
    return group;
}

// Gives null for a key that has no group, and the loops in the loading code skip such keys.
OptionGroup* menu::group_of(const QString& section, const QString& key) const {
    return groups_.value(value_id(section, key));
}

QWidget* menu::build_user_tab() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    txt_user = line_edit("txt_user", page);
    // The name is only displayed: loading and saving set it, and the user cannot type here.
    txt_user->setEnabled(false);
    txt_user->setReadOnly(true);
    txt_host = line_edit("txt_host", page);
    txt_port = line_edit("txt_port", page);
    form->addRow(u("משתמש"), txt_user);
    form->addRow(QStringLiteral("Host"), txt_host);
    form->addRow(QStringLiteral("Port"), txt_port);
    // The position of an option is the number in the file: 0 is Informix, 1 is Oracle. Loading
    // shows the fast find tab only for the second, so the order of the two must stay.
    opt_db = add_group("opt_db", QStringLiteral("UserDefine"), QStringLiteral("Platform"), u("סביבת עבודה"),
                       {QStringLiteral("Informix "), QStringLiteral("Oracle ")});
    opt_db->setParent(page);
    form->addRow(opt_db);
    return page;
}

// Six groups are created first and placed afterwards, so that the order in the grid can differ:
// the last two wait until the box each belongs with is ready and then stand beside it.
QWidget* menu::build_design_tab() {
    Page p;
    const QString design = QStringLiteral("Design");
    opt_excel_show = add_group("opt_excel_show", design, QStringLiteral("Background"), u("רקע ליישום"),
                               texts({"מעוצב", "לא מעוצב (לבן)"}));
    opt_excel_des = add_group("opt_excel_des", design, QStringLiteral("TransferToExcel"), u("מעבר לאקסל"),
                              texts({"מעוצב", "לא מעוצב"}));
    // The options run the other way round from the Excel group above: here 0 is plain and 1 is
    // styled. Putting the two in the same order would reverse the meaning of stored values.
    opt_fax_des = add_group("opt_fax_des", design, QStringLiteral("FaxStyle"), u("סגנון Fax"),
                            texts({"לא מעוצב", "מעוצב"}));
    opt_font_grid = add_group("opt_font_grid", design, QStringLiteral("Font"), u("גופן לתצוגה"),
                              {QStringLiteral("Veltra_Z2U  "), QStringLiteral("veltra_Z2U_2 ")});
    opt_neg_disp = add_group("opt_neg_disp", design, QStringLiteral("DisplayNegativeFormat"), u("תצוגה"),
                             texts({"ברירת מחדל", "פונט מתאים למספר", "סוגריים"}));
    opt_active_cell = add_group("opt_active_cell", design, QStringLiteral("ActiveCellType"), u("התיצבות על שדה"),
                                texts({"מסומן", "לא מסומן"}));
    // These take cells 0 to 3, the first two rows.
    for (OptionGroup* g : {opt_excel_show, opt_excel_des, opt_fax_des, opt_font_grid})
        p.add(g);

    auto* negative = new QGroupBox(u(" מספרים שליליים"));
    auto* nl = new QHBoxLayout(negative);
    nl->addWidget(new QLabel(u("צבע:")));
    cmd_color_nag = push_button("cmd_color_nag", QStringLiteral("..."), negative);
    lbl_example = new QLabel(QStringLiteral("-12.3"), negative);
    lbl_example->setObjectName(QStringLiteral("lbl_example"));
    nl->addWidget(cmd_color_nag);
    nl->addWidget(lbl_example);
    // Cells 4 and 5: the colour of negative numbers on the left of row 2, their format on the
    // right.
    p.add(negative);
    p.add(opt_neg_disp);

    auto* field = new QGroupBox(u("שדה נוכחי"));
    auto* fl = new QHBoxLayout(field);
    fl->addWidget(new QLabel(u("צבע רקע:")));
    cmd_color_field = push_button("cmd_color_field", QStringLiteral("..."), field);
    lbl_color = new QLabel(QStringLiteral("example"), field);
    lbl_color->setObjectName(QStringLiteral("lbl_color"));
    // Without this a label does not paint its background from its palette, and a sample of a
    // background colour would not be seen.
    lbl_color->setAutoFillBackground(true);
    fl->addWidget(cmd_color_field);
    fl->addWidget(lbl_color);
    p.add(field);
    p.add(opt_active_cell);

    // Builds a picker of a button, a preview and a check box, and stores the three through the
    // pointers so that the members refer to them. The preview has a fixed size of 120 by 60 and
    // scales its picture, so a large image does not stretch the page.
    auto picture = [&](const char* button, const char* preview, const char* restore, const char* caption,
                       QPushButton** b, QLabel** l, QCheckBox** c) {
        auto* box = new QWidget;
        auto* v = new QVBoxLayout(box);
        *b = push_button(button, u(caption), box);
        *l = new QLabel(box);
        (*l)->setObjectName(QString::fromLatin1(preview));
        (*l)->setScaledContents(true);
        (*l)->setFixedSize(120, 60);
        (*l)->setFrameShape(QFrame::Box);
        *c = check_box(restore, u("שחזר מחדל"), box);
        v->addWidget(*b);
        v->addWidget(*l);
        v->addWidget(*c);
        p.add(box);
    };
    picture("cmd_MenuBkrnd", "MenuBkrnd", "DfltBkrnd", "בחר תמונת רקע לתפריט", &cmd_MenuBkrnd, &MenuBkrnd,
            &DfltBkrnd);
    picture("cmd_KltBkrnd", "KltBkrnd", "DfltKltBkrnd", "בחר תמונת רקע לקלט", &cmd_KltBkrnd, &KltBkrnd,
            &DfltKltBkrnd);
    Label5 = red_note(u("רלוונטי רק לוולטרה פלוס"), p.widget);
    // Ten cells are used by now, so the note starts on the left of row 5 and can span both
    // columns. One more widget before it would need a filler.
    p.add(Label5, 2);
    // Frames of keys the client no longer reads, kept for the values they
    // carry.
    opt_fax_des->hide();
    p.finish();
    return p.widget;
}

QWidget* menu::build_general_tab() {
    Page p;
    const QString general = QStringLiteral("General");
    // Position 0 is no and 1 is yes for each group made through add.
    const QStringList no_yes = texts({"לא", "כן"});
    // Takes the member by reference, so the pointer is set and the group placed in one call.
    // opt_open_win has texts of its own and is added by hand.
    auto add = [&](OptionGroup*& g, const char* name, const char* key, const char* caption) {
        g = add_group(name, general, QString::fromLatin1(key), u(caption), no_yes);
        p.add(g);
    };
    opt_open_win = add_group("opt_open_win", general, QStringLiteral("OpeningWindowsMode"), u("אופן פתיחת חלונות"),
                             texts({"יחד", "בהדרגה"}));
    p.add(opt_open_win);
    add(opt_open_process, "opt_open_process", "RunningAutomatically", "הפעלה אוטומטית");
    opt_open_process->setToolTip(u("הפעלה אוטומטית במקרה של תקלה"));
    add(opt_stop_process, "opt_stop_process", "PossibilityToStopApplication", "אפשרות להפסקת היישום");
    add(opt_optimal_width_col, "opt_optimal_width_col", "OptimalColumnWidthWhenBackFromDisplay",
        "רוחב אופטימלי לעמודות בחזרה מתצוגה");
    add(opt_sound_hodaa, "opt_sound_hodaa", "MessageWithSound", "הודעה מלווה בצליל");
    add(opt_buffer, "opt_buffer", "IsBuffer", "BUFFER");
    add(opt_display_menu_ToolTip, "opt_display_menu_ToolTip", "DisplayMenuToolTip", "הצגת שם קובץ ");
    opt_display_menu_ToolTip->setToolTip(u("הצגת שם קובץ תוכנית בתפריט כניסה"));
    add(opt_SendKey, "opt_SendKey", "SendKeyOption", "Send Key");
    add(opt_SendLeftKey, "opt_SendLeftKey", "SendLeftKeyOption", "Send LeftKey");
    // Loading treats this group apart: sw_loading_options is up while its button is selected.
    add(opt_MoveDocToWord, "opt_MoveDocToWord", "MoveDocToWord", "העברת דוח לוורד");
    p.finish();
    return p.widget;
}

QWidget* menu::build_paths_tab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    // Makes one row of label, browse button and path box, with the box across both columns
    // underneath. It returns the row, which lets the caller hide all three at once.
    auto folder = [&](const char* box_name, const char* button_name, const char* label, QLineEdit** box,
                      QPushButton** button) {
        auto* row = new QWidget(page);
        auto* g = new QGridLayout(row);
        g->setContentsMargins(0, 0, 0, 0);
        auto* l = new QLabel(u(label), row);
        *button = push_button(button_name, u("... עיון"), row);
        *box = line_edit(box_name, row);
        g->addWidget(l, 0, 0);
        g->addWidget(*button, 0, 1);
        g->addWidget(*box, 1, 0, 1, 2);
        // Keyed by the button, so the label's text can be found from the button alone.
        browse_labels_.insert(*button, l->text());
        v->addWidget(row);
        return row;
    };
    folder("txt_path_SetUp", "cmd_brows_setup", "מסלול קובץ התקנה", &txt_path_SetUp, &cmd_brows_setup);
    folder("txt_path_Shayech", "cmd_brows_shayech", "מסלול קובץ לשיוך", &txt_path_Shayech, &cmd_brows_shayech);
    folder("txt_path_help_files", "cmd_brows_help_files", "מסלול קבצי עזרה", &txt_path_help_files,
           &cmd_brows_help_files);
    folder("txt_path_save_files", "cmd_brows_save_files", "הקבצים שלי", &txt_path_save_files,
           &cmd_brows_save_files);
    // The row is hidden, but its box exists and is loaded and saved like the others, so the path
    // in the file survives.
    folder("txt_path_zeta_fax", "cmd_brows_zeta_fax", "מסלול קובץ פקס", &txt_path_zeta_fax, &cmd_brows_zeta_fax)
        ->hide();
    opt_Favorites = add_group("opt_Favorites", QStringLiteral("CollectionPath"), QStringLiteral("FavoritesMenu"),
                              u("תפריט מועדפים"), texts({"כללי", "למשתמש"}));
    v->addWidget(opt_Favorites);
    v->addStretch();
    return page;
}

QWidget* menu::build_email_tab() {
    Page p;
    const QString email = QStringLiteral("Email");
    auto* server = new QGroupBox(u("פרטי חיבור לשרת דואר"));
    auto* f = new QFormLayout(server);
    txt_gateway = line_edit("txt_gateway", server);
    txt_ServerPort = line_edit("txt_ServerPort", server);
    txtGatwayUser = line_edit("txtGatwayUser", server);
    txtGatwayPwd = line_edit("txtGatwayPwd", server);
    // Hides only what is displayed: text() still gives the real password, which saving passes to
    // Encrypt.
    txtGatwayPwd->setEchoMode(QLineEdit::Password);
    chkSsl = check_box("chkSsl", QString(), server);
    f->addRow(u("כתובת:"), txt_gateway);
    f->addRow(u("פורט:"), txt_ServerPort);
    f->addRow(u("משתמש:") + QStringLiteral(" *"), txtGatwayUser);
    f->addRow(u("סיסמא:") + QStringLiteral(" *"), txtGatwayPwd);
    f->addRow(QStringLiteral("ssl: *"), chkSsl);
    lblGatwayComment = red_note(u("* במידה ונדרש"), server);
    f->addRow(lblGatwayComment);
    p.add(server);

    // Four options, so the stored number runs from 0 to 3; loading reports any other and falls
    // back to the default.
    opt_copy_email = add_group("opt_copy_email", email, QStringLiteral("SendingEmailOptions"),
                               u("אפשרויות משלוח דואר"),
                               texts({"משלוח רק לנמען", "משלוח העתק לדואר שלי", "משלוח הודעה בודדת לדואר שלי",
                                      "משלוח הודעה מרוכזת לדואר שלי"}));
    p.add(opt_copy_email);
    opt_by = add_group("opt_by", email, QStringLiteral("SendingEmailBy"), u("משלוח דואר"),
                       {QStringLiteral("TovRel.ocx"), QStringLiteral("sendEmail.exe")});
    p.add(opt_by);

    // The group, its note and the two boxes share one widget, so they take a single cell and stay
    // together.
    auto* distribution = new QWidget;
    auto* dl = new QFormLayout(distribution);
    // Option 1, sending with pauses, is the one for which loading fills the two boxes below from
    // the file.
    opt_Distribution_Option = add_group("opt_Distribution_Option", email, QStringLiteral("DistributionOption"),
                                        u("אפשרויות הפצת דואר"), texts({"הפצה רציפה", "הפצה עם הפסקות"}));
    dl->addRow(opt_Distribution_Option);
    dl->addRow(red_note(u("רלוונטי רק למהדורת וולטרה פלוס"), distribution));
    txtStandbyTime = line_edit("txtStandbyTime", distribution);
    txtNumberOfPages = line_edit("txtNumberOfPages", distribution);
    lblStandbyTime = new QLabel(u("זמן המתנה בשניות:"), distribution);
    lblNumberOfPages = new QLabel(u("כמות מכתבים בכל קבוצה:"), distribution);
    dl->addRow(lblStandbyTime, txtStandbyTime);
    dl->addRow(lblNumberOfPages, txtNumberOfPages);
    p.add(distribution);

    auto* sending = new QGroupBox(u("שליחת דואר"));
    auto* sl = new QFormLayout(sending);
    chkSendMailInBatch = check_box("chkSendMailInBatch", QString(), sending);
    sl->addRow(QStringLiteral("Batch:"), chkSendMailInBatch);
    txt_my_email = line_edit("txt_my_email", sending);
    txtMailSubject = line_edit("txtMailSubject", sending);
    // The limit also holds for setText, so a subject from a file is cut to 50 characters as well.
    txtMailSubject->setMaxLength(50);
    sl->addRow(u("כתובת דואר אלק' שלי:"), txt_my_email);
    sl->addRow(u(":נושא"), txtMailSubject);
    p.add(sending);

    opt_attachment_type = add_group("opt_attachment_type", email, QStringLiteral("FileAttachmentType"),
                                    u("סוג קובץ מצורף"), texts({"מסמך WORD", "קובץ HTML"}));
    p.add(opt_attachment_type);
    // Hidden after it has been added: it keeps its place in groups_, and its value goes through
    // load and save unseen.
    opt_attachment_type->hide();
    p.finish();
    return p.widget;
}

QWidget* menu::build_printers_tab() {
    Page p;
    auto* lists = new QWidget;
    auto* ll = new QFormLayout(lists);
    combo_printer = combo("combo_printer", true, lists);
    // Editable, so a port above COM16 can be typed. Saving looks for the M, so the items must keep
    // this form.
    combo_modem_com = combo("combo_modem_com", true, lists);
    for (int n = 1; n <= 16; ++n)
        combo_modem_com->addItem(QStringLiteral("COM") + QString::number(n));
    ll->addRow(u("מדפסת"), combo_printer);
    ll->addRow(u("למודם Port"), combo_modem_com);
    ToFileOnlyflg = check_box("ToFileOnlyflg", u("הדפסת טקסט לקובץ בלבד"), lists);
    ll->addRow(ToFileOnlyflg);
    p.add(lists);

    auto* name = new QGroupBox(u("שם קובץ"));
    auto* nl = new QVBoxLayout(name);
    DynamicFileNameflg = check_box("DynamicFileNameflg", u("שם דינמי"), name);
    nl->addWidget(DynamicFileNameflg);
    // The six boxes sit in a widget of their own, so one setEnabled call covers them all. They
    // start disabled. txtFileName stands outside it and stays usable.
    dynamicfilenamefrm = new QWidget(name);
    dynamicfilenamefrm->setObjectName(QStringLiteral("dynamicfilenamefrm"));
    auto* tokens = new QGridLayout(dynamicfilenamefrm);
    FileUserNameflg = check_box("FileUserNameflg", u("שם משתמש"), dynamicfilenamefrm);
    FileConcflg = check_box("FileConcflg", u("קונצרן"), dynamicfilenamefrm);
    FileHevraflg = check_box("FileHevraflg", u("חברה"), dynamicfilenamefrm);
    Fileknisaflg = check_box("Fileknisaflg", u("כניסה"), dynamicfilenamefrm);
    FileDateflg = check_box("FileDateflg", u("תאריך"), dynamicfilenamefrm);
    FileHourflg = check_box("FileHourflg", u("שעה"), dynamicfilenamefrm);
    int at = 0;
    for (QCheckBox* b : {FileUserNameflg, FileConcflg, FileHevraflg, Fileknisaflg, FileDateflg, FileHourflg}) {
        // Three to a row: the fourth box, at 3, opens row 1 at column 0.
        tokens->addWidget(b, at / 3, at % 3);
        ++at;
    }
    dynamicfilenamefrm->setEnabled(false);
    nl->addWidget(dynamicfilenamefrm);
    txtFileName = line_edit("txtFileName", name);
    nl->addWidget(txtFileName);
    p.add(name);

    opt_PrinterDialog = add_group("opt_PrinterDialog", QStringLiteral("Printers"), QStringLiteral("PrinterDialog"),
                                  QStringLiteral("Printer Dialog"), {QStringLiteral("Tovrel"), QStringLiteral("Regular")});
    opt_PrinterDialog->setToolTip(QStringLiteral("Printer Dialog Window"));
    p.add(opt_PrinterDialog);
    opt_stretch = add_group("opt_stretch", QStringLiteral("Version2000"), QStringLiteral("StretchingFirstColumn"),
                            u("התנהגות עמודה ראשונה"), texts({"למתוח", "ללא מתיחה"}));
    p.add(opt_stretch);
    // Not shown, but still registered for its key in Version2000, so the stored value is carried
    // along.
    opt_stretch->hide();
    p.finish();
    return p.widget;
}

QWidget* menu::build_pdf_tab() {
    auto* page = new QWidget;
    auto* f = new QFormLayout(page);
    txtPdfPrinterName = line_edit("txtPdfPrinterName", page);
    txtPdfCreatorVersion = line_edit("txtPdfCreatorVersion", page);
    cmbSignTypes = combo("cmbSignTypes", false, page);
    // Loading and saving go by these texts and not by position. The file has 0 for "No" and 1 for
    // "ComSign", the reverse of the order here, so an index must not be stored in their place.
    cmbSignTypes->addItems({QStringLiteral("ComSign"), QStringLiteral("No")});
    // Position 1 is "No": unsigned until a file says otherwise.
    cmbSignTypes->setCurrentIndex(1);
    f->addRow(u("שם מדפסת"), txtPdfPrinterName);
    f->addRow(u("גירסת PDF CREATOR"), txtPdfCreatorVersion);
    f->addRow(red_note(u("יש לרשום את מספר הגרסה בפורמט הבא לדוגמא 1.1.0"), page));
    f->addRow(u("חתימה אלקטרונית"), cmbSignTypes);
    return page;
}

QWidget* menu::build_international_tab() {
    auto* page = new QWidget;
    auto* f = new QFormLayout(page);
    cmbLanguage = combo("cmbLanguage", false, page);
    // Loading selects 0 for "hebrew" and 1 for "english", so the two items must keep this order.
    cmbLanguage->addItems(texts({"עברית", "אנגלית"}));
    cmbFontName = combo("cmbFontName", true, page);
    // Editable like the font list, so a size that is not offered, such as 15, can still be shown
    // from a file.
    cmbFontSize = combo("cmbFontSize", true, page);
    for (int size : {8, 9, 10, 11, 12, 13, 14, 16})
        cmbFontSize->addItem(QString::number(size));
    lblFontName = new QLabel(u("גופן"), page);
    lblFontSize = new QLabel(u("גודל"), page);
    f->addRow(u("שפה"), cmbLanguage);
    f->addRow(lblFontName, cmbFontName);
    f->addRow(lblFontSize, cmbFontSize);
    return page;
}

QWidget* menu::build_fast_find_tab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* frame = new QGroupBox(u("נתוני איתורית מהירה"), page);
    auto* f = new QFormLayout(frame);
    FastFindFlg = check_box("FastFindFlg", u("הפעל איתורית מהירה"), frame);
    FastFindWsUrl = line_edit("FastFindWsUrl", frame);
    FastFindChkConnect = push_button("FastFindChkConnect", u("בדיקת חיבור"), frame);
    // Left empty here. Its items must be in before a file is loaded, because the first one serves
    // as the default of FindBy.
    FastFindBy = combo("FastFindBy", false, frame);
    FastFindSecondDb = line_edit("FastFindSecondDb", frame);
    txtNumRecordsFromIturit = line_edit("txtNumRecordsFromIturit", frame);
    txtShowFastFindAfter = line_edit("txtShowFastFindAfter", frame);
    f->addRow(FastFindFlg);
    f->addRow(u("כתובת הממשק (WS) :"), FastFindWsUrl);
    f->addRow(FastFindChkConnect);
    f->addRow(u("אתר עפ\"י:"), FastFindBy);
    auto* second_db = new QLabel(u("שם בסיס הנתונים המשני"), frame);
    f->addRow(second_db, FastFindSecondDb);
    // The label and the box are hidden separately, as the form has them as two widgets. The box
    // still carries SecondDb between load and save.
    second_db->hide();
    FastFindSecondDb->hide();
    f->addRow(u("מספר רשומות להחזיר באיתורית:"), txtNumRecordsFromIturit);
    // Holds the box and its unit side by side, as a form row has room for one field widget.
    // Without margins it lines up with the boxes above.
    auto* delay = new QWidget(frame);
    auto* dl = new QHBoxLayout(delay);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(txtShowFastFindAfter);
    dl->addWidget(new QLabel(u("מילי שניות"), delay));
    f->addRow(u("הצגת הרשומות לאחר:"), delay);
    // Here 0 means yes, while in the next group 0 means no. Each order belongs to its own key in
    // the file and cannot be changed to match the other.
    opt_ShowCloseObjects = add_group("opt_ShowCloseObjects", QStringLiteral("FastFind"), QStringLiteral("CheckSagur"),
                                     u("הצגת ישות סגורה"), texts({"כן", "לא"}));
    opt_DoHarshaot = add_group("opt_DoHarshaot", QStringLiteral("FastFind"), QStringLiteral("CheckHarshaot"),
                               u("בדיקת הרשאות"), texts({"לא", "כן"}));
    f->addRow(opt_ShowCloseObjects);
    f->addRow(opt_DoHarshaot);
    v->addWidget(frame);
    v->addWidget(red_note(u("רלוונטי רק למהדורת וולטרה פלוס"), page));
    v->addStretch();
    return page;
}

QWidget* menu::build_shortcuts_tab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* frame = new QGroupBox(u("הגדרות קיצורי דרך"), page);
    auto* g = new QGridLayout(frame);
    // The order sets the columns: key, program, wait, window style, screen fields, comment. The
    // widgets of each row below use the same column numbers.
    const QStringList headings = texts({"מקש קיצור", "תוכנית הפעלה", "זמן המתנה", "סגנון פתיחת החלון",
                                        "שדות מהמסך לשליחה", "הערה כללית"});
    for (int c = 0; c < headings.size(); ++c)
        g->addWidget(new QLabel(headings[c], frame), 0, c);
    cmbSc = combo("cmbSc", false, frame);
    // Loading looks for the stored key among these texts; a blank value finds the first, a single
    // space.
    cmbSc->addItems({QStringLiteral(" "), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*")});
    // Adding items to an empty list selects the first, so the choice is taken back: no key is
    // chosen until a file is loaded.
    cmbSc->setCurrentIndex(-1);
    // Grid row 0 has the headings, so shortcut row 0 is on grid row 1. Rows 0 to 4 have the fixed
    // keys Ctrl+1 to Ctrl+5; row 5 has the list cmbSc, stored under Shortcut6.
    for (int row = 0; row < 6; ++row) {
        const QString n = QString::number(row);
        if (row < 5)
            g->addWidget(new QLabel(QStringLiteral("Ctrl +") + QString::number(row + 1), frame), row + 1, 0);
        else
            g->addWidget(cmbSc, row + 1, 0);
        txtBatchExe[row] = new QLineEdit(frame);
        txtBatchExe[row]->setObjectName(QStringLiteral("txtBatchExe_") + n);
        txtBatchExe[row]->setToolTip(u("יפעיל חיפוש קבצים במחשב F8"));
        txtWait[row] = new QLineEdit(frame);
        txtWait[row]->setObjectName(QStringLiteral("txtWait_") + n);
        txtWait[row]->setToolTip(u("זמן המתנה בשניות"));
        // Made without a name because the row number has to be part of it. Its items are not added
        // here, and loading needs them: with none, each stored style would be out of range.
        cmbWinStyle[row] = combo("", false, frame);
        cmbWinStyle[row]->setObjectName(QStringLiteral("cmbWinStyle_") + n);
        txtScreenParm[row] = new QLineEdit(frame);
        txtScreenParm[row]->setObjectName(QStringLiteral("txtScreenParm_") + n);
        txtComment[row] = new QLineEdit(frame);
        txtComment[row]->setObjectName(QStringLiteral("txtComment_") + n);
        g->addWidget(txtBatchExe[row], row + 1, 1);
        g->addWidget(txtWait[row], row + 1, 2);
        g->addWidget(cmbWinStyle[row], row + 1, 3);
        g->addWidget(txtScreenParm[row], row + 1, 4);
        g->addWidget(txtComment[row], row + 1, 5);
    }
    v->addWidget(frame);
    v->addWidget(new QLabel(u("אפשר לבחור תוכנית הפעלה או לכתוב READ_ONLY_INI_FILE"), page));
    v->addWidget(new QLabel(u("0 שניות -> לחכות 5 שניות , 1- -> לחכות עד שיסתיים התהליך"), page));
    v->addWidget(red_note(u("רלוונטי רק למהדורת וולטרה פלוס"), page));
    v->addStretch();
    return page;
}

// Builds the pages and puts them into the tabs. It has to run before a file is loaded or saved,
// because the controls and the entries in groups_ come into being here. The order of the calls
// fixes the tab numbers: a page put in before the fast find one would make loading hide the wrong
// tab.
void menu::build_window() {
    SSTab1 = new SettingsTabs(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(build_user_tab(), u("הגדרת משתמש"));
    SSTab1->addTab(build_design_tab(), u("עיצוב"));
    SSTab1->addTab(build_general_tab(), u("כללי"));
    SSTab1->addTab(build_paths_tab(), u("מסלולי קבצים"));
    SSTab1->addTab(build_email_tab(), QStringLiteral("Email  "));
    SSTab1->addTab(build_printers_tab(), u("מדפסות ויציאות"));
    SSTab1->addTab(build_pdf_tab(), QStringLiteral("PDF"));
    SSTab1->addTab(build_international_tab(), u("בינלאומי"));
    SSTab1->addTab(build_fast_find_tab(), u("איתורית מהירה"));
    SSTab1->addTab(build_shortcuts_tab(), u("התקנים חיצוניים"));
    // The window takes ownership of the tabs, and through them of the pages and controls.
    setCentralWidget(SSTab1);
}

} // namespace veltra::station
