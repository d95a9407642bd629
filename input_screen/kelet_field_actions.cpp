// The actions the screen's handlers ask of one field: "set_focus",
// "visible", "enabled" and "locked" on a form field control, "set_focus" on
// a grid cell. A requested grid focus meets the deferred focus here: a cell
// not yet current is selected and its row or column change runs the focus
// engine; a cell already current runs the engine at once.

#include "kelet.h"

#include "VlpTextBox.h"

#include "BufferModule.h"
#include "LanguageModule.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "mdl_screen_event.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

#include <QLineEdit>

namespace veltra {

void kelet::curr_screen_event(const QString& op, QWidget* control, int16_t idx_name, bool status,
                              const QString& came_from) {
    Q_UNUSED(came_from);
    reported("curr_screen_event", [&] {
        if (op == QLatin1String("set_focus")) {
            state.sw_host_set_focus = true;
            VlpTextBox* field = idx_name >= 0 && idx_name < sadot.size() ? sadot[idx_name] : nullptr;
            if (!field)
                throw vb::VbError(vb::ControlNotFound);
            if (field->isVisible())
                field->setFocus();
            else
                field->update();
            SetBufferFocusPlace(QStringLiteral("sadot"), idx_name);
            txt_curr_text->setText(field_masked(idx_name) ? QString() : field->Text());
            tipul_setfocus(idx_name, 0, 0, 0, QStringLiteral("curr_screen_event"));
            return;
        }
        // A control not loaded (the form layout asks for "no control" while
        // it lays out) takes no action.
        if (!control)
            return;
        if (op == QLatin1String("visible")) {
            control->setVisible(status);
        } else if (op == QLatin1String("enabled")) {
            control->setEnabled(status);
        } else if (op == QLatin1String("locked")) {
            // While the host holds the row locked the controls keep their lock.
            if (state.sw_locked_row)
                return;
            if (auto* field = qobject_cast<VlpTextBox*>(control))
                field->setLocked(status);
            else if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->setReadOnly(status);
            else
                control->setProperty("Locked", status);
        }
    });
}

void kelet::flex_curr_screen_event(const QString& op, int w_row, int w_col, const QString& came_from) {
    Q_UNUSED(came_from);
    if (op != QLatin1String("set_focus"))
        return;
    QWidget* stop = nullptr;
    reported("flex_curr_screen_event", [&] {
        int16_t wc = int16_t(w_col);
        const int c = calc_col(wc);
        if (QWidget* window = loadedForm(QStringLiteral("frm_stop_procees")); window && window->isVisible()) {
            stop = window;
            stop->hide();
        }
        const QString active = GetActiveControlName();
        if (active != QLatin1String("flex") && active != QLatin1String("txt_mask_zar"))
            flex->setFocus();
        const QString& mode = state.sw_show;
        const bool criteria = mode == QLatin1String("criteria");
        state.sw_deferred_focus = !criteria;
        state.sw_host_set_focus = true;
        if (flex->Row() >= 0 && flex->Col() >= 0)
            txt_curr_text->setText(shown_cell_text(flex->Row(), flex->Col()));
        const bool current = (flex->Row() == w_row && flex->Col() == c) ||
                             (paging.first_row == w_row && paging.curr_col_sade == c);
        if (!criteria && w_row > 0 && c > 0 && current) {
            if (w_row < flex->Rows())
                flex->Select(w_row, c);
            if (arr_sade.contains(w_col - 1)) {
                const QString type = arr_sade[w_col - 1].type;
                enabled_f_open_mizkar(type);
                pressAltShift(int32_t(vb::Val(type)));
            }
            tipul_setfocus(-1, flex->Row(), flex->Row(), int16_t(flex->Col()), QStringLiteral("flex_BeforeRowColChange"));
        } else if (w_row < flex->Rows()) {
            flex->Select(w_row, c);
        }
    });
    if (stop)
        stop->show();
}

} // namespace veltra
