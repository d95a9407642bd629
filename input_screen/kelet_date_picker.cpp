// Values given without typing: the date picker laid over the current date
// field or grid cell (what is picked goes into the field at once, Enter
// moves on as from the field, leaving hides it), and the check boxes of
// yes/no fields, whose click writes the yes or no letter and presses Enter.

#include "kelet.h"
#include "kelet_keys.h"

#include "VlpTextBox.h"

#include "control_place.h"
#include "field_types.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_modes.h"
#include "kelet_widget_colours.h"
#include "mdl_Maintenance_dates.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "session_state.h"
#include "vb/vb_clock.h"
#include "vb/vb_values.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QSignalBlocker>

namespace veltra {
namespace {

using kelet_keys::kEnter;

} // namespace

void kelet::set_cal(int16_t& field_index) {
    reported("set_cal", [&] {
        const QString& mode = state.sw_show;
        QString text;
        if (mode == QLatin1String("rahav")) {
            VlpTextBox* field = kelet_widgets::element(sadot, field_index);
            // Over the field, in the area that scrolls with it.
            if (cal_sadot->parentWidget() != field->parentWidget())
                cal_sadot->setParent(field->parentWidget());
            place::move(cal_sadot, place::left(field), place::top(field), place::width(field), place::height(field));
            text = vb::Trim(field->Text());
        } else if (mode == QLatin1String("zar")) {
            flex_set_object_on_sadot(cal_sadot, paging.currentRow(), -1);
        }
        // A text that reads as no date starts the picker on today, as an
        // empty field does.
        QDate date = text.isEmpty() ? QDate() : vb::dateFromDayFirst(text);
        if (!date.isValid())
            date = vb::Date();
        {
            // Opening shows the date; only what the user picks reaches the field.
            const QSignalBlocker quiet(cal_sadot);
            cal_sadot->setDate(date);
        }
        cal_sadot->setToolTip(dayFirstText(cal_sadot->date()));
        cal_sadot->show();
        cal_sadot->raise();
        cal_sadot->setFocus();
    });
}

void kelet::cal_sadot_Change() {
    reported("cal_sadot_Change", [&] { update_current_text_cell(dayFirstText(cal_sadot->date())); });
}

void kelet::cal_sadot_KeyPress(int&) {
    reported("cal_sadot_KeyPress", [&] { update_current_text_cell(dayFirstText(cal_sadot->date())); });
}

void kelet::cal_sadot_KeyUp(int KeyCode, int Shift) {
    reported("cal_sadot_KeyUp", [&] {
        if (KeyCode != kEnter)
            return;
        int16_t key = int16_t(KeyCode);
        int16_t shift = int16_t(Shift);
        const QString& mode = state.sw_show;
        if (gridMode(mode)) {
            QString value = dayFirstText(cal_sadot->date());
            bool fromConfirm = false;
            flex_key_down_or_edit(QStringLiteral("KeyUp"), key, shift, value, fromConfirm);
        } else if (formMode(mode)) {
            TipulKeyDown(paging.curr_col_sade, key, shift);
        }
    });
}

void kelet::cal_sadot_LostFocus() {
    reported("cal_sadot_LostFocus", [&] { cal_sadot->hide(); });
}

void kelet::cal_sadot_Validate(bool& Cancel) {
    reported("cal_sadot_Validate", [&] {
        const int16_t n = paging.curr_col_sade;
        if (!arr_sade.contains(n - 1) || !isDateFieldType(arr_sade[n - 1]))
            return;
        // A date half typed over the picker's sections is no date yet.
        if (!cal_sadot->hasAcceptableInput() || !cal_sadot->date().isValid()) {
            display_hodaa(QStringLiteral("illegal_date"));
            Cancel = true;
        }
    });
}

void kelet::chk_sadot_Click(int16_t index) {
    reported("chk_sadot_Click", [&] {
        if (sessionState().sw_wait_continue) {
            sound(QStringLiteral("LOCKED"));
            return;
        }
        del_hodaa();
        if (state.sw_opt_sadot_busy)
            return;
        QCheckBox* box = kelet_widgets::element(chk_sadot, index);
        const QVariant tag = box->property("Tag");
        int16_t f = int16_t(vb::Val(tag.toString()));
        // The letters of the interface: the field's own check reads them.
        const bool rtl = foundationState().sw_rtl;
        const QString letter = box->isChecked() ? (rtl ? QStringLiteral("כ") : QStringLiteral("y"))
                                                : (rtl ? QStringLiteral("ל") : QStringLiteral("n"));
        kelet_widgets::element(sadot, f)->setText(letter);
        flex_update_natun(f, letter, paging.currentRow());
        set_obj_color(QList<QWidget*>(chk_sadot.begin(), chk_sadot.end()), int(vb::Val(tag.toString())), index);
        // The field's Enter reads the current field: the box's field is it.
        idx_2_amuda_shura(f);
        int16_t key = kEnter;
        int16_t shift = 0;
        TipulKeyDown(f, key, shift);
    });
}

} // namespace veltra
