// The totals window's analysis pass: its grid made ready and filled with
// the query window's rows, the formula columns computed, the rows sorted by
// the sort columns and copied back to the query window, then the subtotal
// rows of every leading field asked of the grid and the outline opened at
// the grouped level.

#include "frm_total_sh.h"

#include "CaptionModule.h"
#include "foundation_state.h"
#include "kelet.h"
#include "totals_fault.h"
#include "kelet_letters.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_values.h"
#include "mdl_operation_data.h"
#include "station_settings.h"

#include "grid/flex_grid.h"
#include "grid/shown_places.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QStringList>

#include <algorithm>

namespace veltra {

namespace {

// The host's operation texts are kept in visual order, so the word is reversed once here and
// compared with the field as it stands.
const QString& calculatedWord() {
    static const QString word = vb::StrReverse(QStringLiteral("מחושב"));
    return word;
}

const QString& sortWord() {
    static const QString word = vb::StrReverse(QStringLiteral("מיון"));
    return word;
}

// Surrounding spaces are ignored, but the rest must match exactly as text: " 5 " matches "5",
// while "05" does not.
bool totalsTypeIn(const QString& type, std::initializer_list<const char*> codes) {
    const QString t = vb::Trim(type);
    for (const char* code : codes)
        if (t == QLatin1String(code))
            return true;
    return false;
}

// sort_col_frm_total_sh lists the same three codes for its numeric sort, so a new number type has
// to be added in both places.
bool totalsNumberType(const QString& type) { return totalsTypeIn(type, {"1", "5", "261"}); }

// The grid's subtotal function of a total caption (logical order). The host
// names the function by its Hebrew word whatever the interface's language,
// so the word is also taken as the built-in caption it is.
int totalsSubtotalFunction(const QString& word) {
    // The result is the caption's position plus 2: the first word gives 2 and the sixth gives 7.
    // An unknown word gives 0, and an empty configured caption is passed over so that it cannot
    // match an empty word.
    const FoundationState& f = foundationState();
    const QString* captions[] = {&f.g_total1_caption, &f.g_total2_caption, &f.g_total3_caption,
                                 &f.g_total4_caption, &f.g_total5_caption, &f.g_total6_caption};
    static const QString hostWords[] = {QStringLiteral("סיכום"),       QStringLiteral("אחוזים"),
                                        QStringLiteral("מספר מופעים"), QStringLiteral("ממוצע"),
                                        QStringLiteral("מקסימום"),     QStringLiteral("מינימום")};
    for (int k = 0; k < 6; ++k)
        if ((!captions[k]->isEmpty() && word == *captions[k]) || word == hostWords[k])
            return k + 2;
    return 0;
}

// A colour number of the host; none when it sends none.
QColor totalsColor(const QString& number) {
    // An invalid QColor stands for no colour sent. Without this test a blank text would be read as
    // colour number 0.
    if (vb::Trim(number).isEmpty())
        return QColor();
    return vb::colorFromNumber(qint64(vb::Val(number)));
}

} // namespace

void frm_total_sh::flex_analyze_sh() {
    totals_reported("flex_analyze_sh", [&] {
        // The grid has to be sized before the rows are copied, since the copy is told the last
        // column from this grid's own count. The analysis comes last because it works on the
        // copied cells.
        set_flex_group_sh_default();
        set_flex_group_properties();
        kelet* query = screen();
        if (!query)
            throw vb::VbError(vb::ObjectNotSet);
        grid::FlexGrid* source = nullptr;
        query->get_flex_property(source);
        query->copy_data_from_flex1_to_flex2(*source, *flex_group_sh, int16_t(flex_group_sh->Cols() - 1));
        flex_group_sh->setColWidth(0, 20);
        analyze_calc_cols_sh(QVariant(), sw_total_sum);
    });
}

void frm_total_sh::set_flex_group_sh_default() {
    totals_reported("set_flex_group_sh_default", [&] {
        grid::FlexGrid& g = *flex_group_sh;
        const QString name = stationSettings().g_gtw420_klt_2;
        if (!name.isEmpty()) {
            QFont f = g.font();
            f.setFamily(name);
            g.setFont(f);
        }
        g.Subtotal(1);
        kelet* query = screen();
        if (!query)
            throw vb::VbError(vb::ObjectNotSet);
        grid::FlexGrid* source = nullptr;
        query->get_flex_property(source);
        // A build starts from empty rows: nothing of the last one's cells.
        g.setRows(0);
        // One column fewer than the query's grid: nine there give eight here, numbered 0 to 7. The
        // lower bound keeps an empty source from asking for a negative count.
        g.setCols(std::max(0, source->Cols() - 1));
        g.setRows(source->Rows());
        // Column 0 is the narrow column the copy fills and the sort leaves.
        g.setFixedRows(std::min(1, g.Rows()));
        g.setFixedCols(std::min(1, g.Cols()));
        const int last = g.Cols() - 1;
        if (g.Rows() > 0 && last >= 1) {
            g.setCell(grid::cell::ForeColor, 0, 1, QColor(Qt::black), 0, last);
            for (int c = 1; c <= last; ++c) {
                // Each heading cell's own font is read, made bold and written back, so its family
                // and size are kept.
                QFont f = g.CellFont(0, c);
                f.setBold(true);
                g.setCellFont(0, c, f);
            }
        }
    });
}

// The order of the passes matters. Formula columns are computed before the sort so they can be
// sort columns, the sort works on detail rows only, and the subtotals come after it so that equal
// leading values already stand together.
void frm_total_sh::analyze_calc_cols_sh(const QVariant&, const QString& total_letter) {
    totals_reported("analyze_calc_cols_sh", [&] {
        tipul_hodaa(kelet_letters::kNo,
                    GetMessage(QStringLiteral("78"), QStringLiteral("מתבצע ארגון הנתונים וחישוב שדות מחושבים")),
                    kelet_letters::kNo);
        // When the calculation engine does not open, the formula passes are skipped, but the sort,
        // the subtotals and the outline still run. It is closed at the end only if it was opened
        // here.
        const bool opened = open_excel_calc();
        grid::FlexGrid& g = *flex_group_sh;
        const int last = g.Cols() - 1;
        const int descriptors = int(arr_sade_operation.size());
        const int16_t negative = stationSettings().g_display_negative_format;
        const QString z2uFont = QStringLiteral("Zivori_D2I_rod_2");
        // Grid column c belongs to element c - 1. The loop stops at the shorter of the two: seven
        // columns with five descriptions handle columns 1 to 5.
        for (int c = 1; c <= last && c - 1 < descriptors; ++c) {
            const sade_operation& d = arr_sade_operation[size_t(c - 1)];
            // The caption is stored in visual order and reversed here to the logical order the
            // formula code is given. Mode 0 works on the detail rows.
            if (opened)
                tipul_calc_sade(d.formula, int16_t(c), vb::StrReverse(vb::Trim(d.calc_type)), 0);
            // With only a heading row this is at most 0, and the tests for 1 below then keep the
            // font change off the heading.
            const int bottom = std::min(g.BottomRow(), g.Rows() - 1);
            if (vb::Trim(d.format) == QLatin1String("Z2U") && bottom >= 1)
                g.setCell(grid::cell::FontName, 1, c, z2uFont, bottom, c);
            if (totalsNumberType(d.type_code)) {
                if (negative == 1 && bottom >= 1)
                    g.setCell(grid::cell::FontName, 1, c, z2uFont, bottom, c);
                else if (negative == 2)
                    g.setColFormat(c, QLatin1Char('(') + convert_to_vb_format(d.format) + QLatin1Char(')'));
            }
        }

        // The sort: visual Hebrew turned to logical order for it, and back.
        std::vector<int16_t> reversed, sorted;
        for (int c = 1; c <= last && c - 1 < descriptors; ++c) {
            const sade_operation& d = arr_sade_operation[size_t(c - 1)];
            if (vb::Trim(d.operation) != sortWord())
                continue;
            // Types outside this list hold visually ordered text, which would sort by its last
            // letter. Their cells are reversed first and the column is remembered, so that it can
            // be turned back after the sort.
            if (!totalsTypeIn(d.type_code, {"5", "1", "261", "0", "998", "13", "12", "256", "555", "7", "263"})) {
                make_reverse_for_sort(int16_t(c));
                reversed.push_back(int16_t(c));
            }
            sorted.push_back(int16_t(c));
        }
        // Each sort column keeps its kind, so one stable sort over them
        // all, left to right, orders the rows as sorting after each would.
        for (size_t k = 0; k < sorted.size(); ++k)
            sort_col_frm_total_sh(sorted[k], k + 1 == sorted.size());
        // Reversing a second time restores each text. The rows have moved by now, but every data
        // row of the column was reversed, so none is missed.
        for (int16_t c : reversed)
            make_reverse_for_sort(c);

        // Copied back after the texts are restored and before any subtotal is asked for, so the
        // query window gets the sorted detail rows without total rows among them.
        if (kelet* query = screen())
            query->copy_data_from_flex1_to_flex2(g, *query->flex, int16_t(g.Cols() - 1));

        bool sw_formula_total = false;
        const QString formulaWord = QStringLiteral("נוסחה לחישוב");
        for (int i = 0; i < descriptors; ++i) {
            const sade_operation& total = arr_sade_operation[size_t(i)];
            if (vb::Trim(total.operation) != calculatedWord())
                continue;
            // Each calculated column is totalled once per leading field: two calculated columns
            // and three leading fields make six calls, unless a caption is blank.
            for (int j = 0; j < descriptors; ++j) {
                const sade_operation& leading = arr_sade_operation[size_t(j)];
                if (vb::Trim(leading.middle_sum) != kelet_letters::kYes)
                    continue;
                const QString word = vb::StrReverse(vb::Trim(total.calc_type));
                if (!word.isEmpty())
                    tipul_leading_field(int16_t(j), int16_t(i), total.format, word,
                                        qint64(vb::Val(leading.cell_color)), qint64(vb::Val(leading.font_color)),
                                        total_letter);
                // A formula's total cannot be worked out until the subtotal rows exist, so it is
                // only noted here and computed after both loops. With no leading field the flag
                // stays false.
                if (word == formulaWord && !vb::Trim(total.formula).isEmpty())
                    sw_formula_total = true;
            }
        }
        // Evaluates the formulas again, in mode 1, for the subtotal rows and only in columns whose
        // caption is the formula word.
        if (sw_formula_total && opened)
            for (int k = 0; k < descriptors; ++k)
                if (vb::StrReverse(vb::Trim(arr_sade_operation[size_t(k)].calc_type)) == formulaWord)
                    tipul_calc_sade(arr_sade_operation[size_t(k)].formula, int16_t(k + 1), formulaWord, 1);

        // Runs from the last column to the first, so deeper levels are set before outer ones: with
        // elements 0 and 2 marked, Outline(3) comes before Outline(1). A column needs both the
        // leading-field and the grouping mark.
        for (int k = descriptors - 1; k >= 0; --k) {
            const sade_operation& d = arr_sade_operation[size_t(k)];
            if (vb::Trim(d.middle_sum) == kelet_letters::kYes && vb::Trim(d.grouping) == kelet_letters::kYes)
                g.Outline(k + 1);
        }
        if (opened)
            close_excel_calc();
    });
}

// The operation is its own inverse, and analyze_calc_cols_sh calls it once before the sort and
// once after. The heading in row 0 is left out both times.
void frm_total_sh::make_reverse_for_sort(int16_t col) {
    totals_reported("make_reverse_for_sort", [&] {
        grid::FlexGrid& g = *flex_group_sh;
        for (int r = 1; r < g.Rows(); ++r)
            g.setTextMatrix(r, col, vb::StrReverse(g.TextMatrix(r, col)));
    });
}

void frm_total_sh::sort_col_frm_total_sh(int16_t col, bool sort_now) {
    totals_reported("sort_col_frm_total_sh", [&] {
        grid::FlexGrid& g = *flex_group_sh;
        // The grid column is one above its element. at() throws when no description exists for the
        // column, so callers must stay within the described ones.
        const QString type = arr_sade_operation.at(size_t(col - 1)).type_code;
        if (totalsTypeIn(type, {"5", "1", "261"})) {
            g.setColSort(col, grid::SortNumericAscending);
        } else if (totalsTypeIn(type, {"7", "263"})) {
            // The column is declared a date column as well, because the generic sort goes by the
            // kind of data and would otherwise have plain text to compare.
            g.setColDataType(col, grid::DataTypeDate);
            g.setColSort(col, grid::SortGenericAscending);
        } else if (totalsTypeIn(type, {"0", "998", "13", "12", "256", "555", "128", "14", "141", "999", "384", "501",
                                       "502", "504"})) {
            g.setColSort(col, grid::SortStringAscending);
        }
        // Fewer than three rows means a heading and at most one data row, so there is nothing to
        // order. The column's sort kind has been recorded by then.
        if (!sort_now || g.Rows() < 3 || g.Cols() < 1)
            return;
        // The selection sets which rows are sorted, so it starts at row 1 to keep the heading in
        // place and spans all the columns.
        g.Select(1, 0, g.Rows() - 1, g.Cols() - 1);
        g.setSort(grid::SortUseColSort);
    });
}

void frm_total_sh::tipul_leading_field(int16_t j, int16_t i, const QString& format, const QString& word,
                                       int64_t back_color, int64_t fore_color, const QString& total_letter) {
    totals_reported("tipul_leading_field", [&] {
        const int function = totalsSubtotalFunction(word);
        // Both indexes count elements from 0, and the grid columns are one higher: j = 0 and i = 3
        // group by column 1 and total column 4. If the format gives no picture, one is taken from
        // the totalled column in the grid.
        QString picture = convert_to_vb_format(format);
        if (vb::Trim(picture).isEmpty())
            picture = grid::shownPlacesPicture(*flex_group_sh, i + 1);
        // Column -1 stands for no grouping column, which makes this the grand total. It uses the
        // window's own total colours, while the subtotal below uses those of the leading field.
        if (vb::Trim(total_letter) == kelet_letters::kYes)
            flex_group_sh->Subtotal(function, -1, i + 1, picture, totalsColor(w_total_sum_back_color),
                                    totalsColor(w_total_sum_fore_color), true);
        flex_group_sh->Subtotal(function, j + 1, i + 1, picture, vb::colorFromNumber(back_color),
                                vb::colorFromNumber(fore_color), true);
        set_design_col_sh(int16_t(j + 1));
    });
}

} // namespace veltra
