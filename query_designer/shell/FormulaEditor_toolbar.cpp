// The tool bar: its 33 members, the dispatch of a button's key, the save,
// leave, copy and build commands, and the run and alignment buttons.

#include "shell/FormulaEditor_trap.h"

#include "grids/code_words.h"
#include "shell/designer_captions.h"
#include "shell/designer_messages.h"

#include "message_box/message_box.h"
#include "richtext/rich_text_box.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace veltra::qry {
namespace {

// One row of the table below. build_toolbar uses the key as the action's object name and as the
// stem of its caption key. The image is a name of its own because it can differ from the key:
// t_load_from_file borrows the picture t_edit_sh.
struct QryToolButtonDef {
    const char* key; // empty: a separator
    const char* tip;
    const char* image;
};

// The tool bar's collection: 33 members, separators included, so that the
// save-and-check button is its fourth member. The left-alignment button
// says what it does (the stored tip repeats the right one's).
const QryToolButtonDef kQryToolButtons[] = {
    {"t_exit", "יציאה", "t_exit"},
    {"", "", ""},
    {"t_save", "שמירה", "t_save"},
    {"t_save_and_check", "שמירה ובדיקת תקינות", "t_save_and_check"},
    {"", "", ""},
    {"t_make_sql", "SQL צור משפט", "t_make_sql"},
    {"t_duv_list", "סביבת עבודה", "t_duv_list"},
    {"t_hataka", "העתק שאילתה", "t_hataka"},
    {"", "", ""},
    {"t_new", "חדש", "t_new"},
    {"t_edit_sh", "פתיחה", "t_edit_sh"},
    {"t_del_sh", "מחק שאילתה", "t_del_sh"},
    {"t_run_sh", "הפעל", "t_run_sh"},
    {"t_search", "חיפוש", "t_search"},
    {"", "", ""},
    {"t_left", "ישור לשמאל", "t_left"},
    {"t_center", "מרכוז", "t_center"},
    {"t_right", "ישור לימין", "t_right"},
    {"", "", ""},
    {"t_cut", "גזור", "t_cut"},
    {"t_copy", "העתק", "t_copy"},
    {"t_paste", "הדבק", "t_paste"},
    {"", "", ""},
    {"font_big", "הגדל גופן", "font_big"},
    {"font_sml", "הקטן גופן", "font_sml"},
    {"", "", ""},
    {"t_save_to_file", "שמור שאילתה לקובץ", "t_save_to_file"},
    {"t_load_from_file", "פתח שאילתה מקובץ", "t_edit_sh"},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"t_help", "עזרה", "t_help"},
};

// A button shows the picture its "image" property names, whoever sets it.
class QryToolAction : public QAction {
public:
    QryToolAction(const QString& text, QObject* parent) : QAction(text, parent) {}

protected:
    // Qt sends this event once the new value is stored, so property("image") already gives the new
    // name here. Code that wants another picture only sets the property, as enabled_run_sh does
    // for the run button.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "image")
            setIcon(QIcon(ToolbarImageList().picture(property("image").toString())));
        return QAction::event(e);
    }
};

// The rich-text box's alignment values.
constexpr int kQryAlignLeft = 0;
// Right comes before centre in these values, unlike the order of the buttons on the bar.
constexpr int kQryAlignRight = 1;
constexpr int kQryAlignCenter = 2;

// The index in combo_type_sh for which save_command skips the checks of fields and parameters.
constexpr int kQryTypeFolder = 3;

// Only a No stops the command.
bool askQry(QWidget* owner, const char* key, const char* text) {
    // DefaultButton2 makes No the default, so a hasty Enter stops the command instead of
    // confirming it.
    return msgbox::show(owner, designerCaption(key, text),
                        msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | designerReading(owner),
                        designerMessageTitle()) != msgbox::No;
}

} // namespace

// Scales the bar's twips width by curr_h_res / optimal_width: 1024 over 800 turns 12000 into
// 15360, and a zero or negative value in either leaves 12000. The pictures are fitted after place,
// since the loop compares against the pixel width that place has just given the widget.
void FormulaEditor::fit_toolbar() {
    member("fit_toolbar", [&] {
        // The designer's design width, 12000 twips, as the screen scales it.
        constexpr double kDesignWidth = 12000;
        // build_toolbar has to run first, as it adds the element under this name.
        DesignerElement* bar = elements_.find(QStringLiteral("Toolbar1"));
        bar->left = 0;
        bar->width = state_.optimal_width > 0 && state_.curr_h_res > 0
                         ? kDesignWidth * state_.curr_h_res / state_.optimal_width
                         : kDesignWidth;
        ElementCollection::place(*bar);
        // No button goes into the bar's overflow menu: the pictures shrink
        // (not below a legible size) until the bar holds every button.
        constexpr int kSmallestSide = 14;
        // Each call starts again from the full picture size, so a bar that has grown wider gets
        // its larger pictures back.
        int side = ToolbarImageList::kSide;
        Toolbar1->setIconSize(QSize(side, side));
        // The size hint depends on the icon size and is therefore asked again after every step. At
        // 14 pixels the loop ends even if the hint is still wider than the bar.
        while (side > kSmallestSide && Toolbar1->sizeHint().width() > Toolbar1->width()) {
            --side;
            Toolbar1->setIconSize(QSize(side, side));
        }
    });
}

// Builds the bar from the table. Object name, tool tip and click handler of an action all come
// from its key, so a new button needs a table row here and a branch in Toolbar1_ButtonClick. The
// alignment and help buttons get their extras after the loop, when their actions exist.
void FormulaEditor::build_toolbar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setIconSize(QSize(ToolbarImageList::kSide, ToolbarImageList::kSide));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    elements_.add(QStringLiteral("Toolbar1"), Toolbar1, 0, 0, 12000, 480);
    for (const QryToolButtonDef& def : kQryToolButtons) {
        if (!*def.key) {
            Toolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(def.key);
        // The key t_save, for example, is looked up as t_save_ToolTip, and the table's text is
        // handed along as the built-in one.
        const QString tip = designerCaption(key + QStringLiteral("_ToolTip"), def.tip);
        auto* action = new QryToolAction(tip, Toolbar1);
        action->setObjectName(key);
        action->setToolTip(tip);
        // This is what gives the button its icon: QryToolAction answers the property change by
        // loading the picture.
        action->setProperty("image", QString::fromLatin1(def.image));
        Toolbar1->addAction(action);
        // The key is captured by value because the loop's variable is gone by the time of a click.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    for (const char* key : {"t_left", "t_center", "t_right"})
        toolButton(QString::fromLatin1(key))->setCheckable(true);
    // The menu's entries report to Toolbar1_ButtonMenuClick, while a click on the button itself
    // goes through Toolbar1_ButtonClick like the others.
    QAction* help = toolButton(QStringLiteral("t_help"));
    auto* menu = new QMenu(this);
    const char* const items[][2] = {{"t_help_html", "HTML"}, {"t_help_idx", "אינדקס"}, {"t_about", "אודות"}};
    for (const auto& item : items) {
        const QString key = QString::fromLatin1(item[0]);
        QAction* entry = menu->addAction(designerCaption(key, item[1]));
        entry->setObjectName(key);
        connect(entry, &QAction::triggered, this, [this, key] { Toolbar1_ButtonMenuClick(key); });
    }
    help->setMenu(menu);
    // The button itself opens the HTML help; its arrow, the menu.
    if (auto* button = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(help)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

// Runs the command that belongs to a button's key. DelHodaa goes out before the key is looked at,
// so it is emitted even for a key that has no branch.
void FormulaEditor::Toolbar1_ButtonClick(const QString& key) {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- Toolbar1_ButtonClick"), [&] {
        emit DelHodaa();
        // When the box reports no size for the selection, size 8 is set first, whichever button
        // was pressed. font_big and font_sml then have a number to step from.
        if (!txt_formula->selFontSize())
            txt_formula->setSelFontSize(8);
        const int16_t size = vb::CInt(txt_formula->selFontSize().value_or(8));
        const auto is = [&](const char* k) { return key == QLatin1String(k); };
        if (is("t_exit")) {
            exit_command();
        } else if (is("t_search")) {
            emit SearchAtEditor();
        } else if (is("t_new")) {
            // Cleared first, or exit_command could later ask about an unsaved copy that the new
            // query has replaced.
            state_.sw_copy_not_saved = false;
            new_sheilta();
        } else if (is("t_hataka")) {
            hataka_command();
        } else if (is("t_duv_list")) {
            tipul_fram_duv_list(true);
        } else if (is("t_save_and_check") || is("t_save")) {
            save_command(is("t_save_and_check"));
        } else if (is("t_make_sql")) {
            make_sql_command();
        } else if (is("t_del_sh")) {
            emit DelEditor();
        } else if (is("t_edit_sh")) {
            emit EditEditor();
        } else if (is("t_run_sh")) {
            emit RunEditor();
        } else if (is("t_left") || is("t_center") || is("t_right")) {
            txt_formula->setSelAlignment(is("t_left") ? kQryAlignLeft : is("t_center") ? kQryAlignCenter : kQryAlignRight);
            // A click flips a checkable button's own mark, even off when the text is already
            // aligned that way. Reading the alignment back from the box puts the marks right.
            refresh_alignment();
        } else if (is("t_cut")) {
            f_cut_Click();
        } else if (is("t_copy")) {
            f_copy_Click();
        } else if (is("t_paste")) {
            f_paste_Click();
        } else if (is("font_big") || is("font_sml")) {
            // The sum is an int, so 32767 + 1 gives 32768 and is refused below instead of
            // wrapping. Likewise font_sml at size 1 wants 0 and ends in the trap, with the size
            // unchanged.
            const int wanted = size + (is("font_big") ? 1 : -1);
            // The box takes no size below one point.
            if (wanted < 1 || wanted > INT16_MAX)
                throw vb::VbError(vb::InvalidPropertyValue);
            txt_formula->setSelFontSize(wanted);
        } else if (is("t_help")) {
            open_help_files(QStringLiteral("html"));
            emit Help();
        } else if (is("t_save_to_file")) {
            save_query_2_file();
        } else if (is("t_load_from_file")) {
            load_query_from_file();
        }
        // "t_about" has no command here: its drop-down item opens the frame.
    });
}

// Compares the statement with txt_back_formula, which save_command sets to the saved text. At most
// one question is asked: a changed statement comes before an unsaved copy.
void FormulaEditor::exit_command() {
    // Only the statement counts as a change; blanks at its ends do not.
    if (txt_formula->toPlainText().trimmed() != txt_back_formula->toPlainText().trimmed()) {
        if (askQry(this, "msg_exit_unsaved", "התבצעו שינויים שטרם נשמרו, האם לצאת ?"))
            emit CloseEditor();
    } else if (state_.sw_copy_not_saved) {
        if (askQry(this, "msg_exit_copy_unsaved", "השאילתה שהועתקה לא נשמרה, האם לצאת ?")) {
            // Cleared only once the user agrees to leave; after a No the flag stays and the next
            // exit asks again.
            state_.sw_copy_not_saved = false;
            emit CloseEditor();
        }
    } else {
        emit CloseEditor();
    }
}

void FormulaEditor::hataka_command() {
    // Here every difference counts, blanks too.
    if (txt_formula->toPlainText() != txt_back_formula->toPlainText() &&
        !askQry(this, "msg_continue_unsaved", "התבצעו בשאילתה שינויים שטרם נשמרו, האם להמשיך ?"))
        return;
    clear_hataka_win();
    tipul_fram_hataka(true);
    txt_knisa->setFocus();
}

// True only if check_parms ran without a trapped error and also set passed. check_ran compares the
// error count before and after the call, so an error that leaves passed true still gives false
// here.
bool FormulaEditor::parameters_pass() {
    bool passed = false;
    return check_ran(
               [&] {
                   check_parms(true, passed);
                   return passed;
               },
               passed) &&
           passed;
}

// Runs the checks, then records the text as saved and emits the signal. A trapped error in a check
// ends the save at once, while most refusals inside the block only set failed, so that the later
// checks still run and can show their messages.
void FormulaEditor::save_command(bool withCheck) {
    // A check that ended in an error has given no answer: the save stops
    // there as it does on a refusal.
    if (!parameters_pass())
        return;
    if (combo_NameSheilta->currentText().isEmpty()) {
        display_msg(7, msgbox::Critical, msgbox::OkOnly);
        return;
    }
    if (txt_long_NameSheilta->text().isEmpty())
        txt_long_NameSheilta->setText(combo_NameSheilta->currentText());
    const int type = combo_type_sh->currentIndex();
    if (type != kQryTypeFolder) {
        // The answers point different ways: true from tipul_flex_sadot or check_must_select_first
        // is a refusal, while true from the two check_at_list_one_ calls below means the
        // requirement is met.
        bool failed = false, sadotFailed = false, parmsComplete = false, notSelect = false, axis = false,
             operation = false;
        if (!check_ran([&] { return tipul_flex_sadot(); }, sadotFailed) ||
            !check_ran([&] { return tipul_flex_parms(); }, parmsComplete))
            return;
        failed = sadotFailed;
        // The first word is checked for every statement whose output columns
        // passed: the message states the rule for all of them.
        if (!sadotFailed) {
            if (!check_ran([&] { return check_must_select_first(); }, notSelect))
                return;
            failed = failed || notSelect;
        }
        if (!check_ran([&] { return check_at_list_one_sade_zir(); }, axis))
            return;
        // The answer matters for type 1 only, though an error in the check has already stopped the
        // save for any type checked here.
        if (type == 1 && !axis) {
            display_msg(12, msgbox::Critical, msgbox::OkOnly);
            failed = true;
        }
        if (!check_ran([&] { return check_at_list_one_sade_operation(); }, operation))
            return;
        if (type == 2 && !operation) {
            display_msg(13, msgbox::Critical, msgbox::OkOnly);
            failed = true;
        }
        if (failed)
            return;
    }
    // The saved text and the flags are updated before the signal, so a slot that runs during the
    // emit already finds no unsaved change.
    txt_back_formula->setPlainText(txt_formula->toPlainText());
    enabled_run_sh(true);
    state_.sw_copy_not_saved = false;
    if (!withCheck) {
        QVariant mode(state_.sw_UpAdd);
        emit SaveEditor(mode);
        return;
    }
    // ADD goes out as ADD_CHECK and UPDATE as UPD_CHECK; any other mode is sent as it stands.
    if (state_.sw_UpAdd == QLatin1String("ADD"))
        state_.sw_UpAdd = QStringLiteral("ADD_CHECK");
    else if (state_.sw_UpAdd == QLatin1String("UPDATE"))
        state_.sw_UpAdd = QStringLiteral("UPD_CHECK");
    // The signal gets a copy, so nothing a receiver does to it changes sw_UpAdd.
    QVariant mode(state_.sw_UpAdd);
    emit SaveCheckEditor(mode);
    // Set after the emit, so that a save following a checked ADD goes out as an update.
    state_.sw_UpAdd = QStringLiteral("UPDATE");
}

// Asks before replacing the statement only when three things hold together: the button shows the
// picture t_make_sql_2, sw_auto equals noLetter(), and the statement is not blank.
void FormulaEditor::make_sql_command() {
    if (!parameters_pass())
        return;
    // Hand edits of the statement are lost only when the user agrees.
    if (toolImage(QStringLiteral("t_make_sql")) == QLatin1String("t_make_sql_2") && state_.sw_auto == noLetter() &&
        !txt_formula->text().trimmed().isEmpty() &&
        msgbox::show(this,
                     QString::fromUtf8("שים לב,") + QStringLiteral("\r\n") +
                         QString::fromUtf8("שינויים שהתבצעו ידנית ב sql יבוטלו,") + QStringLiteral("\r\n") +
                         QString::fromUtf8("האם להמשיך ?"),
                     msgbox::YesNo | msgbox::Question | designerReading(this),
                     QStringLiteral("QryComposer")) == msgbox::No)
        return;
    bool visible = false;
    // Without check_ran, a check that failed with an error would look like a query with no field
    // shown and bring up that message.
    if (!check_ran([&] { return check_at_list_one_visible_sade(); }, visible))
        return;
    if (visible) {
        make_sql(-1);
        return;
    }
    msgbox::show(this, designerCaption("msg_one_shown_field", "יש לבחור לפחות שדה אחד לתצוגה"), msgbox::OkOnly,
                 QStringLiteral("QryComposer"));
    set_focuse_tab(0);
}

// Keeps t_ok_sql's visibility, the run button's state and its picture in step; change them through
// here rather than singly.
void FormulaEditor::enabled_run_sh(bool enabled) {
    member("enabled_run_sh", [&] {
        t_ok_sql->setVisible(enabled);
        QAction* run = toolButton(QStringLiteral("t_run_sh"));
        run->setEnabled(enabled);
        run->setProperty("image", enabled ? QStringLiteral("t_run_sh") : QStringLiteral("t_run_sh_dis"));
    });
}

// Marks the one button that matches the selection's alignment. If the box gives no alignment, or a
// value other than the three, the marks stay as they were.
void FormulaEditor::refresh_alignment() {
    member("refresh_alignment", [&] {
        const std::optional<int> alignment = txt_formula->selAlignment();
        if (alignment && (*alignment == kQryAlignLeft || *alignment == kQryAlignRight ||
                          *alignment == kQryAlignCenter)) {
            toolButton(QStringLiteral("t_left"))->setChecked(*alignment == kQryAlignLeft);
            toolButton(QStringLiteral("t_center"))->setChecked(*alignment == kQryAlignCenter);
            toolButton(QStringLiteral("t_right"))->setChecked(*alignment == kQryAlignRight);
        }
        Toolbar1->update();
    });
}

} // namespace veltra::qry
