// The criteria editor: one criterion line of the criteria grid built from
// an operator of the fixed list and a value, and parsed back when the
// editor opens on a line. What is typed is stored only as literals: text
// and date values are quoted (apostrophes doubled), number columns take
// numbers and placeholders only.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "dictionary/catalogue_tree_folders.h"
#include "shell/designer_element.h"
#include "shell/designer_messages.h"
#include "statement/criterion_line.h"
#include "statement/criterion_value.h"
#include "statement/frm_criteria.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "keyboard/virtual_keys.h"
#include "message_box/message_box.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace veltra::qry {
namespace {

// Background of the value box while the operator takes no value.
const QColor kValueOff(224, 224, 224);
// Compared with the codes that keyboard::virtualKeyOf gives, not with Qt's own key numbers.
constexpr int kEnterKey = 13;
constexpr int kUpKey = 38;

QString editorLabel(const char* text) { return QString::fromLatin1(text); }

// The operator box is editable, so blanks around the text and its case are ignored here.
bool isNullOperator(const QString& op) {
    const QString o = op.trimmed().toUpper();
    return o == QLatin1String("IS NULL") || o == QLatin1String("IS NOT NULL");
}

bool isInOperator(const QString& op) {
    const QString o = op.trimmed().toUpper();
    return o == QLatin1String("IN") || o == QLatin1String("NOT IN");
}

// The type word of a criteria column to its code; nullopt for none of the
// four words.
std::optional<int> criteriaTypeCode(const QString& word) {
    // The words are compared with their letters in reversed order, as the grid's row 3 holds them.
    // Of the four codes only 5 is treated as a number by tipul_op_and_value; columns with 128, 7
    // or 0 get quoted values.
    const QString w = word.trimmed();
    if (w == QString::fromUtf8("תירבע"))
        return 128;
    if (w == QString::fromUtf8("רפסמ"))
        return 5;
    if (w == QString::fromUtf8("ךיראת"))
        return 7;
    if (w == QString::fromUtf8("תילגנא"))
        return 0;
    return std::nullopt;
}

void setValueBoxColour(QLineEdit* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace

// Builds the criteria frame's controls and wires them, the trees and the formula box to their
// handlers. The frame, the three picking trees and txt_formula must exist before this runs,
// because they are used here and not made.
void FormulaEditor::build_picking_and_criteria_editor() {
    QWidget* f = frm_criteria;
    frm_criteria->setFrameShape(QFrame::Box);
    frm_criteria->setAutoFillBackground(true);
    frm_criteria->setWindowTitle(designerCaption("lbl_criteria_caption", "עורך קריטריונים"));
    elements_.setGeometry(QStringLiteral("frm_criteria"), 1700, 3300, 6000, 1500);
    auto* caption = new QLabel(frm_criteria->windowTitle(), f);
    caption->setObjectName(QStringLiteral("lbl_criteria_caption"));
    caption->setGeometry(twips::toPixels(0, 0, 6000, 255));
    // Makes a widget of the type its member pointer has, stores it there and registers it under
    // its name with its place in twips. Returning the pointer lets the caller set a property in
    // the same statement.
    auto add = [&](auto*& slot, const char* name, double l, double t, double w, double h) {
        using W = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        slot = new W(f);
        slot->setObjectName(QString::fromLatin1(name));
        elements_.add(QString::fromLatin1(name), slot, l, t, w, h);
        return slot;
    };
    add(txt_sade, "txt_sade", 3960, 420, 1800, 285)->setReadOnly(true);
    txt_sade->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192);"));
    // The user may type an operator as well as choose one; combo_operator_KeyDown checks typed
    // text when Enter is pressed.
    add(combo_operator, "combo_operator", 2160, 420, 1680, 315)->setEditable(true);
    combo_operator->addItems(criteriaOperators());
    // Filling an empty combo box selects its first entry, so the text is cleared to start without
    // an operator.
    combo_operator->setEditText(QString());
    add(txt_value, "txt_value", 120, 420, 1920, 285);
    add(cmd_ok_criteria, "cmd_ok_criteria", 3000, 960, 600, 360)->setText(QStringLiteral("\u2714"));
    add(cmd_cancel_criteria, "cmd_cancel_criteria", 2280, 960, 600, 360)->setText(QStringLiteral("\u2715"));

    connect(cmd_ok_criteria, &QPushButton::clicked, this, [this] { cmd_ok_criteria_Click(); });
    connect(cmd_cancel_criteria, &QPushButton::clicked, this, [this] { cmd_cancel_criteria_Click(); });
    // activated comes only from a choice by the user. The setCurrentIndex calls in
    // combo_operator_KeyDown therefore don't start the handler again.
    connect(combo_operator, qOverload<int>(&QComboBox::activated), this, [this](int) { combo_operator_Click(); });
    connect(flex_db, &grid::FlexGrid::DblClick, this, [this] { flex_db_DblClick(); });
    connect(flex_screen, &grid::FlexGrid::DblClick, this, [this] { flex_screen_DblClick(); });
    connect(flex_func, &grid::FlexGrid::DblClick, this, [this] { flex_func_DblClick(); });
    connect(flex_db, &grid::FlexGrid::GotFocus, this, [this] { flex_db_GotFocus(); });
    connect(flex_screen, &grid::FlexGrid::GotFocus, this, [this] { flex_screen_GotFocus(); });
    connect(flex_func, &grid::FlexGrid::GotFocus, this, [this] { flex_func_GotFocus(); });
    for (grid::FlexGrid* tree : {flex_db, flex_screen, flex_func, flex_duv_list})
        if (tree)
            open_folders_on_click(*tree);

    auto* relay = new EventRelay(this);
    // Adapts a Qt key event to a handler that takes the key code by reference. A handler that sets
    // the code to 0 has used up the key, and the event is then reported as taken.
    auto keyDown = [](QEvent* e, const std::function<void(int&, int)>& handler) {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        int code = keyboard::virtualKeyOf(*key);
        // The shift state is a sum of bits, 1 for Shift, 2 for Ctrl and 4 for Alt: Shift with Ctrl
        // gives 3.
        handler(code, int((key->modifiers() & Qt::ShiftModifier) ? 1 : 0) |
                          int((key->modifiers() & Qt::ControlModifier) ? 2 : 0) |
                          int((key->modifiers() & Qt::AltModifier) ? 4 : 0));
        return code == 0;
    };
    auto operatorEvents = [this, keyDown](QEvent* e) {
        if (e->type() == QEvent::FocusIn)
            combo_operator_GotFocus();
        // Events other than key presses, the focus event above included, come back as false and go
        // on to the widget.
        return keyDown(e, [this](int& k, int s) { combo_operator_KeyDown(k, s); });
    };
    // An editable combo box consists of the box and an inner line edit. Both are watched, so that
    // the handlers run whichever of them receives the event.
    relay->watch(combo_operator, operatorEvents);
    relay->watch(combo_operator->lineEdit(), operatorEvents);
    relay->watch(txt_value, [this, keyDown](QEvent* e) {
        if (e->type() == QEvent::FocusIn)
            txt_value_GotFocus();
        return keyDown(e, [this](int& k, int s) { txt_value_KeyDown(k, s); });
    });
    // In a Qt scroll area the mouse events arrive at the viewport and not at the outer widget.
    relay->watch(txt_formula->viewport(), [this](QEvent* e) {
        if (e->type() == QEvent::MouseButtonPress)
            txt_formula_MouseDown(int(static_cast<QMouseEvent*>(e)->button()));
        else if (e->type() == QEvent::MouseButtonRelease) {
            // The click follows the button's release. Qt sends press, release, double-click and
            // release for a double click, so these two handlers run twice then, the second time
            // after txt_formula_DblClick.
            txt_formula_MouseUp();
            txt_formula_Click();
        } else if (e->type() == QEvent::MouseButtonDblClick)
            txt_formula_DblClick();
        return false;
    });
}

// Opens the editor on the criteria grid's current cell. The cell isn't remembered:
// cmd_ok_criteria_Click reads the current row and column again when it stores the line.
void FormulaEditor::open_win_criteria() {
    trap_designer(this, editorLabel(" Ocx_formula_editor --- open_win_criteria"), [&] {
        txt_formula->lower();
        flex_criteria->raise();
        open_or_close_modal_win(true);
        // Emptied before parsing, because peruk_criteria returns early on an empty cell and leaves
        // the box as it finds it.
        txt_value->clear();
        const DesignerElement* frame = elements_.find(QStringLiteral("frm_criteria"));
        // Each opening puts the frame back at its starting place and keeps its size.
        elements_.setGeometry(QStringLiteral("frm_criteria"), 1700, 3300, frame->width, frame->height);
        txt_sade->setText(flex_criteria->TextMatrix(2, flex_criteria->Col()));
        peruk_criteria();
        frm_criteria->show();
        tipul_frm_shadow(true, QStringLiteral("frm_criteria"));
        // Raised after the shadow call, so that the frame ends up on top.
        frm_criteria->raise();
    });
}

// Both OK and Cancel end here. Nothing is written to the grid, so cancelling leaves the cell as it
// was.
void FormulaEditor::close_frm_criteria() {
    trap_designer(this, editorLabel(" Ocx_formula_editor --- close_frm_criteria"), [&] {
        frm_criteria->hide();
        open_or_close_modal_win(false);
        tipul_frm_shadow(false, QStringLiteral("frm_criteria"));
        flex_criteria->lower();
        flex_criteria->setFocus();
    });
}

// Takes the current cell's line apart for the editor: split_criterion finds the operator and the
// position of the value, placeholders are turned into reading order, and display_criteria fills
// the two boxes.
void FormulaEditor::peruk_criteria() {
    trap_designer(this, editorLabel(" Ocx_formula_editor ---peruk_criteria"), [&] {
        QString t = flex_criteria->TextMatrix(flex_criteria->Row(), flex_criteria->Col()).trimmed();
        if (t.isEmpty())
            return;
        QString op;
        int pos = 0;
        split_criterion(t, op, pos);
        // The value starts after the blank that follows a widened
        // operator, so that a line edited again is stored as it was.
        static const QStringList widened = {QStringLiteral("BETWEEN"), QStringLiteral("NOT IN"),
                                            QStringLiteral("NOT BETWEEN"), QStringLiteral("IS NULL"),
                                            QStringLiteral("IS NOT NULL")};
        // In "BETWEEN 1 AND 5" a pos of 7 points to the blank and moves on to 8, where the value
        // "1 AND 5" begins. The length is tested first, since the line may end with the operator.
        if (widened.contains(op.toUpper()) && pos < t.size() && t[pos] == QLatin1Char(' '))
            ++pos;
        // The names are reversed inside t itself. tipul_heb_where replaces a placeholder only by
        // one of equal length, so pos still points to the start of the value.
        tipul_heb_where(t);
        display_criteria(t, op, pos);
    });
}

void FormulaEditor::display_criteria(const QString& text, const QString& op, int pos) {
    trap_designer(this, editorLabel(" Ocx_formula_editor ---display_criteria"), [&] {
        // Without a known operator the whole line goes into the value box, so nothing of it is
        // lost, and the operator box is left alone.
        if (!criteriaOperators().contains(op.toUpper())) {
            txt_value->setText(text);
            return;
        }
        combo_operator->setEditText(op);
        QString value = text.mid(pos);
        // An operator that needs several values but has none yet gets a template showing where
        // they go.
        if ((op == QLatin1String("IN") || op == QLatin1String("NOT IN")) && value.isEmpty())
            value = QStringLiteral("(   ,   )");
        else if ((op == QLatin1String("BETWEEN") || op == QLatin1String("NOT BETWEEN")) && value.isEmpty())
            value = QStringLiteral("      AND       ");
        txt_value->setText(value);
    });
}

// Checks the operator and value in the editor's boxes and stores them as one line in the given
// cell. Text, date and similar columns have the value quoted, while number columns must pass a
// test for literals. A refusal returns early, with the editor open and the cell unchanged;
// otherwise the boxes are emptied and the editor closes.
void FormulaEditor::tipul_op_and_value(const QString& source, int row, int col) {
    trap_designer(this, editorLabel("Ocx_formula_editor --- tipul_op_and_value"), [&] {
        const bool fromOk = source == QLatin1String("cmd_ok_criteria");
        // A source other than the OK button stores only over a cell that already holds a line.
        // With an empty cell the boxes are still cleared and the editor still closes.
        if (fromOk || !flex_criteria->TextMatrix(row, col).trimmed().isEmpty()) {
            const std::optional<int> type = criteriaTypeCode(flex_criteria->TextMatrix(3, col));
            if (!type) {
                // The editor stays open with what the user composed.
                unknown_criteria_type(flex_criteria->TextMatrix(3, col).trimmed());
                return;
            }
            const QString op = combo_operator->currentText();
            QString value;
            // These operators stand alone, so value stays empty and the cell receives the operator
            // with one blank behind it, which peruk_criteria trims away on reading.
            if (!isNullOperator(op)) {
                const bool numeric = *type == 1 || *type == 5 || *type == 261;
                QString v = txt_value->text();
                if (!numeric) {
                    v = v.trimmed();
                    const bool apostrophes = v.contains(QLatin1Char('\''));
                    const bool quotes = v.contains(QLatin1Char('"'));
                    // Counted only when exactly one kind of mark occurs, as an apostrophe within
                    // double quotes need not be paired. A value like O'Brien has one apostrophe,
                    // an odd number, and brings up the message; it is a notice only and the work
                    // goes on.
                    if (apostrophes != quotes) {
                        const QChar mark = apostrophes ? QLatin1Char('\'') : QLatin1Char('"');
                        if (v.count(mark) % 2 == 1)
                            msgbox::show(this,
                                         designerCaption("msg_unmatched_marks", " מספר מופעי %1  אינו תואם").arg(mark),
                                         msgbox::OkOnly | designerReading(this));
                    }
                    // An IN list typed into the editor's own template keeps
                    // its brackets outside the quotes.
                    v = apostrophes || quotes || isInOperator(op) ? criterion_value_as_literals(v, isInOperator(op))
                                                                  : add_inverted_commas(v);
                }
                // Supplies whichever bracket is absent: 1, 2 becomes ( 1, 2 ).
                if (isInOperator(op)) {
                    if (!v.startsWith(QLatin1Char('(')))
                        v = QStringLiteral("( ") + v;
                    if (!v.endsWith(QLatin1Char(')')))
                        v += QStringLiteral(" )");
                }
                // The box gets the value before names are reversed, so that a refusal below leaves
                // it in reading order. Only the copy in value is turned into the grid's order.
                txt_value->setText(v);
                value = v;
                if (fromOk)
                    tipul_heb_where(value);
                // Typed into a number column: numbers and bare placeholders
                // only, anything else would be written into the statement as
                // it stands. A pick may bring a quoted special field.
                const bool literal = criterion_is_literal(op + QLatin1Char(' ') + value, true) &&
                                     !(fromOk && value.contains(QLatin1Char('\'')));
                // Text columns pass whatever the test says, since their value was quoted above.
                if (numeric && !literal) {
                    msgbox::show(this,
                                 designerCaption("msg_not_a_number", "הערך %1 אינו מספר, ולא ניתן לשמור אותו בשדה מספרי")
                                     .arg(txt_value->text().trimmed()),
                                 msgbox::Exclamation | designerReading(this), designerMessageTitle());
                    return;
                }
            }
            flex_criteria->setTextMatrix(row, col, op + QLatin1Char(' ') + value);
        }
        combo_operator->setEditText(QString());
        txt_value->clear();
        close_frm_criteria();
    });
}

// Adds a BETWEEN line for two parameters, given by their rows in flex_parms, to the first free
// criteria line of a column. It fills the editor's own boxes and stores through
// tipul_op_and_value, so the line gets the same checks as a typed one. That call also closes the
// editor and moves the focus to the criteria grid, even when the editor was not open.
void FormulaEditor::add_where_st_criteria(int lowerRow, int upperRow, int col) {
    trap_designer(this, editorLabel(" Ocx_formula_editor --- add_where_st_criteria"), [&] {
        if (col < 1 || col >= flex_criteria->Cols())
            return;
        int line = -1;
        // Criteria lines are rows 4 to 7. The test of line ends the search at the first empty one,
        // and when all are filled nothing is added.
        for (int r = 4; r <= 7 && r < flex_criteria->Rows() && line < 0; ++r)
            if (flex_criteria->TextMatrix(r, col).trimmed().isEmpty())
                line = r;
        if (line < 0)
            return;
        combo_operator->setEditText(QStringLiteral("BETWEEN"));
        // Parameters a and b give ?PARM.a? AND ?PARM.b?. In a text column add_inverted_commas then
        // makes it '?PARM.a?' AND '?PARM.b?'; a number column keeps the bare form.
        txt_value->setText(QStringLiteral("?PARM.") + flex_parms->TextMatrix(lowerRow, 1) +
                           QStringLiteral("? AND ?PARM.") + flex_parms->TextMatrix(upperRow, 1) +
                           QLatin1Char('?'));
        tipul_op_and_value(QStringLiteral("cmd_ok_criteria"), line, col);
    });
}

void FormulaEditor::cmd_ok_criteria_Click() {
    trap_designer(this, editorLabel(" Ocx_formula_editor --- cmd_ok_criteria_Click"), [&] {
        if (combo_operator->currentText().trimmed().isEmpty()) {
            // Code 11 is the message that no operator was chosen. The editor stays open.
            display_msg(11, msgbox::Critical, msgbox::OkOnly);
            return;
        }
        tipul_op_and_value(QStringLiteral("cmd_ok_criteria"), flex_criteria->Row(), flex_criteria->Col());
    });
}

void FormulaEditor::cmd_cancel_criteria_Click() {
    trap_designer(this, editorLabel(" Ocx_formula_editor --- cmd_cancel_criteria_Click"),
                  [&] { close_frm_criteria(); });
}

// Choosing from the list counts as pressing Enter on the chosen operator. The handler takes the
// code by reference, hence the local variable.
void FormulaEditor::combo_operator_Click() {
    int key = kEnterKey;
    combo_operator_KeyDown(key, 0);
}

void FormulaEditor::combo_operator_GotFocus() {
    trap_designer(this, editorLabel("Ocx_formula_editor --- combo_operator_GotFocus"), [&] {
        // Nothing can be picked into the operator.
        flex_screen->setEnabled(false);
        flex_func->setEnabled(false);
    });
}

// Keeps the value box in step with the operator on every key, and on Enter confirms the operator
// and moves on to the value.
void FormulaEditor::combo_operator_KeyDown(int& KeyCode, int Shift) {
    Q_UNUSED(Shift);
    trap_designer(this, editorLabel(" Ocx_formula_editor --- combo_operator_KeyDown"), [&] {
        // An operator without a value switches the value box off and empties it. This comes before
        // the test for Enter, so it applies to any key.
        if (isNullOperator(combo_operator->currentText())) {
            txt_value->setEnabled(false);
            setValueBoxColour(txt_value, kValueOff);
            txt_value->clear();
            return;
        }
        // Undoes the switching off when the operator has been changed to one that takes a value.
        txt_value->setEnabled(true);
        setValueBoxColour(txt_value, Qt::white);
        if (KeyCode != kEnterKey)
            return;
        const QString text = combo_operator->currentText();
        if (combo_operator->findText(text, Qt::MatchExactly) < 0) {
            // A second try accepts an operator typed with other case or extra blanks: " between "
            // is found as BETWEEN.
            const int match = combo_operator->findText(text.trimmed().toUpper(), Qt::MatchExactly);
            if (match < 0) {
                // Unknown text is replaced by the first operator of the list, and the nested call
                // then finds it by exact match and goes no deeper. This relies on the list not
                // being empty.
                combo_operator->setCurrentIndex(0);
                combo_operator_Click();
                // The nested call may have moved the focus to the value box; it is brought back so
                // that the user can choose another operator.
                combo_operator->setFocus();
                return;
            }
            combo_operator->setCurrentIndex(match);
            combo_operator->setEditText(text.trimmed().toUpper());
        }
        // Confirming an operator starts the value over: what stood in the box gives way to the IN
        // template or to nothing.
        txt_value->setText(isInOperator(combo_operator->currentText()) ? QStringLiteral("(   ,   )") : QString());
        txt_value->setFocus();
    });
}

void FormulaEditor::txt_value_GotFocus() {
    trap_designer(this, editorLabel("Ocx_formula_editor --- txt_value_GotFocus"), [&] {
        // A placeholder or special field picked there goes into the value.
        flex_screen->setEnabled(true);
        flex_func->setEnabled(true);
    });
}

void FormulaEditor::txt_value_KeyDown(int& KeyCode, int Shift) {
    Q_UNUSED(Shift);
    trap_designer(this, editorLabel("Ocx_formula_editor --- txt_value_KeyDown"), [&] {
        // The up key leads back to the operator box. The code isn't set to 0, so the key isn't
        // reported as taken.
        if (KeyCode == kUpKey)
            combo_operator->setFocus();
    });
}

} // namespace veltra::qry
