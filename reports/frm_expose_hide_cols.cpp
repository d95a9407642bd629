/*
 * Shows a table of tick boxes and leaves the work on the columns to the active kelet, which fills
 * the table while the window is being constructed and applies the ticks on OK. Cancel closes the
 * window without calling it.
 */
#include "frm_expose_hide_cols.h"

#include "event_guard.h"
#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "twips_place.h"

#include <QPushButton>

namespace veltra {

frm_expose_hide_cols::frm_expose_hide_cols(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_expose_hide_cols"));
    setWindowTitle(QStringLiteral("ביטול הסתרת עמודות"));
    setLayoutDirection(Qt::RightToLeft);
    // Registered before the table is filled, so the window already counts as loaded when the
    // active kelet does its part.
    loadedForms().load(this);
    flex_expose_cols = new grid::FlexGrid(this);
    flex_expose_cols->setObjectName(QStringLiteral("flex_expose_cols"));
    cmd_ok = new QPushButton(QStringLiteral("אישור"), this);
    cmd_cancel = new QPushButton(QStringLiteral("ביטול"), this);
    // The table over the two buttons, OK on the right.
    placeTwips(flex_expose_cols, 60, 60, 3315, 3480);
    placeTwips(cmd_ok, 1860, 3660, 1215, 420);
    placeTwips(cmd_cancel, 360, 3660, 1215, 420);
    connect(cmd_ok, &QPushButton::clicked, this, &frm_expose_hide_cols::cmd_ok_Click);
    connect(cmd_cancel, &QPushButton::clicked, this, &frm_expose_hide_cols::cmd_cancel_Click);
    connect(flex_expose_cols, &grid::FlexGrid::EnterCell, this, &frm_expose_hide_cols::flex_expose_cols_EnterCell);
    resize(twips::toPixels(kClientWidth), twips::toPixels(kClientHeight));

    guarded(QStringLiteral("Form_Load---frm_expose_hide_cols"), [this] {
        grid::FlexGrid& list = *flex_expose_cols;
        list.setCols(3);
        list.setRows(1);
        list.setFixedRows(1);
        list.setFixedCols(0);
        list.setColHidden(2, true);
        list.setTextMatrix(0, 0, QStringLiteral("עמודה"));
        list.setTextMatrix(0, 1, QStringLiteral("בטל הסתרה"));
        list.setCell(grid::cell::Alignment, 0, 0, int(grid::AlignCenterCenter), 0, 1);
        // The caption column gets what the tick column leaves, less 100 twips: with 3315 in all
        // and a tick column of 1000 that is 2215. It never goes below 0.
        list.setColWidth(0, std::max(0, twipsOf(&list, "Width") - list.ColWidth(1) - 100));
        list.setColDataType(1, grid::DataTypeBoolean);
        // Comes last because the filling relies on the columns, the heading row and the tick type
        // set above.
        kelet::active().Initialize_flex_expose_cols();
    });
}

frm_expose_hide_cols::~frm_expose_hide_cols() { loadedForms().unload(this); }

// Only the tick boxes can be changed.
void frm_expose_hide_cols::flex_expose_cols_EnterCell() {
    guarded(QStringLiteral("flex_expose_cols_EnterCell"), [this] {
        grid::FlexGrid& list = *flex_expose_cols;
        // Goes by the column's data type, not its number, so a further Boolean column would be
        // editable too.
        list.setEditable(list.ColDataType(list.Col()) == grid::DataTypeBoolean ? grid::EditKeyboardMouse
                                                                               : grid::EditNone);
    });
}

void frm_expose_hide_cols::cmd_ok_Click() {
    guarded(QStringLiteral("cmd_ok_Click"), [this] {
        // The ticks are applied while the window is still open. If this throws, close() is
        // skipped.
        kelet::active().update_hide_cols();
        close();
    });
}

void frm_expose_hide_cols::cmd_cancel_Click() {
    guarded(QStringLiteral("cmd_cancel_Click"), [this] { close(); });
}

} // namespace veltra
