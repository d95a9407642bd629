// The totals window's total-row pass: the grid's own subtotal captions
// become the report's labels, each total row an outline node of its
// leading field with its label in the first column, repeated group values
// blanked, blank rows beside the total rows, and every column aligned and
// given its fonts.

#include "frm_total_sh.h"

#include "CaptionModule.h"
#include "foundation_state.h"
#include "totals_fault.h"
#include "kelet_letters.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_values.h"
#include "mdl_operation_data.h"
#include "station_settings.h"

#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QFontMetrics>

#include <algorithm>

namespace veltra {

namespace {

// Rewrites the total rows the grid already holds, one column at a time in ascending order from
// column 1. For each column reorganize_sh sets the alignment, scans the rows, passes the total
// rows to DoGroup and DoSeperateGroup, applies the fonts and lastly inserts the blank rows. Row
// numbers hold throughout a column's scan, because DoSeperateGroup only queues rows in
// pendingSeparators_. The column order matters too: DoGroup moves labels into column 1, whose own
// scan must be over by then.
constexpr int kTotalsTwipsPerPixel = 15;

// Built once per pass. The grid font follows the station's family, size and styles; z2u has a
// fixed family and takes only size and bold from the station.
struct TotalsFonts {
    QFont grid;
    QFont z2u;
};

TotalsFonts totalsFonts() {
    const StationSettings& st = stationSettings();
    const double size = vb::Val(st.g_grid_font_size);
    TotalsFonts f;
    // A station that names no Hebrew font keeps the program's.
    if (const QString family = vb::Trim(st.g_gtw420_klt_2); !family.isEmpty())
        f.grid.setFamily(family);
    // A size that is empty or not a number reads as 0 and leaves the font its default size, as
    // QFont accepts only sizes above zero.
    if (size > 0)
        f.grid.setPointSizeF(size);
    f.grid.setBold(st.sw_grid_font_bold);
    f.grid.setItalic(st.sw_grid_font_italic);
    f.grid.setUnderline(st.sw_grid_font_underline);
    f.z2u.setFamily(QStringLiteral("Zivori_D2I_rod_2"));
    if (size > 0)
        f.z2u.setPointSizeF(size);
    f.z2u.setBold(st.sw_grid_font_bold);
    return f;
}

} // namespace

void frm_total_sh::reorganize_sh() {
    totals_reported("reorganize_sh --- frm_total_sh", [&] {
        tipul_hodaa(kelet_letters::kNo,
                    GetMessage(QStringLiteral("77"),
                               QStringLiteral("מתבצע קיבוץ הנתונים לפי שדות מובילים וחישוב שורות סיכום")),
                    kelet_letters::kNo);
        grid::FlexGrid& g = *flex_group_sh;
        const int position = g.SubtotalPosition();
        const TotalsFonts fonts = totalsFonts();
        const bool veltraFont = w_font_name.contains(QLatin1String("veltra"), Qt::CaseInsensitive);
        const int16_t negative = stationSettings().g_display_negative_format;
        // Row 0 is formatted next, so a grid without rows or columns has to leave here.
        if (g.Rows() == 0 || g.Cols() == 0)
            return;
        // Pixels become twips: a font 17 pixels high gives (17 + 6) * 15 = 345.
        g.setRowHeight(0, (QFontMetrics(fonts.grid).height() + 6) * kTotalsTwipsPerPixel);
        g.setCell(grid::cell::Font, 0, 0, fonts.grid, 0, g.Cols() - 1);

        // Stands in for columns past the end of arr_sade_operation. Grid column 1 is described by
        // entry 0, column 2 by entry 1, and so on.
        const sade_operation none;
        for (int col = 1; col < g.Cols(); ++col) {
            const sade_operation& d =
                size_t(col - 1) < arr_sade_operation.size() ? arr_sade_operation[size_t(col - 1)] : none;
            const int lastRow = g.Rows() - 1;
            // Every row below the heading takes the type's alignment: the
            // column's, the heading keeping its own.
            const QString align = get_alignment(d.type_code);
            const int alignment = align == QLatin1String("LEFT_ALIGN")    ? grid::AlignLeftCenter
                                  : align == QLatin1String("RIGHT_ALIGN") ? grid::AlignRightCenter
                                                                          : -1;
            if (alignment >= 0 && lastRow >= 1) {
                const int heading = g.CellAlignment(0, col);
                g.setColAlignment(col, alignment);
                g.setCellAlignment(0, col, heading);
            }
            // The font of a cell that is no total label: the same for every
            // such row below the heading, so it goes on in runs.
            const bool z2uColumn = vb::Trim(d.format) == QLatin1String("Z2U");
            const bool numberColumn = vb::Trim(d.type_code) == QLatin1String("1") ||
                                      vb::Trim(d.type_code) == QLatin1String("5") ||
                                      vb::Trim(d.type_code) == QLatin1String("261");
            // Gives the font for a row, or null to leave the cells as they are. The answer differs
            // only between the heading and the rows below it, which is why asking for rows 0 and 1
            // is enough further down.
            auto ruleFont = [&](int row) -> const QFont* {
                if (z2uColumn && row > 0)
                    return &fonts.z2u;
                if (negative != 1)
                    return veltraFont ? &fonts.grid : nullptr;
                if (!numberColumn)
                    return &fonts.grid;
                return row >= 1 ? &fonts.z2u : nullptr;
            };
            std::vector<int> labels;
            QString remembered;
            // The queue is a member shared with DoSeperateGroup; clearing it keeps rows left from
            // an interrupted pass out of this column.
            pendingSeparators_.clear();
            // Handles one cell of the column. A cell of a subtotal row from which
            // get_calc_save_word gets a word is a total's caption; any other cell is blanked when
            // it repeats the group value of the total met last.
            auto visit = [&](int r) {
                // Read in place: the cell changes only after the last use.
                const QString& t = g.cellText(r, col);
                const QStringView view = QStringView(t).trimmed();
                const QString w = view.isEmpty() || !g.IsSubtotal(r) ? QString() : get_calc_save_word(t);
                if (view.isEmpty() || w.isEmpty()) {
                    if (!view.isEmpty() && view == remembered)
                        g.setTextMatrix(r, col, QString());
                    return;
                }
                const QString trimmed = view.toString();
                labels.push_back(r);
                // If w is "Sum " and the cell "Sum North", Mid starts at character 5 and "North"
                // is remembered.
                remembered = vb::Trim(vb::Mid(t, w.size() + 1));
                // The grand total is only renamed: it returns before DoGroup and DoSeperateGroup,
                // so it gets no outline level and no blank rows here.
                if (trimmed.startsWith(QLatin1String("Grand"))) {
                    g.setTextMatrix(r, col, QStringLiteral("חישוב כללי"));
                    if (veltraFont)
                        g.setCellFont(r, col, fonts.grid);
                    return;
                }
                QString label = trimmed;
                label.remove(w);
                // A caption that is nothing but the word has lost its trailing space to trimming,
                // so remove does not find "Sum " in "Sum". The comparison catches that and leaves
                // the label empty.
                if (label == vb::RTrim(w))
                    label.clear();
                g.setTextMatrix(r, col, label);
                if (veltraFont)
                    g.setCellFont(r, col, fonts.grid);
                DoGroup(r, col - 1);
                const int count = vb::CInt(vb::Val(d.space_lines));
                if (count >= 1)
                    DoSeperateGroup(int16_t(col), int16_t(count), r);
            };
            // The direction decides which rows a total blanks: those above it for position 0,
            // those below it for position 1. For other positions nothing is scanned.
            if (position == 0)
                for (int r = lastRow; r >= 0; --r)
                    visit(r);
            else if (position == 1)
                for (int r = 0; r <= lastRow; ++r)
                    visit(r);

            // The rule's font over the rows between the labels.
            std::sort(labels.begin(), labels.end());
            if (const QFont* f = ruleFont(0); f && (labels.empty() || labels.front() != 0))
                g.setCellFont(0, col, *f);
            // The labels cut the column into runs: with a last row of 9 and labels at 4 and 7, the
            // font goes on rows 1 to 3, 5 to 6 and 8 to 9. A label in row 1 makes an empty first
            // run, which is skipped.
            if (const QFont* f = ruleFont(1)) {
                int from = 1;
                for (size_t k = 0; k <= labels.size(); ++k) {
                    const int to = k < labels.size() ? labels[k] - 1 : lastRow;
                    if (to >= from)
                        g.setCell(grid::cell::Font, from, col, *f, to, col);
                    if (k < labels.size())
                        from = std::max(from, labels[k] + 1);
                }
            }
            // Comes after the fonts, since the labels and lastRow are numbered without the new
            // rows.
            if (!pendingSeparators_.empty()) {
                std::sort(pendingSeparators_.begin(), pendingSeparators_.end());
                g.insertRowsBefore(pendingSeparators_);
                pendingSeparators_.clear();
            }
        }
        // Done after the last insertion so that the blank rows are painted as well.
        if (g.Rows() > 1)
            g.setCell(grid::cell::BackColor, 1, 0, QColor(Qt::white), g.Rows() - 1, 0);
    });
}

// Makes the row an outline node. Level 0 belongs to column 1, where the label already stands; a
// deeper level has its label moved there and its own column hidden.
void frm_total_sh::DoGroup(int row, int level) {
    totals_reported("DoGroup --- frm_total_sh", [&] {
        grid::FlexGrid& g = *flex_group_sh;
        g.setIsSubtotal(row, true);
        g.setRowOutlineLevel(row, level);
        if (level == 0)
            return;
        // A total found in column 3 comes in as level 2, so its label is read from column 3.
        const int from = level + 1;
        g.setTextMatrix(row, 1, g.TextMatrix(row, from));
        const QFont source = g.CellFont(row, from);
        // Column 1 keeps its family and size and takes over only the styles, so the label matches
        // its neighbours.
        QFont moved = g.CellFont(row, 1);
        moved.setItalic(source.italic());
        moved.setUnderline(source.underline());
        moved.setBold(source.bold());
        g.setCellFont(row, 1, moved);
        g.setCellForeColor(row, 1, g.CellForeColor(row, from));
        g.setCellBackColor(row, 1, g.CellBackColor(row, from));
        // Cleared only after the text, font and colours have been copied from it.
        g.setTextMatrix(row, from, QString());
        if (!g.ColHidden(from))
            g.setColHidden(from, true);
    });
}

// Queues blank rows beside a total row without touching the grid; reorganize_sh inserts them when
// the column is done.
void frm_total_sh::DoSeperateGroup(int16_t, int16_t count, int row) {
    totals_reported("DoSeperateGroup --- frm_total_sh", [&] {
        // Rows numbered as the scan found them: the scan of this column goes
        // on over the rows as they were, the next column's over the grown
        // grid.
        const int position = flex_group_sh->SubtotalPosition();
        if (position != 0 && position != 1)
            return;
        // Each queued entry is one blank row: with position 0, two rows for a total in row 5 queue
        // 6 twice and land under it; with position 1 they queue 5 and land above it. A negative
        // count is raised to 0, since as a size_t it would become huge.
        const int at = position == 0 ? row + 1 : row;
        pendingSeparators_.insert(pendingSeparators_.end(), size_t(std::max<int16_t>(count, 0)), at);
    });
}

} // namespace veltra
