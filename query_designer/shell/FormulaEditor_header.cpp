// The header properties, the state values behind them, the query-type list
// and the focus commands.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "grids/code_words.h"
#include "grids/flex_sadot.h"
#include "grids/grid_service.h"
#include "shell/designer_messages.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>

namespace veltra::qry {
namespace {

// Turns a choice in the query number or name box into a loaded or a new query. Enter leads through
// qryHeaderEnter to the box's click handler; combo_keydown then asks about unsaved work, empties
// the definition, fills the header from flex_sheilta_details and signals the host, and
// qryAfterChoice applies generator, type and long name. The data of a list item is its row in
// flex_sheilta_details. A difference between txt_formula and txt_back_formula counts as an unsaved
// change, so code that replaces the statement has to level the two. The properties work on the
// same boxes and state.
const char* const kQryTypeWords[] = {"רגילה", "ציר", "מחולל דוחות", "תקיה", "Web - RV"};
// Index of the last word above and of the same type in combo_type_sh; the word order and the list
// order have to agree.
constexpr int kQryTypeWeb = 4;

// A box that is not editable has no line edit and just takes the focus.
void selectAllFocusQry(QComboBox* box) {
    if (QLineEdit* edit = box->lineEdit())
        edit->selectAll();
    box->setFocus();
}

void selectAllFocusQry(QLineEdit* box) {
    box->selectAll();
    box->setFocus();
}

// Column numbers of flex_sheilta_details, counted from 0 by position, so the order here has to
// follow the grid's.
enum QryHeaderCatalogueCol : int { kHeadNumber, kHeadName, kHeadStatus, kHeadUser, kHeadDuv, kHeadAuto, kHeadType,
                                   kHeadLongName };
constexpr int kQryNameLimit = 17;
constexpr int kQryLongNameLimit = 47;

// The entry a list box shows as chosen: its index while its text is the
// entry's, -1 once the user typed something else.
int qryListIndex(const QComboBox* box) {
    // Qt keeps currentIndex while the user edits the text, so the index alone does not prove that
    // the entry is still the chosen one.
    const int i = box->currentIndex();
    return i >= 0 && box->itemText(i) == box->currentText() ? i : -1;
}

// No entry chosen, the typed text kept.
void qryUnchooseKeepText(QComboBox* box) {
    // The text is read first because setting the index to -1 empties the edit field. The blocker
    // keeps the box from reporting the change as a choice.
    const QString text = box->currentText();
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

// Spaces around either text are ignored and the first of several equal entries wins. An empty box
// matches a blank entry if the list has one.
int qryFirstTrimmedMatch(const QComboBox* box) {
    const QString typed = box->currentText().trimmed();
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).trimmed() == typed)
            return i;
    return -1;
}

// A null edit is accepted, as lineEdit() gives one for a box that is not editable. If setText
// brings the change handler back here, the text is already at the limit and the second call
// returns: 20 characters in the name box become 17, and 17 passes.
void qryCutTo(QLineEdit* edit, int limit) {
    if (!edit || edit->text().size() <= limit)
        return;
    edit->setText(edit->text().left(limit));
    edit->setCursorPosition(limit);
}

} // namespace

// The definition emptied, as both a new query and a chosen one need it.
static void qryEmptyDefinitionGrids(FormulaEditor& e, int columnWidth) {
    flex_clear(*e.flex_sadot, 1, 1);
    // Puts the pivot-axis and operation rows back to the state flex_sadot_init starts them in.
    e.disable_zir_row();
    e.disable_data_operation_row();
    flex_clear(*e.flex_sort, 1, 0);
    flex_clear(*e.flex_criteria, 1, 0);
    flex_clear(*e.flex_parms, 1, 1);
    flex_clear(*e.flex_for_sql, 0, 1);
    flex_resize(*e.flex_sadot, columnWidth);
}

bool FormulaEditor::ShowKnisaFlg() { return state_.ShowKnisaFlg; }
// Stores the flag only; setMenuEnterVisable sets the same flag and also shows or hides the box and
// its label.
void FormulaEditor::setShowKnisaFlg(bool flag) { state_.ShowKnisaFlg = flag; }

QString FormulaEditor::type_sheilta() {
    // The type's own word, whatever language the list shows it in.
    return member("GET type_sheilta", QString(), [&] {
        // No choice, or an index beyond the word table, gives an empty string; index 1 gives the
        // second word.
        const int item = combo_type_sh->currentIndex();
        return item >= 0 && item < int(std::size(kQryTypeWords)) ? QString::fromUtf8(kQryTypeWords[item]) : QString();
    });
}

void FormulaEditor::setType_sheilta(const QString& text) {
    member("LET type_sheilta", [&] {
        int item = -1;
        // The word at index 3 can be read through type_sheilta but is not accepted here: like an
        // unknown word it leaves the type unchanged, without an error.
        for (int i : {0, 1, 2, kQryTypeWeb})
            if (text == QString::fromUtf8(kQryTypeWords[i]))
                item = i;
        if (item < 0)
            return;
        // Raised while the type is set from code. The destructor of Lower takes it down on every
        // way out, also when the range check below throws.
        state_.type_set_flag = true;
        struct Lower {
            bool& flag;
            ~Lower() { flag = false; }
        } lower{state_.type_set_flag};
        // The list may hold fewer entries than the word table, so the index is checked before use.
        if (item >= combo_type_sh->count())
            throw vb::VbError(vb::InvalidPropertyValue);
        combo_type_sh->setCurrentIndex(item);
        combo_type_sh_Click();
        // This setter only switches the button off; refresh_sh_type switches it on again for the
        // other types.
        if (item == kQryTypeWeb)
            toolButton(QStringLiteral("t_save_and_check"))->setEnabled(false);
    });
}

// Counts the entries in the list of the query number box, and gives 0 on failure.
int FormulaEditor::num_knisot() {
    return member("num_knisot", 0, [&] { return combo_NoSheilta->count(); });
}

qint32 FormulaEditor::help_idx() { return state_.help_idx; }

bool FormulaEditor::MenuEnterVisable() { return state_.ShowKnisaFlg; }

void FormulaEditor::setMenuEnterVisable(bool& visible) {
    member("LET MenuEnterVisable", [&] {
        state_.ShowKnisaFlg = visible;
        Label3->setVisible(visible);
        TxtMenuEnter->setVisible(visible);
    });
}

QString FormulaEditor::OPE_MenuEnter() {
    return member("GET OPE_MenuEnter", QString(), [&] { return TxtMenuEnter->text(); });
}

void FormulaEditor::setOPE_MenuEnter(QString& text) {
    member("LET OPE_MenuEnter", [&] { TxtMenuEnter->setText(text); });
}

QString FormulaEditor::num_duv() { return QString::number(state_.num_duv); }
QString FormulaEditor::sw_auto() { return state_.sw_auto; }

// Changes the text only: currentIndex stays, and qryListIndex tells whether the text still belongs
// to that entry. No query is loaded by this call itself.
void FormulaEditor::setNum_sheilta(QString& text) {
    member("Num_sheilta", [&] { combo_NoSheilta->setEditText(text); });
}
QString FormulaEditor::Num_sheilta() {
    return member("Num_sheilta", QString(), [&] { return combo_NoSheilta->currentText(); });
}
void FormulaEditor::setName_sheilta(QString& text) {
    member("Name_sheilta", [&] { combo_NameSheilta->setEditText(text); });
}
void FormulaEditor::setLong_Name_sheilta(QString& text) {
    member("Long_Name_sheilta", [&] { txt_long_NameSheilta->setText(text); });
}
QString FormulaEditor::Name_sheilta() {
    return member("Name_sheilta", QString(), [&] { return combo_NameSheilta->currentText(); });
}
QString FormulaEditor::Long_Name_sheilta() {
    return member("Long_Name_sheilta", QString(), [&] { return txt_long_NameSheilta->text(); });
}
void FormulaEditor::setNo_knisa(QString& text) { state_.no_knisa = text; }
void FormulaEditor::setUser_name(QString& text) {
    member("User_name", [&] { combo_user->setEditText(text); });
}
QString FormulaEditor::User_name() {
    return member("User_name", QString(), [&] { return combo_user->currentText(); });
}

// img_close_Click compares this same string, so a value set here also decides what the close box
// does.
void FormulaEditor::setStatusForRead(QString& status) { state_.StatusForRead = status; }
QString FormulaEditor::StatusForRead() { return state_.StatusForRead; }

// The argument is a key, not always the widget's own name: txt_sql means txt_formula and
// knisa_to_copy means txt_knisa. An unknown key leaves the focus where it is.
void FormulaEditor::Set_Focuse(const QVariant& w_object) {
    member("Set_Focuse", [&] {
        const QString name = w_object.toString();
        if (name == QLatin1String("user"))
            selectAllFocusQry(combo_user);
        else if (name == QLatin1String("no_sheilta"))
            selectAllFocusQry(combo_NoSheilta);
        else if (name == QLatin1String("name_sheilta"))
            selectAllFocusQry(combo_NameSheilta);
        else if (name == QLatin1String("long_name_sheilta"))
            selectAllFocusQry(txt_long_NameSheilta);
        else if (name == QLatin1String("txt_sql"))
            txt_formula->setFocus();
        else if (name == QLatin1String("combo_user_to_copy"))
            combo_user_to_copy->setFocus();
        else if (name == QLatin1String("combo_user_copy"))
            combo_user_copy->setFocus();
        else if (name == QLatin1String("combo_sheilta_to_copy"))
            combo_sheilta_to_copy->setFocus();
        else if (name == QLatin1String("knisa_to_copy"))
            selectAllFocusQry(txt_knisa);
        else if (name == QLatin1String("no_sheilta_copy"))
            selectAllFocusQry(txt_num_sheilta_to_copy);
        else if (name == QLatin1String("teur_sheilta_copy"))
            selectAllFocusQry(txt_teur_sheilta_to_copy);
    });
}

void FormulaEditor::set_focuse_tab(int tab) {
    trap_designer(this, QStringLiteral(" set_focuse_tab"), [&] {
        // An index outside the tabs raises an error before the current tab changes.
        if (tab < 0 || tab >= SSTab1->count())
            throw vb::VbError(vb::InvalidPropertyValue);
        SSTab1->setCurrentIndex(tab);
    });
}

void FormulaEditor::set_default(const QString& number, const QString& name) {
    member("set_default", [&] {
        combo_NoSheilta->setEditText(number);
        combo_NameSheilta->setEditText(name);
        combo_user->setEditText(QString());
    });
}

// Gives 6 when the choice went through, 7 when the user refused to lose unsaved work, and 0 on
// failure; qryAfterChoice acts on these. Only a listed query leads to the questions and the
// clearing. A text not in the list keeps the statement and grids and sets sw_UpAdd to ADD.
int FormulaEditor::combo_keydown(QComboBox* box) {
    return member("combo_keydown", 0, [&] {
        int position = qryListIndex(box);
        if (position < 0)
            position = qryFirstTrimmedMatch(box);
        if (position >= 0) {
            // The second button, No, is the default, so a hasty Enter keeps the unsaved work.
            const int style = msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | designerReading(this);
            // A changed statement is asked about first, and its answer covers an unsaved copy as
            // well, so at most one question appears.
            if (txt_formula->toPlainText() != txt_back_formula->toPlainText()) {
                if (msgbox::show(this, designerCaption("msg_load_unsaved", "התבצעו שינויים שטרם נשמרו, האם לטעון שאילתה בכל זאת "), style,
                                 designerMessageTitle()) == msgbox::No)
                    return 7;
                state_.sw_copy_not_saved = false;
            } else if (state_.sw_copy_not_saved) {
                if (msgbox::show(this, designerCaption("msg_load_copy_unsaved", "השאילתה שהועתקה לא נשמרה, האם לטעון שאילתה בכל זאת ?"),
                                 style, designerMessageTitle()) == msgbox::No)
                    return 7;
                state_.sw_copy_not_saved = false;
            }
            set_txt_sql(QString());
            // Levels the two boxes after clearing; otherwise the next choice would report the
            // emptied statement as an unsaved change.
            txt_back_formula->setPlainText(txt_formula->toPlainText());
            enabled_run_sh(false);
            qryEmptyDefinitionGrids(*this, state_.res_factor_1020);
        }
        state_.sw_UpAdd = position < 0 ? QStringLiteral("ADD") : QStringLiteral("UPDATE");
        // A typed number or name that is not listed adds no catalogue row:
        // the host answers with the query it has, if any.
        int row = -1;
        if (position >= 0) {
            // The details are filled in after the grids are emptied, and a negative row skips them
            // while the signal still goes out with that row.
            row = box->itemData(position).toInt();
            if (row >= 0) {
                update_sheilta_details(box, row);
                refresh_ok_sql(row);
            }
        }
        // The signal tells the host which box was used; its row is -1 for a text that is not in
        // the list.
        if (box == combo_NoSheilta)
            emit AfterNumSheilta(row);
        else
            emit AfterNameSheilta(row);
        return 6;
    });
}

void FormulaEditor::update_sheilta_details(QComboBox* box, int row) {
    member("update_sheilta_details", [&] {
        const grid::FlexGrid& g = *flex_sheilta_details;
        // Fills the box the user did not use: a choice by number brings the name, a choice by name
        // the number.
        if (box == combo_NoSheilta)
            combo_NameSheilta->setEditText(g.TextMatrix(row, kHeadName));
        else
            combo_NoSheilta->setEditText(g.TextMatrix(row, kHeadNumber));
        state_.sw_auto = g.TextMatrix(row, kHeadAuto);
        toolButton(QStringLiteral("t_make_sql"))
            ->setProperty("image", state_.sw_auto.trimmed() == yesLetter() ? QStringLiteral("t_make_sql")
                                                                            : QStringLiteral("t_make_sql_2"));
        // The type list's handling runs once, whether the type changes or not.
        const int type = vb::CInt(vb::Val(g.TextMatrix(row, kHeadType)));
        if (type != combo_type_sh->currentIndex()) {
            // Checked here because an index outside the list would leave the box without a type
            // and raise no error.
            if (type < 0 || type >= combo_type_sh->count())
                throw vb::VbError(vb::InvalidPropertyValue);
            combo_type_sh->setCurrentIndex(type);
        }
        combo_type_sh_Click();
    });
}

// The chosen query's generator, type and long name follow its catalogue
// row, once the host had the event.
static void qryAfterChoice(FormulaEditor& e, QComboBox* box, int result) {
    // After a refusal the box ends with no entry and no text, while the statement and grids still
    // hold the work the user kept.
    if (result == 7) {
        qryUnchooseKeepText(box);
        box->setEditText(QString());
        return;
    }
    if (result != 6)
        return;
    // Read again, because combo_keydown returns only its result code. With no exact entry left in
    // the box there is no row to take values from.
    const int position = qryListIndex(box);
    if (position < 0)
        return;
    const int row = box->itemData(position).toInt();
    if (row < 0)
        return;
    const grid::FlexGrid& g = *e.flex_sheilta_details;
    e.refresh_duv(vb::CInt(vb::Val(g.TextMatrix(row, kHeadDuv))));
    e.refresh_sh_type(vb::CInt(vb::Val(g.TextMatrix(row, kHeadType))));
    e.refresh_sh_long_name(g.TextMatrix(row, kHeadLongName));
}

void FormulaEditor::combo_NoSheilta_Click() {
    member("combo_NoSheilta_Click", [&] { qryAfterChoice(*this, combo_NoSheilta, combo_keydown(combo_NoSheilta)); });
}

void FormulaEditor::combo_NameSheilta_Click() {
    member("combo_NameSheilta_Click",
           [&] { qryAfterChoice(*this, combo_NameSheilta, combo_keydown(combo_NameSheilta)); });
}

// Enter in the number or name box: a typed text that a list entry holds
// chooses that entry; any other goes to the host as a new query.
static void qryHeaderEnter(QComboBox* box, const std::function<void()>& click) {
    // Enter on the entry already chosen does nothing, so the query is not loaded a second time.
    if (qryListIndex(box) >= 0)
        return;
    const int found = qryFirstTrimmedMatch(box);
    if (found >= 0) {
        // Blocked so that setting the index does not start the handling as well; the call to click
        // below does it once.
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(found);
    } else {
        // Drops the old index while the typed text stays, so combo_keydown finds no entry and
        // treats it as new.
        qryUnchooseKeepText(box);
    }
    click();
}

void FormulaEditor::combo_NoSheilta_KeyDown(int key) {
    member("combo_NoSheilta_KeyDown", [&] {
        if (key == 13)
            qryHeaderEnter(combo_NoSheilta, [this] { combo_NoSheilta_Click(); });
    });
}

void FormulaEditor::combo_NameSheilta_KeyDown(int key) {
    member("combo_NameSheilta_KeyDown", [&] {
        if (key == 13)
            qryHeaderEnter(combo_NameSheilta, [this] { combo_NameSheilta_Click(); });
    });
}

void FormulaEditor::combo_NameSheilta_Change() {
    member("combo_NameSheilta_Change", [&] { qryCutTo(combo_NameSheilta->lineEdit(), kQryNameLimit); });
}

void FormulaEditor::txt_long_NameSheilta_Change() {
    member("txt_long_NameSheilta_Change", [&] { qryCutTo(txt_long_NameSheilta, kQryLongNameLimit); });
}

void FormulaEditor::combo_NameSheilta_GotFocus() {
    // Names are typed in Hebrew; the help number of the box follows with
    // the designer's help handling.
    member("combo_NameSheilta_GotFocus", [&] { press_alt_shift(QStringLiteral("heb")); });
}

// Makes the generator current by finding its number in column 3 of the list and running the list's
// own double-click handling. The first match counts; no match, or one in row 0, leaves everything
// as it was.
void FormulaEditor::refresh_duv(int generator) {
    member("refresh_duv", [&] {
        grid::FlexGrid& list = *flex_duv_list;
        const QString wanted = QString::number(generator);
        int row = -1;
        for (int r = 0; r < list.Rows() && row < 0; ++r)
            if (list.TextMatrix(r, 3).trimmed() == wanted)
                row = r;
        if (row < 1)
            return;
        // The double-click handler takes no arguments, so the row has to be made current
        // beforehand.
        list.setRow(row);
        list.setCol(0);
        // Marks the double-click as coming from code for as long as the handler runs; Lower resets
        // the flag if the handler throws.
        state_.sw_no_duv_event = true;
        struct Lower {
            bool& flag;
            ~Lower() { flag = false; }
        } lower{state_.sw_no_duv_event};
        flex_duv_list_DblClick();
        state_.sw_no_duv_event = false;
        flex_db->setEnabled(true);
    });
}

void FormulaEditor::refresh_sh_type(int type) {
    member("refresh_sh_type", [&] {
        // Unlike update_sheilta_details, this runs the type's handling only on a change. When
        // combo_keydown has already set the type, just the button below is left to do.
        if (type != combo_type_sh->currentIndex()) {
            if (type < 0 || type >= combo_type_sh->count())
                throw vb::VbError(vb::InvalidPropertyValue);
            combo_type_sh->setCurrentIndex(type);
            combo_type_sh_Click();
        }
        QAction* saveAndCheck = toolButton(QStringLiteral("t_save_and_check"));
        // Switched on first, so that leaving the Web type gives the button back; type 4 then
        // switches it off again.
        saveAndCheck->setEnabled(true);
        if (type == kQryTypeWeb)
            saveAndCheck->setEnabled(false);
    });
}

void FormulaEditor::refresh_sh_long_name(const QString& text) {
    member("refresh_sh_long_name", [&] { txt_long_NameSheilta->setText(text); });
}

// Brings the designer to a blank query of the given type. The statement is emptied before the
// boxes that mirror it are filled from it, and the grids before the type is applied.
void FormulaEditor::clear_scr_sheilta(int type) {
    member("clear_scr_sheilta", [&] {
        minimize_flex(flex_db, tree_db_.deepestLevel());
        minimize_flex(flex_screen, tree_screen_.deepestLevel());
        minimize_flex(flex_func, tree_func_.deepestLevel());
        set_txt_sql(QString());
        // The statement box back at its own height.
        if (state_.formula_zoomed)
            txt_formula_zoom();
        // Without this the next choice of a listed query would ask about unsaved changes.
        txt_back_formula->setPlainText(txt_formula->toPlainText());
        state_.sw_auto = noLetter();
        toolButton(QStringLiteral("t_make_sql"))->setProperty("image", QStringLiteral("t_make_sql_2"));
        txt_auto_formula->setPlainText(txt_formula->toPlainText());
        // The builder's last statement is the previous query's: the box's
        // change handling and the after-edit check must not take it for
        // this one's.
        state_.last_auto_sql = txt_formula->text();
        enabled_run_sh(false);
        for (QComboBox* box : {combo_NoSheilta, combo_NameSheilta}) {
            // Keeps the emptying of the number and name boxes from being taken for a choice.
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
        read_default_sql(state_.curr_path);
        qryEmptyDefinitionGrids(*this, state_.res_factor_1020);
        refresh_parms();
        set_focuse_tab(0);
        enabled_run_sh(false);
        refresh_duv(-1);
        // Has to follow the emptying of the grids, which disables the pivot-axis and operation
        // rows whatever the type's handling did to them.
        refresh_sh_type(type);
        txt_long_NameSheilta->clear();
    });
}

// Row 0 and column 0 hold captions and are skipped, and cells with only spaces count as empty. A
// grid with nothing beyond them is empty too.
bool FormulaEditor::is_empty(grid::FlexGrid& grid) {
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 1; c < grid.Cols(); ++c)
            if (!grid.TextMatrix(r, c).trimmed().isEmpty())
                return false;
    return true;
}

// The query type and the long name are not looked at, so either may be set while this gives true.
// A failure gives false, which reads as not empty.
bool FormulaEditor::sw_empty_details() {
    return member("sw_empty_details", false, [&] {
        for (const QString& text : {combo_NoSheilta->currentText(), combo_NameSheilta->currentText(),
                                    combo_user->currentText(), txt_formula->toPlainText()})
            if (!text.trimmed().isEmpty())
                return false;
        for (grid::FlexGrid* grid : {flex_sadot, flex_criteria, flex_sort, flex_parms})
            if (!is_empty(*grid))
                return false;
        return true;
    });
}

} // namespace veltra::qry
