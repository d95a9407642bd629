// The totals window's look: the query's font, grid lines and subtotal
// place on the grid, the bold, italic and underlined columns, and the
// layout commands (grid lines, outline, merging, column fitting) with the
// captions of their menu items and buttons.

#include "frm_total_sh.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "kelet_letters.h"

#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QAction>

namespace veltra {

namespace {

// Applies the query's stored look to the totals grid and carries out the layout commands. Each
// command changes the grid together with its menu item and button, whose caption names what the
// next click will do. The next mode is kept in next_lines_mode and next_expand_mode, while
// sw_merged holds the present state of merging. Grid lines set from the query are brought into
// line with their command by fit_t_lines_appearance. Column designs work on single cells, on top
// of the grid's own font.
QString lookProcedure(const char* name) { return QString::fromLatin1(name) + QStringLiteral("--- frm_total_sh"); }

// Accepts "-1", the text of a Visual Basic True, as well as the yes letter.
bool descriptorMark(const QString& value) {
    const QString v = vb::Trim(value);
    return v == QLatin1String("-1") || v == kelet_letters::kYes;
}

} // namespace

// Bold, italic and underline are cleared on the grid's own font, as they come from the column
// designs. A blank name or size, or a size not above zero, keeps what the grid has; likewise an
// unknown setting for lines or subtotal place changes nothing.
void frm_total_sh::set_flex_group_properties() {
    guarded(lookProcedure("set_flex_group_properties"), [&] {
        grid::FlexGrid& g = *flex_group_sh;
        QFont font = g.font();
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        if (!vb::Trim(w_font_name).isEmpty())
            font.setFamily(vb::Trim(w_font_name));
        if (!vb::Trim(w_font_size).isEmpty() && vb::Val(w_font_size) > 0)
            font.setPointSizeF(vb::Val(w_font_size));
        // The character set (Hebrew or Western) is the font's own here.
        g.setFont(font);
        if (sw_show_grid_lines == kelet_letters::kYes)
            g.setGridLines(grid::GridInset);
        else if (sw_show_grid_lines == kelet_letters::kNo)
            g.setGridLines(grid::GridNone);
        const QString place = vb::Trim(sw_middle_sum);
        if (place == QStringLiteral("למעלה"))
            g.setSubtotalPosition(1);
        else if (place == QStringLiteral("למטה"))
            g.setSubtotalPosition(0);
    });
}

// Mode 1 shows the lines and mode 0 removes them; next_lines_mode is set to the opposite, ready
// for the next click. The workbook export reads it to decide on its own grid lines.
void frm_total_sh::cmd_no_lines_Click(int16_t mode) {
    sw_lines_busy = true;
    guarded(lookProcedure("cmd_no_lines_Click"), [&] {
        if (mode == 1) {
            setCommandLook(f_lines, QStringLiteral("t_lines"), QStringLiteral("ללא קווי רשת"), true);
            next_lines_mode = 0;
            flex_group_sh->setGridLines(grid::GridFlat);
        } else if (mode == 0) {
            setCommandLook(f_lines, QStringLiteral("t_lines"), QStringLiteral("קווי רשת"), false);
            next_lines_mode = 1;
            flex_group_sh->setGridLines(grid::GridNone);
        }
    });
    sw_lines_busy = false;
}

// Reads the style set_flex_group_properties left on the grid and runs the matching command, so
// that caption and next mode agree with it. Inset lines become flat ones on the way, so a second
// call finds neither style and does nothing.
void frm_total_sh::fit_t_lines_appearance() {
    sw_lines_busy = true;
    guarded(lookProcedure("fit_t_lines_appearance"), [&] {
        const int style = flex_group_sh->GridLines();
        if (style == grid::GridNone) {
            next_lines_mode = 1;
            cmd_no_lines_Click(0);
        } else if (style == grid::GridInset) {
            next_lines_mode = 0;
            cmd_no_lines_Click(1);
        }
    });
    sw_lines_busy = false;
}

void frm_total_sh::sh_expand(int16_t mode) {
    guarded(lookProcedure("sh_expand"), [&] {
        grid::FlexGrid& g = *flex_group_sh;
        if (mode == 0) {
            setCommandLook(f_expand, QStringLiteral("t_expand"), QStringLiteral("הרחבה"), false);
            next_expand_mode = 1;
            // Folds from the deepest level upwards and ends at level 0. With 5 columns the calls
            // run 5, 4, 3, 2, 1, 0.
            for (int level = g.Cols(); level >= 0; --level)
                g.Outline(level);
        } else if (mode == 1) {
            setCommandLook(f_expand, QStringLiteral("t_expand"), QStringLiteral("כיווץ"), true);
            next_expand_mode = 0;
            // Level -1 unfolds the whole outline.
            g.Outline(-1);
        }
    });
}

void frm_total_sh::sh_merge_cols() {
    guarded(lookProcedure("sh_merge_cols"), [&] {
        grid::FlexGrid& g = *flex_group_sh;
        if (sw_merged == 0) {
            // Column 0 is left out of the merging.
            for (int c = 1; c < g.Cols(); ++c)
                g.setMergeCol(c, true);
            g.setMergeCells(grid::MergeFree);
            setCommandLook(f_merge, QStringLiteral("t_merge"), QStringLiteral("ללא מיזוג"), true);
            sw_merged = 1;
        } else {
            // The columns keep their merge marks; MergeNever alone stops the merging, and the next
            // switch sets the marks again.
            g.setMergeCells(grid::MergeNever);
            setCommandLook(f_merge, QStringLiteral("t_merge"), QStringLiteral("מיזוג תאים"), false);
            sw_merged = 0;
        }
    });
}

// Column 0 keeps its width, and the test avoids an empty range when it is the only column. Heights
// are set after the fitting, so each row, heading included, ends at 285 whatever AutoSize did.
void frm_total_sh::sh_autosize() {
    guarded(lookProcedure("sh_autosize"), [&] {
        grid::FlexGrid& g = *flex_group_sh;
        if (g.Cols() > 1)
            g.AutoSize(1, g.Cols() - 1);
        for (int r = 0; r < g.Rows(); ++r)
            g.setRowHeight(r, 285);
    });
}

void frm_total_sh::set_design_col_sh(int16_t col) {
    guarded(lookProcedure("set_design_col_sh"), [&] {
        // Column 1 is described by entry 0, so the last valid column equals the number of
        // descriptors.
        if (col < 1 || size_t(col) > arr_sade_operation.size())
            throw vb::VbError(vb::SubscriptOutOfRange);
        const sade_operation& d = arr_sade_operation[size_t(col - 1)];
        const bool bold = descriptorMark(d.bold), italic = descriptorMark(d.italic),
                   underline = descriptorMark(d.underline);
        if (!bold && !italic && !underline)
            return;
        grid::FlexGrid& g = *flex_group_sh;
        // Only switched on: what another column's design or a total row
        // made bold stays so.
        for (int r = 1; r < g.Rows(); ++r) {
            // Starting from the cell's present font keeps its family, size and marks. Bold set
            // here also reaches the workbook, which reads it cell by cell.
            QFont f = g.CellFont(r, col);
            if (bold)
                f.setBold(true);
            if (italic)
                f.setItalic(true);
            if (underline)
                f.setUnderline(true);
            g.setCellFont(r, col, f);
        }
    });
}

} // namespace veltra
