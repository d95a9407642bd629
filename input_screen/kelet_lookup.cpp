// A field's lookup and set-up: the screen checks that the field has them,
// collects the record header (and, for a set-up, the field's text for the
// program the host starts) and asks the host, which answers with its own
// windows. Also the on-screen keyboard's way in and out of the current field.

#include "kelet.h"

#include "BufferModule.h"
#include "VORIREV.h"
#include "control_text.h"
#include "frm_iturit_auto.h"
#include "kelet_fault.h"
#include "kelet_letters.h"
#include "kelet_widget_colours.h"
#include "mdl_Maintenance_values.h"
#include "mdl_system.h"
#include "session_state.h"

#include "VlpTextBox.h"

#include "grid/flex_grid.h"
#include "vb/vb_values.h"

namespace veltra {

void kelet::Iturit(const QString& op, int16_t sade) {
    reported("iturit", [&] {
        QString key(8, QLatin1Char(' '));
        QString mode = vb::Fixed(state.sw_show, 10);
        const int16_t field = sade < 0 ? int16_t(get_idx_arr_sade().toInt()) : sade;
        const sade_details& record = arr_sade[field - 1];
        if (record.iturit != kelet_letters::kYes) {
            display_hodaa(op == QLatin1String("FIND") ? QStringLiteral("no_iturit") : op);
            return;
        }
        get_details_to_send(key, mode);
        key = vb::Fixed(key, 8);
        mode = vb::Fixed(mode, 10);
        if (op == QLatin1String("HAKAMA") && GetActiveControlName() != QLatin1String(" ")) {
            // The program the host starts for the set-up takes the text as
            // its key list.
            QString text = state.sw_show == QLatin1String("rahav") && sade != -1
                               ? kelet_widgets::element(sadot, field)->Text()
                               : controlText(ActiveControl());
            sessionState().g_key_list_parms = get_reverse_str(text, record.type);
        }
        StartRecoredBuffer(true);
        send_record(op, record.name, QString::number(field), QString(), full_header(key, mode));
    });
}

bool kelet::has_iturit(bool show_message) {
    bool has = false;
    reported("has_iturit", [&] {
        has = arr_sade[get_idx_arr_sade().toInt() - 1].iturit == kelet_letters::kYes;
        if (!has && show_message)
            display_hodaa(QStringLiteral("no_iturit_hakama"));
    });
    return has;
}

void kelet::iturit_auto() {
    reported("iturit_auto", [&] {
        QString text;
        if (state.sw_show == QLatin1String("zar"))
            text = flex->TextMatrix(flex->Row(), flex->Col());
        else if (state.sw_show == QLatin1String("rahav") && GetActiveControlName() != QLatin1String(" "))
            text = controlText(ActiveControl());
        auto* window = qobject_cast<frm_iturit_auto*>(loadedForm(QStringLiteral("frm_iturit_auto")));
        if (!window)
            window = new frm_iturit_auto;
        if (Iturit_win* keyboard = window->Iturit_win1())
            keyboard->setText(text);
        show_frm_keep_stop_process(window, false, true, VORIREV::loaded(), false);
    });
}

void kelet::after_iturit_win(const QVariant& w_text) {
    reported("after_iturit_win", [&] {
        const QString text = w_text.toString();
        QString name;
        if (state.sw_show == QLatin1String("rahav")) {
            if (GetActiveControlName() != QLatin1String(" "))
                setControlText(ActiveControl(), text);
            name = arr_sade[paging.curr_col_sade - 1].name;
        } else if (state.sw_show == QLatin1String("zar")) {
            flex->setTextMatrix(flex->Row(), flex->Col(), text);
            name = arr_sade[flex->Col() - 1].name;
        }
        press_key(name, QString(), QStringLiteral("ENTER"));
    });
}

} // namespace veltra
