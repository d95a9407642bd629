// The one way a value reaches a cell of the screen's grid, whoever sends it
// (the host's rows and field displays, defaults, keys, copies): the cell's
// text and everything that follows a cell's value.

#include "kelet.h"

#include "event_guard.h"
#include "field_types.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_grid_layout.h"
#include "mdl_flex.h"
#include "mdl_system.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QRadioButton>

namespace veltra {

void kelet::flex_update_natun(const QVariant& field, const QString& value, int row) {
    guarded(QStringLiteral("flex_update_natun"),
            [&] { update_cell(calc_col(field.toString()), value, row, false, &field); }, false);
    // A rejected or failed write leaves the clicks of the option buttons and
    // check boxes working.
    state.sw_cell_update = false;
}

void kelet::flex_update_natun_in_column(int c, const QString& value, int row, bool key_columns_only) {
    guarded(QStringLiteral("flex_update_natun"), [&] { update_cell(c, value, row, key_columns_only, nullptr); },
            false);
    state.sw_cell_update = false;
}

void kelet::update_cell(int c, const QString& value, int row, bool key_columns_only, const QVariant* field) {
    if (isCurrentCell(row, c))
        rows.cell_text_at_entry = value;
    const QString type = arr_sade[kelet_grid::fieldOfColumn(c) - 1].type;
    const bool rtl = foundationState().sw_rtl;
    const QString yes = rtl ? QStringLiteral("כ") : QStringLiteral("y");
    const QString no = rtl ? QStringLiteral("ל") : QStringLiteral("n");

    if (type != QLatin1String("502") && type != QLatin1String("504")) {
        state.sw_cell_update = true;
        if (row < 0 || row >= flex->Rows() || c < 0 || c >= flex->Cols()) {
            write_err_doc_line(0, QStringLiteral("kelet:flex_update_natun,  w_col=") +
                                      (field ? field->toString() : QString::number(c)) +
                                      QStringLiteral(", w_c = ") + QString::number(c) +
                                      QStringLiteral(", w_data = ") +
                                      (isFieldType(type, {503}) ? QString(value.size(), QLatin1Char(' ')) : value) +
                                      QStringLiteral(", w_row = ") +
                                      QString::number(row));
            state.sw_cell_update = false;
            return;
        }
        if (isCurrentCell(row, c)) {
            // An open cell editor shows the new value too.
            flex->setEditText(value);
            flex->setText(value);
        }
        flex->setTextMatrix(row, c, value);
        // The editing look colours a value that is not blank (a link
        // blue, a number by its sign); a blank one takes its colour here.
        flex_edit_sadot(value, row, c);
        if (vb::Trim(value).isEmpty())
            set_color_num_neg_zar(row, c, value);
        if (type == QLatin1String("501") && opt_sadot.size() - 1 > row && opt_sadot[row])
            opt_sadot[row]->setChecked(value == yes);
        state.sw_cell_update = false;
    } else if (value == QStringLiteral("כ") || value == QLatin1String("y")) {
        flex->setTextMatrix(row, c, yes);
    } else if (value == QStringLiteral("ס")) {
        flex->setTextMatrix(row, c, yes);
        flex->setCellBackColor(row, c, vb::colorFromNumber(colour("special_chk")));
    } else if (value == QStringLiteral("ל") || value == QLatin1String("n")) {
        flex->setTextMatrix(row, c, no);
    } else if (value.isEmpty() && type == QLatin1String("504")) {
        flex->setTextMatrix(row, c, QString());
    }
    if (!key_columns_only || c <= t_num_frez_cols)
        flex_save_key_at_zero_col(flex, row);
}

} // namespace veltra
