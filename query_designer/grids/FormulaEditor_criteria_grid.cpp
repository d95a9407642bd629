// The criteria grid in use: a dictionary field added as a criteria column,
// the type of a field looked up in the dictionary, the quoting of the
// placeholders when the type changes, the check on leaving a criteria line,
// and the criteria editor opened by a double-click.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "grids/flex_sadot.h"
#include "shell/designer_messages.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"

#include <QCursor>
#include <QFrame>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace veltra::qry {
namespace {

constexpr int kCriteriaTable = 1;
constexpr int kCriteriaField = 2;
constexpr int kCriteriaType = 3;
// Rows 4 to 7 hold the condition lines; the checks and the quoting work on this range only.
constexpr int kCriteriaFirstLine = 4;
constexpr int kCriteriaLastLine = 7;
constexpr int kCriteriaAlias = 8;

// The letters are stored in reverse order, exactly as in the type list that
// flex_criteria_EnterCell offers. flex_criteria_AfterEdit compares the cell with this word, so the
// two spellings must stay the same.
QString criteriaNumberWord() { return QString::fromUtf8("רפסמ"); }

// The type word a criteria column takes for a dictionary type code.
QString criteriaTypeWord(const QString& code) {
    // English Z2U has no criteria word.
    if (code == QLatin1String("-1"))
        return QString();
    // Callers pass the code trimmed, and take an empty word to mean that no condition can be built
    // on the type.
    return sadotTypeOfCode(code).word;
}

bool isCriteriaLine(int row) { return row >= kCriteriaFirstLine && row <= kCriteriaLastLine; }

// A placeholder of a text column stands between quotes: each question mark
// takes a quote before it when an even number of them was quoted so far in
// this edit, after it when an odd number was.
QString quotePlaceholders(const QString& line, int& quotedSoFar) {
    // With a count of 0, "? and ?" becomes "'? and ?'". The count belongs to the caller, so a pair
    // may open on one line and close on the next.
    QString text = line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('?'))
            continue;
        text.replace(i, 1, quotedSoFar % 2 == 0 ? QStringLiteral("'?") : QStringLiteral("?'"));
        ++quotedSoFar;
        ++i; // past the two characters just written
    }
    return text;
}

} // namespace

void FormulaEditor::wire_criteria_grid() {
    grid::FlexGrid* g = flex_criteria;
    connect(g, &grid::FlexGrid::AfterEdit, this, [this](int r, int c) { flex_criteria_AfterEdit(r, c); });
    // The grid tells where the current cell was before it moved.
    auto* before = new QObject(this);
    // RowColChange is handled without a position, so the old cell is noted here and read back in
    // the next handler. The holder object belongs to the editor and lives as long as it does.
    connect(g, &grid::FlexGrid::BeforeRowColChange, before, [before](int oldRow, int oldCol, int, int, bool&) {
        before->setProperty("row", oldRow);
        before->setProperty("col", oldCol);
    });
    connect(g, &grid::FlexGrid::RowColChange, this, [this, g, before] {
        flex_criteria_AfterRowColChange(before->property("row").toInt(), before->property("col").toInt(), g->Row(),
                                        g->Col());
    });
    connect(g, &grid::FlexGrid::ChangeEdit, this, [this] { flex_criteria_ChangeEdit(); });
    connect(g, &grid::FlexGrid::DblClick, this, [this] { flex_criteria_DblClick(); });
    connect(g, &grid::FlexGrid::EnterCell, this, [this] { flex_criteria_EnterCell(); });
    connect(g, &grid::FlexGrid::GotFocus, this, [this] { flex_criteria_GotFocus(); });
    // The key is passed by reference so that the handler can zero it for the grid.
    connect(g, &grid::FlexGrid::KeyDown, this, [this](int& key, int) { flex_criteria_KeyDown(key); });
    connect(g, &grid::FlexGrid::MouseDown, this,
            [this](int button, int, int, int) { flex_criteria_MouseDown(button); });
}

// Returns the column that holds the field, or 0 when the grid is full or the type has no word; 0
// is the caption column and so never a real answer.
int FormulaEditor::add_sade_to_flex_criteria(const QString& table, const QString& field, const QString& typeCode,
                                             const QString& alias, bool checkExisting) {
    return member("add_sade_to_flex_criteria", 0, [&] {
        grid::FlexGrid& g = *flex_criteria;
        // One pass from the left both searches and fills: the first column without a table name is
        // taken at once, so an existing field is found only in the columns before it. The alias
        // plays no part in the match.
        for (int c = 1; c < g.Cols(); ++c) {
            const QString cellTable = g.TextMatrix(kCriteriaTable, c).trimmed();
            const bool found = checkExisting && !cellTable.isEmpty() && cellTable == table &&
                               g.TextMatrix(kCriteriaField, c).trimmed() == field;
            if (found)
                return c;
            if (!cellTable.isEmpty())
                continue;
            const QString word = criteriaTypeWord(typeCode.trimmed());
            // The code "-1" is let through with a blank type cell. Any other code without a word
            // is refused before a cell is written, so no half-filled column is left.
            if (word.isEmpty() && typeCode.trimmed() != QLatin1String("-1")) {
                unknown_criteria_type(typeCode.trimmed());
                return 0;
            }
            g.setTextMatrix(kCriteriaTable, c, table);
            g.setTextMatrix(kCriteriaField, c, field);
            g.setTextMatrix(kCriteriaType, c, word);
            g.setTextMatrix(kCriteriaAlias, c, alias);
            return c;
        }
        return 0;
    });
}

QString FormulaEditor::get_type(const QString& table, const QString& field) {
    return member("get_type", QString(), [&] {
        // Column 2 of the dictionary grid is matched whole, as "table.field,": table T and field F
        // look for "T.F,". The closing comma is part of the key.
        const QString key = table + QLatin1Char('.') + field + QLatin1Char(',');
        for (int r = 0; r < flex_db->Rows(); ++r)
            if (flex_db->cellText(r, 2) == key)
                return flex_db->TextMatrix(r, 3);
        // "-1" is the answer for a field that is not in the grid, and check_exist_type asks the
        // user when it gets it.
        return QStringLiteral("-1");
    });
}

void FormulaEditor::unknown_criteria_type(const QString& type) {
    msgbox::show(this, designerCaption("msg_unknown_type", "סוג השדה \"%1\" אינו מוכר, ולא ניתן לבנות עליו תנאי").arg(type),
                 msgbox::Exclamation | designerReading(this), designerMessageTitle());
}

// Answers Yes when the column may keep its conditions, filling in a blank type cell from the
// dictionary if it can. Leaving a line and double-clicking one both go through here.
int FormulaEditor::check_exist_type(int col) {
    return trap_designer(this, QStringLiteral("Ocx_formula_editor --- check_exist_type"), 0, [&] {
        grid::FlexGrid& g = *flex_criteria;
        // A type already in the cell is accepted without a lookup, even for a field the dictionary
        // does not know.
        if (!g.TextMatrix(kCriteriaType, col).trimmed().isEmpty())
            return int(msgbox::Yes);
        const QString table = g.TextMatrix(kCriteriaTable, col).trimmed();
        const QString field = g.TextMatrix(kCriteriaField, col).trimmed();
        const QString code = get_type(table, field).trimmed();
        if (code != QLatin1String("-1")) {
            // The cell holds the type word the editor and the builder read;
            // a code without one would leave the line without a type.
            const QString word = criteriaTypeWord(code);
            if (word.isEmpty()) {
                unknown_criteria_type(code);
                return int(msgbox::No);
            }
            g.setTextMatrix(kCriteriaType, col, word);
            return int(msgbox::Yes);
        }
        // The field was not found, so the user decides. A Yes leaves the type cell blank, so the
        // question comes again the next time a filled line of this column is checked.
        const QString text = QString::fromUtf8("לא קיימים במחולל הנבחר האם להמשיך ") + QStringLiteral("  (") + table +
                             QStringLiteral("  ") + field + QStringLiteral(")  ") + QString::fromUtf8("שדה + שם טבלה  ");
        return msgbox::show(this, text, msgbox::Question | msgbox::YesNo) == msgbox::Yes ? int(msgbox::Yes)
                                                                                         : int(msgbox::No);
    });
}

void FormulaEditor::flex_criteria_AfterEdit(int row, int col) {
    member("flex_criteria_AfterEdit", [&] {
        grid::FlexGrid& g = *flex_criteria;
        // A new type changes how placeholders are written, so all four condition lines of the
        // column are rewritten, not just the edited cell.
        if (row == kCriteriaType) {
            const bool number = g.TextMatrix(kCriteriaType, col) == criteriaNumberWord();
            int quotedSoFar = 0; // runs on from one line to the next
            for (int line = kCriteriaFirstLine; line <= kCriteriaLastLine; ++line) {
                QString text = g.TextMatrix(line, col);
                if (text.trimmed().isEmpty())
                    continue;
                if (!number) {
                    // A line with a quoted placeholder is taken as done: it is left as it is and
                    // does not advance the count.
                    if (!text.contains(QLatin1String("?'")) && !text.contains(QLatin1String("'?")))
                        text = quotePlaceholders(text, quotedSoFar);
                } else {
                    // Both forms are needed: "'? and ?'" loses its opening quote here and its
                    // closing one in the next step. A "'?'" becomes "?'" and then "?".
                    text.replace(QLatin1String("'?"), QLatin1String("?"));
                    text.replace(QLatin1String("?'"), QLatin1String("?"));
                }
                g.setTextMatrix(line, col, text);
            }
        }
        // Runs after an edit of any row, once the quoting above has settled the texts.
        sw_match_tabs_and_sql();
    });
}

void FormulaEditor::flex_criteria_AfterRowColChange(int oldRow, int oldCol, int, int) {
    trap_designer(this, QStringLiteral("Ocx_formula_editor ---flex_criteria_AfterRowColChange"), [&] {
        grid::FlexGrid& g = *flex_criteria;
        // Moving back to the cell left starts no second check.
        if (g.property("moving_back").toBool() || !isCriteriaLine(oldRow) || oldCol < 1 || oldCol >= g.Cols())
            return;
        // A column without both a table and a field has nothing to look up, so its line may be
        // left freely.
        if (g.TextMatrix(kCriteriaTable, oldCol).trimmed().isEmpty() ||
            g.TextMatrix(kCriteriaField, oldCol).trimmed().isEmpty())
            return;
        // An empty line needs no type and passes without a lookup or a question; peruk_criteria
        // still runs for it.
        const int answer =
            g.TextMatrix(oldRow, oldCol).trimmed().isEmpty() ? int(msgbox::Yes) : check_exist_type(oldCol);
        if (answer == msgbox::Yes) {
            peruk_criteria();
            return;
        }
        // Select raises the row and column change again and comes back into this handler. The flag
        // must be up before the call, and down after it, or later moves would go unchecked.
        g.setProperty("moving_back", true);
        g.Select(oldRow, oldCol);
        g.setProperty("moving_back", false);
    });
}

void FormulaEditor::flex_criteria_ChangeEdit() {
    member("flex_criteria_ChangeEdit", [&] { txt_curr_criteria->setText(flex_criteria->EditText()); });
}

void FormulaEditor::flex_criteria_DblClick() {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- flex_criteria_DblClick"), [&] {
        grid::FlexGrid& g = *flex_criteria;
        const int row = g.Row(), col = g.Col();
        if (!isCriteriaLine(row) || col < 1)
            return;
        if (g.TextMatrix(kCriteriaTable, col).trimmed().isEmpty() ||
            g.TextMatrix(kCriteriaField, col).trimmed().isEmpty()) {
            msgbox::show(this, designerCaption("msg_choose_field_table", "יש לבחור שדה וטבלה ....."), msgbox::Critical | msgbox::OkOnly);
            return;
        }
        // The type must be settled before the editor opens, and a refusal leaves the cell
        // untouched.
        if (check_exist_type(col) != msgbox::Yes)
            return;
        // An empty line starts with "=" as its operator; one that already has text starts with
        // none.
        combo_operator->setCurrentText(g.TextMatrix(row, col).trimmed().isEmpty() ? QStringLiteral("=") : QString());
        open_win_criteria();
    });
}

void FormulaEditor::flex_criteria_EnterCell() {
    member("flex_criteria_EnterCell", [&] {
        grid::FlexGrid& g = *flex_criteria;
        const int row = g.Row(), col = g.Col();
        if (row < 0 || col < 0)
            return;
        QString text = g.TextMatrix(row, col);
        txt_curr_criteria->setText(tipul_heb_where(text));
        // The list belongs to the whole column, not to one cell. It is cleared on each entry and
        // set again only on the type row; otherwise the type words would stay on offer in the
        // column's other rows.
        g.setColComboList(col, QString());
        g.setEditable(grid::EditKeyboard);
        if (row == kCriteriaType) {
            // One of these words must equal criteriaNumberWord, letter for letter, for
            // placeholders to lose their quotes.
            g.setColComboList(col, QString::fromUtf8("|תירבע|תילגנא|ךיראת|רפסמ"));
            press_alt_shift(QStringLiteral("heb"));
        } else if (row == kCriteriaTable || row == kCriteriaField || isCriteriaLine(row)) {
            // The table, field and condition rows are typed in English; the remaining rows leave
            // the keyboard as it is.
            press_alt_shift(QStringLiteral("eng"));
        }
    });
}

void FormulaEditor::flex_criteria_GotFocus() {
    // The box mirrors the current cell as the cell shows it.
    member("flex_criteria_GotFocus", [&] { txt_curr_criteria->setText(flex_criteria->EditText()); });
}

void FormulaEditor::flex_criteria_KeyDown(int& KeyCode) {
    member("flex_criteria_KeyDown", [&] {
        // 13 is the Enter key. Other keys pass through unchanged, while Enter is zeroed once
        // tipul_enter has dealt with it.
        if (KeyCode != 13)
            return;
        tipul_enter(*flex_criteria);
        KeyCode = 0;
    });
}

void FormulaEditor::flex_criteria_MouseDown(int Button) {
    member("flex_criteria_MouseDown", [&] {
        // Button 2 is the right button; only it opens a menu.
        if (Button != 2)
            return;
        grid::FlexGrid& g = *flex_criteria;
        // Stored before a menu opens, because the column delete and insert commands read the
        // clicked column from here.
        state_.mouse_col = int16_t(g.MouseCol());
        state_.mouse_row = int16_t(g.MouseRow());
        if (state_.mouse_col <= 0 || g.Col() <= 0)
            return;
        // Below the type row the clicked row is selected but the current column is kept. The
        // selection comes first, since exec returns only when the menu closes.
        if (state_.mouse_row > kCriteriaType) {
            g.Select(state_.mouse_row, g.Col());
            f_criteria->exec(QCursor::pos());
        } else if (state_.mouse_row >= 0) {
            // The column's first row is selected only after the menu has closed. Column delete and
            // insert go by mouse_col, so they do not depend on this selection.
            f_kot->exec(QCursor::pos());
            g.Select(1, state_.mouse_col);
        }
    });
}

} // namespace veltra::qry
