// The user's own view of the grid, never told to the host: columns and rows
// frozen at the right-clicked cell and the freezes cancelled, the clicked
// column hidden and hidden columns shown again (all, or those ticked in the
// hidden-columns window), and a column locked against entry and unlocked.
// Each step keeps the main window's matching commands in step.

#include "kelet.h"

#include "VORIREV.h"
#include "frm_expose_hide_cols.h"
#include "grid/flex_grid.h"
#include "input_screen_state.h"
#include "kelet_fault.h"
#include "kelet_letters.h"
#include "kelet_widget_colours.h"
#include "loaded_forms.h"
#include "vb/vb_values.h"

#include <QAction>

namespace veltra {

namespace {

using kelet_letters::kNo;
using kelet_letters::kYes;

// Applies the user's view commands to the grid, taking the column or row from the last mouse
// position kept in inputScreenState. Freezing and hiding live in the grid itself, while a lock
// lives in the field table's sw_locked_col and the colours only follow it. The hidden-columns
// window works through a list with the caption in column 0, the tick in column 1 and the grid
// column in column 2: Initialize_flex_expose_cols writes it and update_hide_cols reads it back.
// Menu commands are switched by name, and without a main window, or for an unknown name, nothing
// happens.
void enableFreezeCommands(std::initializer_list<const char*> names, bool enabled) {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        return;
    for (const char* name : names)
        if (QAction* item = main->commands().item(QLatin1String(name)))
            item->setEnabled(enabled);
}

// A window that is not loaded and one of another type both give null from the cast, and both throw
// here.
grid::FlexGrid* exposeList() {
    auto* window = qobject_cast<frm_expose_hide_cols*>(loadedForms().byName(QStringLiteral("frm_expose_hide_cols")));
    if (!window)
        throw vb::VbError(vb::ObjectNotSet);
    return window->flex_expose_cols;
}

} // namespace

// --- Freezing ------------------------------------------------------------------------------

void kelet::flex_frez_cols() {
    traced("flex_frez_cols", [&] {
        // The clicked column's number is used as the count: a click in column 3 freezes three.
        flex->setFrozenCols(inputScreenState().g_mouse_col);
        enableFreezeCommands({"f_cancel_frez_cols", "FCancelFreazeCol"}, true);
        // The command that cancels both is enabled only once the other direction is frozen too.
        if (flex->FrozenRows() > 0)
            enableFreezeCommands({"f_cancel_frez_both", "FcancelFreazeColAndRows"}, true);
    });
}

void kelet::flex_frez_rows() {
    traced("flex_frez_rows", [&] {
        flex->setFrozenRows(inputScreenState().g_mouse_row);
        enableFreezeCommands({"f_cancel_frez_rows", "FcancelFreazeRows"}, true);
        // Columns are compared with the layout's own count, not with 0, since frozen key columns
        // are not the user's doing. With two key columns, a count of 2 leaves the command alone
        // and 4 enables it.
        if (flex->FrozenCols() > t_num_frez_cols)
            enableFreezeCommands({"f_cancel_frez_both", "FcancelFreazeColAndRows"}, true);
    });
}

void kelet::flex_cancel_frez_cols() {
    traced("flex_cancel_frez_cols", [&] {
        // The key columns the layout froze stay frozen.
        flex->setFrozenCols(t_num_frez_cols);
        // The command for both goes off as well, because at most the rows are still frozen.
        enableFreezeCommands({"f_cancel_frez_cols", "f_cancel_frez_both", "FCancelFreazeCol", "FcancelFreazeColAndRows"},
                             false);
    });
}

void kelet::flex_cancel_frez_rows() {
    traced("flex_cancel_frez_rows", [&] {
        flex->setFrozenRows(0);
        enableFreezeCommands({"f_cancel_frez_rows", "FcancelFreazeRows", "f_cancel_frez_both", "FcancelFreazeColAndRows"},
                             false);
    });
}

// --- Hiding --------------------------------------------------------------------------------

void kelet::hide_col() {
    traced("hide_col", [&] {
        enableFreezeCommands({"f_cancel_hide_cols"}, true);
        const int col = inputScreenState().g_mouse_col;
        flex->setColHidden(col, true);
        // The current cell may not stay in a column that is no longer shown, so the focus moves on
        // when that very column was hidden.
        if (flex->Col() == col)
            flex_focus_next_fld(QStringLiteral("ONEWAY"));
    });
}

void kelet::cancel_hide_cols() {
    traced("cancel_hide_cols", [&] {
        enableFreezeCommands({"f_cancel_hide_cols"}, false);
        // Columns the definition hides, and the row key's, stay hidden.
        for (int c = 1; c <= state.num_sadot && c < flex->Cols(); ++c)
            if (flex->ColHidden(c) && arr_sade[c - 1].sw_hidden != kYes)
                flex->setColHidden(c, false);
    });
}

void kelet::Initialize_flex_expose_cols() {
    traced("Initialize_flex_expose_cols", [&] {
        grid::FlexGrid* list = exposeList();
        // k is the list's row count, starting at 1 for its heading row. Hidden columns 2 and 5
        // land in rows 1 and 2 and leave three rows. The list is enlarged before each write, since
        // the row must exist first.
        int k = 1;
        for (int c = 1; c < flex->Cols(); ++c) {
            if (!flex->ColHidden(c))
                continue;
            ++k;
            list->setRows(k);
            list->setTextMatrix(k - 1, 2, QString::number(c));
            list->setTextMatrix(k - 1, 0, flex->TextMatrix(0, c));
            list->setCell(grid::cell::Alignment, k - 1, 0, grid::AlignRightCenter);
        }
    });
}

void kelet::update_hide_cols() {
    traced("update_hide_cols", [&] {
        grid::FlexGrid* list = exposeList();
        for (int r = 1; r < list->Rows(); ++r) {
            // A ticked cell may read either as -1 or as True in any letter case, so both are
            // accepted.
            const QString tick = list->TextMatrix(r, 1);
            if (tick == QLatin1String("-1") || tick.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
                const int col = int(vb::Val(list->TextMatrix(r, 2)));
                // A number outside the grid's present columns is skipped.
                if (col >= 0 && col < flex->Cols())
                    flex->setColHidden(col, false);
            }
        }
    });
}

// --- Locking -------------------------------------------------------------------------------

void kelet::locked_col() {
    traced("locked_col", [&] {
        const int col = inputScreenState().g_mouse_col;
        arr_sade[calc_col(QString::number(col)) - 1].sw_locked_col = kYes;
        const int32_t locked = colour("locked_col");
        // With the caption row alone the range would run from 1 to 0, so nothing is painted. The
        // caption keeps its colour.
        if (flex->Rows() > 1)
            flex->setCell(grid::cell::BackColor, 1, col, qint64(locked), flex->Rows() - 1, col);
        if (state.sw_show == QLatin1String("rahav"))
            kelet_widgets::setBackColor(kelet_widgets::formField(sadot, col), vb::colorFromNumber(qint64(locked)));
    });
}

void kelet::cancel_locked_col() {
    traced("cancel_locked_col", [&] {
        const int col = inputScreenState().g_mouse_col;
        const int16_t f = int16_t(calc_col(QString::number(col)) - 1);
        // The flag must be cleared before the repaint, which chooses the colour from it; otherwise
        // the column would be painted as locked again.
        arr_sade[f].sw_locked_col = kNo;
        flex_set_color_key_or_enabled(f);
        if (state.sw_show == QLatin1String("rahav"))
            set_color_key_or_enabled(arr_sade[col - 1], int16_t(col));
    });
}

void kelet::cancel_locked_cols() {
    traced("cancel_locked_cols", [&] {
        // The spare element past the last field is the row key column's.
        for (int c = 1; c < flex->Cols(); ++c)
            if (arr_sade.contains(c - 1) && arr_sade[c - 1].sw_locked_col == kYes)
                arr_sade[c - 1].sw_locked_col = kNo;
    });
}

} // namespace veltra
