// The sort grid in use: a dictionary field added as a sort column, and the
// choice lists of its cells built from the output columns (their tables
// with the aliases of their FROM entries, the fields of one table) and the
// two direction words.

#include "shell/FormulaEditor_trap.h"

#include "grids/flex_sadot.h"
#include "statement/sql_builder.h"
#include "statement/sql_work_list.h"

#include "grid/flex_grid.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenu>

namespace veltra::qry {
namespace {

// Rows of the sort grid. Each grid column from 1 on is one sort entry, so a handler finds the
// parts of an entry by keeping the column and changing the row.
constexpr int kSortTable = 1;
constexpr int kSortField = 2;
constexpr int kSortDirection = 3;
constexpr int kSortAlias = 4;

} // namespace

// To be called once per grid: a second call would connect every handler again and run each twice
// per event.
void FormulaEditor::wire_sort_grid() {
    grid::FlexGrid* g = flex_sort;
    connect(g, &grid::FlexGrid::AfterEdit, this, [this](int r, int c) { flex_sort_AfterEdit(r, c); });
    connect(g, &grid::FlexGrid::ChangeEdit, this, [this] { flex_sort_ChangeEdit(); });
    connect(g, &grid::FlexGrid::EnterCell, this, [this] { flex_sort_EnterCell(); });
    connect(g, &grid::FlexGrid::GotFocus, this, [this] { flex_sort_GotFocus(); });
    // The key goes through by reference, so the zero that flex_sort_KeyDown writes gets back to
    // the signal's sender.
    connect(g, &grid::FlexGrid::KeyDown, this, [this](int& key, int) { flex_sort_KeyDown(key); });
    connect(g, &grid::FlexGrid::MouseDown, this, [this](int button, int, int, int) { flex_sort_MouseDown(button); });
}

// Takes the first column whose table cell is blank, whatever its other cells hold. With no such
// column the field is dropped without a message, and a field already present is added again.
void FormulaEditor::add_sade_to_flex_sort(const QString& table, const QString& field, const QString& alias) {
    member("add_sade_to_flex_sort", [&] {
        grid::FlexGrid& g = *flex_sort;
        for (int c = 1; c < g.Cols(); ++c) {
            if (!g.TextMatrix(kSortTable, c).trimmed().isEmpty())
                continue;
            // The direction stays empty: ascending until the user picks.
            g.setTextMatrix(kSortTable, c, table);
            g.setTextMatrix(kSortField, c, field);
            g.setTextMatrix(kSortAlias, c, alias);
            return;
        }
    });
}

// Returns the table names, each followed by a bar, and fills arr_table_alias in step with them:
// item n of the list has its alias at index n. flex_sort_AfterEdit relies on that pairing, so the
// list and the array must be built together.
QString FormulaEditor::get_table_combo_list() {
    return trap_designer(this, QStringLiteral("Ocx_formula_editor ---get_table_combo_list"), QString(), [&] {
        state_.arr_table_alias = QStringList{QString()};
        // The FROM entries of the output columns, as the statement builder
        // makes them.
        std::vector<OutputColumn> outputs;
        for (int c = 1; c < flex_sadot->Cols(); ++c) {
            OutputColumn o;
            o.table = flex_sadot->TextMatrix(kRowTable, c);
            o.alias = flex_sadot->TextMatrix(kRowAlias, c);
            o.formula = flex_sadot->TextMatrix(kRowFormula, c);
            outputs.push_back(o);
        }
        SqlStatementBuilder builder(this, state_.arr_duv_tables, state_.duv_tables_count);
        SqlWorkList work;
        builder.flex_for_sql_add_from(SqlStatementBuilder::tablesOf(outputs), work);
        const QStringList& entries = work.columns[kSqlFrom];
        // The work grid shows them in its FROM column (once it is set up:
        // the sort grid's set-up enters a cell before it is).
        grid::FlexGrid& shown = *flex_for_sql;
        const bool mirrored = shown.Cols() > kSqlFrom;
        // Clears what an earlier, longer run left below the heading row, since the grid is only
        // ever enlarged here.
        if (mirrored && shown.Rows() > 1)
            shown.setCell(grid::cell::Text, 1, 0, QString(), shown.Rows() - 1, shown.Cols() - 1);
        // Row 0 is the heading, so entry i goes to row i + 1 and three entries need four rows.
        if (mirrored && shown.Rows() <= entries.size())
            shown.setRows(int(entries.size()) + 1);
        QString list;
        int k = 0;
        for (int i = 0; i < entries.size(); ++i) {
            if (mirrored)
                shown.setTextMatrix(i + 1, kSqlFrom, entries[i]);
            // Blank entries take a row in the work grid but no place in the list, hence the
            // separate counter k. With entries X, blank and Y, k gives X index 0 and Y index 1,
            // and the list has no hole.
            if (entries[i].trimmed().isEmpty())
                continue;
            while (state_.arr_table_alias.size() <= k)
                state_.arr_table_alias.append(QString());
            state_.arr_table_alias[k] = get_neto_alias(entries[i]).left(1);
            ++k;
            list += get_neto_tbl(entries[i]) + QLatin1Char('|');
        }
        if (mirrored)
            shown.Select(0, 0);
        return list;
    });
}

// Matches the trimmed table cells exactly, so the caller must pass a trimmed name, as
// flex_sort_EnterCell does. A field that stands in two output columns is listed twice, and a table
// without columns gives an empty list.
QString FormulaEditor::get_sade_combo_list(const QString& table) {
    return member("get_sade_combo_list", QString(), [&] {
        QString list;
        for (int c = 1; c < flex_sadot->Cols(); ++c) {
            if (flex_sadot->TextMatrix(kRowTable, c).trimmed() != table)
                continue;
            if (c == 1)
                list = QStringLiteral("| ");
            list += flex_sadot->TextMatrix(kRowField, c).trimmed() + QLatin1Char('|');
        }
        return list;
    });
}

void FormulaEditor::flex_sort_AfterEdit(int row, int col) {
    member("flex_sort_AfterEdit", [&] {
        // A negative index means no list item was picked, and the alias then stays as it was. For
        // the list "X|Y|" the indexes 0 and 1 have aliases, while 2, the empty item, falls past
        // the array.
        const int picked = flex_sort->ComboIndex();
        if (picked >= 0 && row == kSortTable) {
            // The list's empty last item has no alias: the cell gets a blank.
            const QString alias =
                picked < state_.arr_table_alias.size() ? state_.arr_table_alias[picked] : QStringLiteral(" ");
            flex_sort->setTextMatrix(kSortAlias, col, alias.isEmpty() ? QStringLiteral(" ") : alias);
        }
        // Runs after an edit in any row, not only the table row.
        sw_match_tabs_and_sql();
    });
}

void FormulaEditor::flex_sort_ChangeEdit() {
    member("flex_sort_ChangeEdit", [&] { txt_curr_sort->setText(flex_sort->EditText()); });
}

void FormulaEditor::flex_sort_EnterCell() {
    member("flex_sort_EnterCell", [&] {
        grid::FlexGrid& g = *flex_sort;
        const int row = g.Row(), col = g.Col();
        // Without a current cell there is nothing to show or to offer.
        if (row < 0 || col < 0)
            return;
        txt_curr_sort->setText(g.TextMatrix(row, col));
        // A choice list belongs to the whole column, not to one cell, so the list of the row just
        // left is dropped first; otherwise the table names would still be offered in the alias
        // row.
        g.setColComboList(col, QString());
        g.setEditable(grid::EditKeyboard);
        if (row == kSortTable) {
            press_alt_shift(QStringLiteral("eng"));
            // Rebuilt at each entry, so changes in the output columns show up and arr_table_alias
            // is fresh before a pick is handled.
            g.setColComboList(col, get_table_combo_list());
        } else if (row == kSortField) {
            press_alt_shift(QStringLiteral("eng"));
            const QString table = g.TextMatrix(kSortTable, col).trimmed();
            // The fields offered depend on the table chosen in the same column; while that is
            // blank the cell has no list.
            if (!table.isEmpty())
                g.setColComboList(col, get_sade_combo_list(table));
        } else if (row == kSortDirection) {
            g.setColComboList(col, QString::fromUtf8("|הלוע רדס|דרוי רדס"));
            press_alt_shift(QStringLiteral("heb"));
        }
    });
}

void FormulaEditor::flex_sort_GotFocus() {
    member("flex_sort_GotFocus", [&] { txt_curr_sort->setText(flex_sort->Text()); });
}

void FormulaEditor::flex_sort_KeyDown(int& KeyCode) {
    member("flex_sort_KeyDown", [&] {
        // 13 is the Enter key. Other keys pass unchanged, while Enter is handled here and then
        // zeroed, so the sender no longer sees it as Enter.
        if (KeyCode != 13)
            return;
        tipul_enter(*flex_sort);
        KeyCode = 0;
    });
}

void FormulaEditor::flex_sort_MouseDown(int Button) {
    member("flex_sort_MouseDown", [&] {
        if (Button != 2)
            return;
        grid::FlexGrid& g = *flex_sort;
        // Stored before the menu opens, because exec returns only once it has closed; whatever the
        // menu triggers can already read the clicked column here.
        state_.mouse_col = int16_t(g.MouseCol());
        state_.mouse_row = int16_t(g.MouseRow());
        // The menu opens only over the number of a sort column in row 0, and only while the
        // current cell is outside the heading column.
        if (state_.mouse_col > 0 && g.Col() > 0 && state_.mouse_row == 0) {
            f_kot->exec(QCursor::pos());
            g.Select(1, state_.mouse_col);
        }
    });
}

} // namespace veltra::qry
