// What the main window's field commands ask of the screen: a document's or
// folder's path attached to the current field, the current field's text as
// the number to dial, and the focus back on a form field after the fonts
// changed.

#include "kelet.h"

#include "VlpTextBox.h"
#include "control_text.h"
#include "field_types.h"
#include "kelet_fault.h"
#include "mdl_Maintenance_text_order.h"

#include "grid/flex_grid.h"
#include "vb/vb_values.h"

namespace veltra {

void kelet::shaich_file(QString& w_path) {
    reported("shaich_file", [&] {
        const QString mode = state.sw_show;
        QString name;
        if (mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN")) {
            const int16_t field = paging.curr_col_sade;
            edit_sadot(w_path, field);
            if (field >= 1 && field - 1 <= arr_sade.upperBound())
                name = arr_sade[field - 1].name;
        } else if (mode == QLatin1String("zar") || mode == QLatin1String("criteria")) {
            const int row = flex->Row();
            const int col = flex->Col();
            flex_edit_sadot(w_path, row, col);
            if (col >= 1 && col - 1 <= arr_sade.upperBound()) {
                const sade_details& record = arr_sade[col - 1];
                // The grid shows Hebrew text in visual order.
                if (isHebrewTextFieldType(record))
                    flex->setTextMatrix(row, col, vb::StrReverse(FixTeur_kelet(flex->TextMatrix(row, col), true)));
                name = record.name;
            }
        }
        press_key(name, QString(), QStringLiteral("ENTER"));
    });
}

QString kelet::get_phon_number() {
    QString number;
    reported("get_phon_number", [&] {
        if (state.sw_show == QLatin1String("zar"))
            number = flex->TextMatrix(flex->Row(), flex->Col());
        else if (state.sw_show == QLatin1String("rahav") && vb::Trim(GetActiveControlName()) != QString())
            number = controlText(ActiveControl());
    });
    return number;
}

} // namespace veltra
