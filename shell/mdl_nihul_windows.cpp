#include "mdl_nihul_windows.h"

#include "VORIREV.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "form_dimensions.h"
#include "mdl_arr_window.h"
#include "mdl_system.h"
#include "mdl_Maintenance.h"
#include "tab_strip.h"
#include "window_registry_state.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace veltra {

int32_t get_tab_val(int key_code) {
    if (key_code >= 49 && key_code <= 57)
        return key_code - 48;
    if (key_code >= 65 && key_code <= 90)
        return key_code - 55;
    if (key_code >= 97 && key_code <= 105)
        return key_code - 96;
    return -1;
}

void focus_win(const QString& win_name, const QString& prog_name) {
    Q_UNUSED(prog_name);
    unloadForm(loadedForm(QStringLiteral("frm_animation")));
    const QString name = win_name.leftJustified(20, QLatin1Char(' '), true);
    VORIREV* main = VORIREV::loaded();
    for (const window_details& record : windowRegistryState().arr_window) {
        if (!arr_window_in_use(record) || record.name.leftJustified(20, QLatin1Char(' '), true) != name)
            continue;
        QWidget* form = form_of_arr_window(record);
        if (!form || !main)
            continue;
        if (auto* child = qobject_cast<QMdiSubWindow*>(formFrame(form)))
            main->mdi->setActiveSubWindow(child);
        form->activateWindow();
        mark_active_arr_window();
        return;
    }
}

void tipul_modaly_win(const QString& sw_modal, int16_t num) {
    Q_UNUSED(num);
    guarded(QStringLiteral("tipul_modaly_win--- mdl_nihul_windows"), [&] {
        VORIREV* main = VORIREV::loaded();
        if (!main)
            throw vb::VbError(vb::ObjectNotSet);
        const bool modal = sw_modal == QStringLiteral("כ");
        img_Toolbar_main_by_sw(modal ? QStringLiteral("ל") : QStringLiteral("כ"), QStringLiteral("t_exit"), QString());
        main->tab_win->setEnabled(!modal);
        main->Toolbar_main->Buttons(QStringLiteral("t_exit"))->setEnabled(!modal);
        windowRegistryState().sw_modaly_win = modal;
    });
}

} // namespace veltra
