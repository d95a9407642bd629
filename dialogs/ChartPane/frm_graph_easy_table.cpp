// The cross table the chart is drawn from: the caller's X, Y and Z columns
// copied into the work grid, sorted by X and Y, and one table row per X
// value with the sum of Z per Y value, written into the chart sheet.

#include "frm_graph_easy.h"

#include "chart_sheet.h"
#include "mdl_graph.h"

#include "grid/flex_grid.h"
#include "grid/grid_types.h"
#include "vb/vb_values.h"

#include <QComboBox>

#include <optional>

namespace veltra::chart_pane {
namespace {

QString tableLabel(const char* procedure) {
    return QString::fromLatin1(procedure) + QStringLiteral(" --- ChartPane_dll");
}

bool tableTypeIn(const QString& type, std::initializer_list<int> codes) {
    const int code = int(vb::Val(type));
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

// The types copied as Hebrew text, and the types sorted as text.
bool tableIsHebrewType(int code) {
    for (int c : {384, 128, 14, 999, 141, 555})
        if (c == code)
            return true;
    return false;
}

// What numericValue makes of a text; every work row passes here, so a plain
// number is read straight rather than put in a variant.
std::optional<double> tableNumber(const QString& text) {
    if (double v; vb::plainDecimal(text, v))
        return v;
    return vb::numericValue(QVariant(text));
}

grid::FlexGrid& tableCaller() {
    grid::FlexGrid* flex = mdl_graph::state().flex.data();
    if (!flex)
        throw vb::VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *flex;
}

// The item data of the list's chosen item.
int32_t tableChosen(const QComboBox* list) {
    if (list->currentIndex() < 0)
        throw vb::VbError(381, QStringLiteral("Invalid property array index"));
    return list->currentData().toInt();
}

} // namespace

void frm_graph_easy::build_graph_easy(int kind) {
    const auto& lib = mdl_graph::library();
    bool empty = false;
    lib.trapped(QStringLiteral("build_graph_easy - --ChartPane_dll"), [&] {
        empty = combo_x->count() == 0 || combo_y->count() == 0;
        if (empty)
            return;
        set_default();
        flex_graph->setRows(tableCaller().Rows());
        flex_graph->setCols(work_cols);
    });
    if (empty)
        return;
    graph_set_unique_data_at_cols_easy(kind);
    set_pivot_x_data_easy();
    sort_by_col1_and_col2_easy();
    set_xyy_val_according_to_y_easy();
    DrawChart_easy(kind);
}

void frm_graph_easy::set_default() {
    mdl_graph::library().trapped(tableLabel("set_default"), [&] {
        flex_graph->setRows(0);
        flex_graph->setCols(0);
        work_cols = 3;
        col_offset = 2;
        row_offset = 25;
        max_col = 0;
        max_row = 0;
        series.clear();
        for (QString& key : work_keys)
            key.clear();
        cellgrf->ClearColumns(0, cellgrf->Cols());
        cellgrf->setRows(30);
        cellgrf->setCols(10);
        for (int option = 0; option < 4; ++option)
            cellgrf->setDisplayOption(option, false);
    });
}

void frm_graph_easy::graph_set_unique_data_at_cols_easy(int kind) {
    mdl_graph::library().trapped(tableLabel("graph_set_unique_data_at_cols_easy"), [&] {
        const mdl_graph::State& s = mdl_graph::state();
        grid::FlexGrid& caller = tableCaller();
        const int32_t x = tableChosen(combo_x), y = tableChosen(combo_y);
        const int32_t z = combo_z->currentIndex() >= 0 ? combo_z->currentData().toInt() : -1;
        const bool zShown = work_cols == 3 && !combo_z->isHidden();
        // The pie sums the Y field per X value: one series named by the Y
        // list, its values in the summed column.
        const bool pie = kind == 3;
        const int32_t rows = caller.Rows();
        for (int32_t j = 0; j <= caller.Cols() - 2; ++j) {
            const int32_t e = mdl_graph::calc_col(j + 1);
            // A field chosen for more than one of X, Y and Z fills each of
            // their work columns: the table is what the lists show.
            const bool roles[3] = {e == x, e == y, e == z && zShown};
            if (!roles[0] && !roles[1] && !roles[2])
                continue;
            // The field's own entry of the column table.
            if (e < 1 || e > int32_t(s.arr_cols.size()))
                throw vb::VbError(9, QStringLiteral("Subscript out of range"));
            const QString type = s.arr_cols[size_t(e - 1)].type;
            const bool hebrew = !s.IsVeltraPlusExe && tableIsHebrewType(vb::CLng(type));
            const bool pieValues = pie && roles[1];
            for (int32_t g = 0; g < rows; ++g) {
                QString text = vb::Trim(caller.cellText(g, e));
                if (hebrew)
                    text = mdl_graph::Opposite(mdl_graph::FixTeur(text));
                for (int a = 0; a < 3; ++a)
                    if (roles[a] && (a != 1 || !pie))
                        flex_graph->setTextMatrix(g, a, text);
                if (pieValues) {
                    flex_graph->setTextMatrix(g, 1, combo_y->currentText());
                    flex_graph->setTextMatrix(g, 2, text);
                }
            }
            for (int a = 0; a < 3; ++a)
                if (roles[a])
                    work_keys[a] = type;
            if (pieValues)
                work_keys[2] = type;
        }
    });
}

void frm_graph_easy::set_pivot_x_data_easy() {
    mdl_graph::library().trapped(tableLabel("set_pivot_x_data_easy"), [&] {
        const int32_t last = flex_graph->Rows() - 1;
        if (last < 1)
            throw vb::VbError(381, QStringLiteral("Subscript out of range"));
        // The grid takes a block of one row as all its rows, the caption
        // row among them: one row has nothing to sort.
        if (last >= 2) {
            flex_graph->Select(1, 1, last, 1);
            flex_graph->setSort(tableTypeIn(work_keys[1], {141, 384, 128, 14, 999, 13, 256, 0, 12, 998})
                                    ? grid::SortStringAscending
                                    : grid::SortGenericAscending);
        }
        const QString first = flex_graph->TextMatrix(1, 1);
        series = QStringList{first};
        FillData(1, 0, first);
        QString lastTrimmed = vb::Trim(first);
        for (int32_t i = 2; i <= last; ++i) {
            const QString& text = flex_graph->cellText(i, 1);
            if (vb::Trim(text) != lastTrimmed) {
                series << text;
                lastTrimmed = vb::Trim(text);
                FillData(int32_t(series.size()), 0, text);
            }
        }
    });
}

void frm_graph_easy::sort_by_col1_and_col2_easy() {
    mdl_graph::library().trapped(tableLabel("sort_by_col1_and_col2_easy"), [&] {
        for (int c = 0; c < work_cols - 1; ++c)
            flex_graph->setColSort(c, tableTypeIn(work_keys[c], {141, 384, 128, 14, 999, 13, 256, 0, 12, 998, 555})
                                          ? grid::SortStringAscending
                                          : grid::SortGenericAscending);
        const int32_t last = flex_graph->Rows() - 1;
        if (last < 2)
            return;
        flex_graph->Select(1, 0, last, work_cols - 1);
        flex_graph->setSort(grid::SortUseColSort);
    });
}

void frm_graph_easy::set_xyy_val_according_to_y_easy() {
    mdl_graph::library().trapped(tableLabel("set_xyy_val_according_to_y_easy"), [&] {
        const int32_t last = flex_graph->Rows() - 1;
        if (last < 1)
            throw vb::VbError(381, QStringLiteral("Subscript out of range"));
        // The work grid does not change in this walk: its cells are read
        // where they are.
        const QString* p = &flex_graph->cellText(1, 0);
        const QString* s = &flex_graph->cellText(1, 1);
        double sum = tableNumber(flex_graph->cellText(1, 2)).value_or(0);
        int32_t r = 1;
        for (int32_t i = 2; i <= last; ++i) {
            const QString& xText = flex_graph->cellText(i, 0);
            const QString& yText = flex_graph->cellText(i, 1);
            const QString& zText = flex_graph->cellText(i, 2);
            if (yText != *s) {
                set_sum_for_y_easy(*s, r, sum);
                set_first_val_to_sum_easy(zText, sum);
                if (xText != *p)
                    set_y_easy(r, *p);
            } else if (xText != *p) {
                set_sum_for_y_easy(*s, r, sum);
                set_first_val_to_sum_easy(zText, sum);
                set_y_easy(r, *p);
            } else if (const std::optional<double> z = tableNumber(zText)) {
                sum += *z;
            }
            p = &xText;
            s = &yText;
        }
        set_sum_for_y_easy(*s, r, sum);
        set_y_easy(r, *p);
    });
}

void frm_graph_easy::set_first_val_to_sum_easy(const QString& text, double& sum) {
    mdl_graph::library().trapped(tableLabel("set_first_val_to_sum_easy"),
                                 [&] { sum = tableNumber(text).value_or(0); });
}

void frm_graph_easy::set_sum_for_y_easy(const QString& y, int32_t row, double sum) {
    mdl_graph::library().trapped(tableLabel("set_sum_for_y_easy"), [&] {
        const qsizetype index = series.indexOf(y);
        if (index < 0)
            return;
        FillData(int32_t(index) + 1, row, QString::number(vb::Val(QString::number(sum, 'g', 15)), 'g', 17));
    });
}

void frm_graph_easy::set_y_easy(int32_t& row, const QString& x) {
    mdl_graph::library().trapped(tableLabel("set_y_easy"), [&] {
        FillData(0, row, x.isEmpty() ? QStringLiteral(" ") : x);
        ++row;
    });
}

void frm_graph_easy::FillData(int32_t col, int32_t row, const QString& value) {
    mdl_graph::library().trapped(tableLabel("FillData"), [&] {
        if (col > max_col) {
            cellgrf->setCols(cellgrf->Cols() + (col - max_col));
            max_col = col;
        }
        if (row > max_row) {
            cellgrf->setRows(cellgrf->Rows() + (row - max_row));
            max_row = row;
        }
        if (col == 0 || row == 0)
            cellgrf->SetCellText(col + col_offset, row + row_offset, value);
        else
            cellgrf->SetCellNumber(col + col_offset, row + row_offset, value.toDouble());
    });
}

} // namespace veltra::chart_pane
