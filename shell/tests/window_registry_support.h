#pragma once
// Shared by the tests of the window table, the modal and hidden windows and
// the tabs: input screens loaded and registered the way an input screen
// registers while it loads, and closed the way the host closes them.

#include "shell_test_support.h"

#include "loaded_forms.h"
#include "mdl_arr_window.h"

#include <QCoreApplication>
#include <QMdiSubWindow>

namespace veltra::testing {

class WindowRegistryTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        main->show();
    }

    // Loads an input screen for the window and registers it; the screen
    // keeps the number it was given.
    // A window of the menu unless a report program is named.
    kelet* openWindow(const QString& name, const QString& modal = QStringLiteral(" "),
                      const QString& program = QString()) {
        auto* screen = new kelet;
        window_details record = blankRecord(0, name);
        record.prog_name = program.leftJustified(20);
        record.sw_modal = modal;
        screen->win_num = ins_arr_window(record);
        screen->WindowCaptionFrom4gl = name;
        // The names the screen's load takes from its registry record.
        screen->state.win_name = record.name;
        screen->state.prog_name = record.prog_name;
        if (screen->win_num != 0)
            main->showChildForm(screen);
        return screen;
    }

    // Closes a window as the host's CLOSE_WIN does: found by its name.
    void closeWindow(const QString& name) {
        const int16_t sys_num = get_index_arr_window(name);
        int16_t num = 0;
        get_first_sys_idx_win_visible(name, num);
        QString w = name;
        sessionState().sw_close_by_host = true;
        close_window(sys_num, num, w);
        sessionState().sw_close_by_host = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static const window_details& at(int position) { return windowRegistryState().arr_window[position]; }

    // Activates a registered screen as the user's click does.
    void activate(kelet* screen) {
        main->mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
        screen->Form_Activate();
    }
};

} // namespace veltra::testing
