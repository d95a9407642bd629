// Whether a field may take entry now: the entry test by the field's letters
// and the screen's mode, the grid's hidden columns in criteria entry, the
// key of an existing record, and the host's lock of the current row on the
// form's fields.

#include "kelet.h"
#include "kelet_column_lock.h"
#include "kelet_letters.h"
#include "kelet_widget_colours.h"

#include "VlpTextBox.h"

#include "event_guard.h"
#include "grid/flex_grid.h"
#include "kelet_grid_layout.h"
#include "vb/vb_values.h"

#include <QLineEdit>

namespace veltra {
namespace {

using namespace kelet_letters;

} // namespace

bool kelet::field_closed(int index) const {
    // Where there is no field, no entry.
    if (!arr_sade.contains(index))
        return true;
    const sade_details& r = arr_sade[index];
    const QString& mode = state.sw_show;
    if (mode == QLatin1String("criteria"))
        return vb::Trim(r.tavla).isEmpty();
    const bool update = mode == QLatin1String("IDKUN");
    return closed_by_letters(r) || (update && r.key == kYes) || (update && r.idkun_fld == QStringLiteral("ל"));
}

bool kelet::sw_allow_edit(const QVariant& w_index) const {
    bool allowed = false;
    guarded(QStringLiteral("sw_allow_edit"), [&] {
        bool numeric = false;
        const int i = w_index.toInt(&numeric);
        if (!numeric || i < 0 || i > arr_sade.upperBound() || field_closed(i))
            return;
        const int col = kelet_grid::fieldColumn(i + 1);
        const bool hiddenColumn = col < flex->Cols() && flex->ColHidden(col);
        allowed = !(state.sw_show == QLatin1String("criteria") && hiddenColumn && arr_sade[i].sw_hidden == kYes);
    }, false);
    return allowed;
}

bool kelet::locked_sadot_key() {
    bool locked = false;
    guarded(QStringLiteral("locked_sadot_key"), [&] {
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("IDKUN") || mode == QLatin1String("criteria"))
            return;
        if (state.sw_new_row) {
            locked = state.sw_locked_row;
            return;
        }
        const int f = get_idx_arr_sade().toInt() - 1;
        QString value;
        bool same = false;
        if (mode == QLatin1String("rahav")) {
            if (f + 1 < 0 || f + 1 >= sadot.size() || !sadot[f + 1])
                throw vb::VbError(vb::ControlNotFound);
            value = vb::Trim(sadot[f + 1]->Text());
            same = value == flex->TextMatrix(paging.currentRow(), kelet_grid::fieldColumn(f + 1));
        } else if (mode == QLatin1String("zar")) {
            value = flex->Text();
            same = true;
        }
        locked = arr_sade[f].key == kYes && !value.isEmpty() && same;
    }, false);
    return locked;
}

void kelet::locked_sade(int n) {
    guarded(QStringLiteral("locked_sade"), [&] {
        if (n < 0 || n >= sadot.size() || !sadot[n])
            throw vb::VbError(vb::ControlNotFound);
        // A field that gets the focus in a column the user locked takes no
        // typing from the first key on (Delete and Backspace give no key
        // press).
        sadot[n]->setLocked(state.sw_locked_row || column_locked_by_user(arr_sade, n - 1));
        setSadotPictureProperty(int16_t(n), !state.sw_locked_row);
    }, false);
}

void kelet::lock_form_field_for_key(int16_t n) {
    const bool keyOfRecord = locked_sadot_key();
    kelet_widgets::element(sadot, n)->setLocked(keyOfRecord || column_locked_by_user(arr_sade, n - 1));
    setSadotPictureProperty(n, !keyOfRecord);
}

} // namespace veltra
