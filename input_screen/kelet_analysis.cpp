// The data analysis: the analysis window's grid from the chooser's chosen
// columns and ticked totals, the rows copied as they stand and sorted, and
// the grid's group and grand subtotals for every total column.

#include "kelet.h"

#include "CaptionModule.h"
#include "foundation_state.h"
#include "frm_cols_to_select.h"
#include "frm_total.h"
#include "grid/flex_grid.h"
#include "grid/shown_places.h"
#include "kelet_fault.h"
#include "mdl_Maintenance_values.h"
#include "station_settings.h"
#include "vb/vb_values.h"

#include <QListWidget>

#include <array>
#include <vector>

namespace veltra {
namespace {

frm_cols_to_select& analysedChooser() {
    frm_cols_to_select* chooser = frm_cols_to_select::loaded();
    if (!chooser)
        throw vb::VbError(vb::ObjectNotSet);
    return *chooser;
}

grid::FlexGrid& totalsGrid() {
    frm_total* analysis = frm_total::loaded();
    if (!analysis)
        throw vb::VbError(vb::ObjectNotSet);
    return *analysis->flex_group;
}

int asInt(const QVariant& value) {
    const std::optional<double> number = vb::numericValue(value);
    if (!number)
        throw vb::VbError(vb::TypeMismatch);
    return vb::CLng(*number);
}

// The six calculation captions, in the order of the grid's subtotal
// functions from sum (2) on.
std::array<const QString*, 6> calculationCaptions() {
    const FoundationState& f = foundationState();
    return {&f.g_total1_caption, &f.g_total2_caption, &f.g_total3_caption,
            &f.g_total4_caption, &f.g_total5_caption, &f.g_total6_caption};
}

// The grid's subtotal function of a calculation caption; 0 for none of the
// six.
int subtotalKindOf(const QString& caption) {
    const std::array<const QString*, 6> captions = calculationCaptions();
    for (int i = 0; i < 6; ++i)
        if (caption == *captions[size_t(i)])
            return i + 2; // sum 2, percent 3, count 4, average 5, maximum 6, minimum 7
    return 0;
}

// A group's total row is named in the interface's language: the
// calculation's caption and the group's value; the grand total by the
// catalogue.
QString groupTotalCaption(int kind) {
    return *calculationCaptions()[size_t(kind - 2)] + QStringLiteral(" %s");
}

QString grandTotalCaption() {
    return GetCaption(QStringLiteral("frmTotalGrandTotalCaption"), QStringLiteral("חישוב כללי"));
}

} // namespace

void kelet::flex_analyze() {
    traced("flex_analyze", [&] {
        save_last_selected_cols();
        const frm_cols_to_select& chooser = analysedChooser();
        grid::FlexGrid& group = totalsGrid();
        t_idx_sum_cols = get_num_of_sum_cols();
        const int s = t_idx_sum_cols;
        const int n = chooser.list_selected_cols->count();
        // Subtotal rows of an earlier analysis go before the rows are
        // counted again: a row left flagged as one would be dropped with
        // them once the new rows are in.
        group.Subtotal(1);
        // The Hebrew font of the station, where it names one.
        QFont font = group.font();
        if (const QString family = vb::Trim(stationSettings().g_gtw420_klt_2); !family.isEmpty()) {
            font.setFamily(family);
            group.setFont(font);
        }
        group.setSubtotalPosition(0);
        group.setOutlineCol(1);
        group.setCols(s + n + 1);
        // Column 0 holds no data: without totals it takes no room.
        if (s == 0)
            group.setColWidth(0, 0);
        group.setRows(flex->Rows());
        group.setFixedRows(std::min(1, group.Rows()));
        group.setFixedCols(std::min(1, group.Cols()));
        if (group.Rows() > 0) {
            QFont bold = font;
            bold.setBold(true);
            for (int c = 1; c < group.Cols(); ++c) {
                group.setCellForeColor(0, c, Qt::black);
                group.setCellFont(0, c, bold);
            }
        }
        for (int i = 0; i < n; ++i)
            design_frm_total_data_cols(&group, i + 1, chooser.list_selected_cols->item(i)->data(Qt::UserRole));
        for (int k = 0; k < s; ++k)
            design_frm_total_data_cols(&group, n + 1 + k, vb::Val(choices.arr_sum_cols[k].num_col));
        set_original_data(n, s);
        group.setCol(0);
        group.setColSel(group.Cols() - 1);
        group.setSort(1);
        group.Subtotal(1);
        if (s > 0)
            analyze_calc_cols(n);
        group.setMergeCells(grid::MergeNever);
    });
}

int16_t kelet::get_num_of_sum_cols() {
    int16_t count = 0;
    traced("get_num_of_sum_cols", [&] {
        const grid::FlexGrid& numeric = *analysedChooser().flex_numeric_fields;
        QList<sum_col_record> records;
        for (int r = 1; r < numeric.Rows(); ++r)
            if (numeric.TextMatrix(r, 2) == QLatin1String("-1")) {
                records << sum_col_record{vb::Fixed(numeric.TextMatrix(r, 0), 10),
                                          vb::Fixed(numeric.TextMatrix(r, 3), 20)};
                count = int16_t(records.size());
            }
        if (count > 0)
            choices.arr_sum_cols = std::move(records);
    });
    return count;
}

void kelet::design_frm_total_data_cols(grid::FlexGrid* w_flex, const QVariant& w_col, const QVariant& w_source_col) {
    traced("design_frm_total_data_cols", [&] {
        if (!w_flex)
            throw vb::VbError(vb::ObjectNotSet);
        const int t = asInt(w_col);
        const int c = asInt(w_source_col);
        w_flex->setColWidth(t, flex->ColWidth(c));
        const QString w = get_alignment(arr_sade[c - 1].type);
        if (w == QLatin1String("LEFT_ALIGN"))
            w_flex->setColAlignment(t, grid::AlignLeftBottom);
        else if (w == QLatin1String("RIGHT_ALIGN"))
            w_flex->setColAlignment(t, grid::AlignRightBottom);
    });
}

void kelet::set_original_data(const QVariant& w_n, const QVariant& w_s) {
    traced("set_original_data", [&] {
        const frm_cols_to_select& chooser = analysedChooser();
        grid::FlexGrid& group = totalsGrid();
        const int n = asInt(w_n);
        const int s = asInt(w_s);
        // The source column of each target column 1, 2, ...: the chosen
        // columns, then (with totals) the columns to total.
        std::vector<int> sources;
        for (int i = 0; i < n; ++i)
            sources.push_back(chooser.list_selected_cols->item(i)->data(Qt::UserRole).toInt());
        if (s > 0)
            for (const sum_col_record& record : choices.arr_sum_cols)
                sources.push_back(int(vb::Val(record.num_col)));
        // Row by row, as both grids hold their cells.
        group.copyColumnTexts(*flex, sources, 1, std::min(flex->Rows(), group.Rows()));
        if (s <= 0 || group.Rows() == 0)
            return;
        for (int k = 0; k < choices.arr_sum_cols.size(); ++k) {
            // In reading order, as the heading beside it.
            const QString caption = vb::Trim(choices.arr_sum_cols[k].teur_total);
            group.setTextMatrix(0, n + 1 + k,
                                group.TextMatrix(0, n + 1 + k) + QStringLiteral(" (") + caption + QLatin1Char(')'));
        }
    });
}

void kelet::analyze_calc_cols(const QVariant& w_n) {
    traced("analyze_calc_cols", [&] {
        grid::FlexGrid& group = totalsGrid();
        const int n = asInt(w_n);
        int kind = 2; // sum, until a caption names another
        const QString grand = grandTotalCaption();
        for (int k = 0; k < choices.arr_sum_cols.size(); ++k) {
            const int col = n + 1 + k;
            if (col > group.Cols() - 1)
                break;
            const sum_col_record& record = choices.arr_sum_cols[k];
            const int v = int(vb::Val(record.num_col));
            QString format = convert_to_vb_format(arr_sade[v - 1].format);
            // A field without a picture totals as its rows show it: amounts
            // of 100.00 give a total of 1220.00, not 1220.
            if (vb::Trim(format).isEmpty())
                format = grid::shownPlacesPicture(group, col, group.FixedRows());
            for (int j = 1; j <= n; ++j) {
                if (const int named = subtotalKindOf(vb::Trim(record.teur_total)))
                    kind = named;
                group.Subtotal(kind, -1, col, format, QColor(), QColor(255, 0, 0), true, grand);
                group.Subtotal(kind, j, col, format, QColor(), QColor(0, 0, 255), true, groupTotalCaption(kind));
            }
        }
    });
}

} // namespace veltra
