// When the main window's commands follow the active screen: a full rebuild
// for a screen other than the one designed last, only the more-rows command
// for the same one, nothing while the host is still opening the window, and
// the report tab strip (not the window tab) for a report program's screen.

#include "kelet_test_support.h"

#include "frm_print_menu.h"
#include "mdl_screen_event.h"
#include "tab_strip.h"
#include "window_registry_state.h"

#include <QAction>

namespace veltra::testing {
namespace {

class ScreenCommandState : public ShellTest {
protected:
    kelet* screen = nullptr;

    void open(const window_details& record, const QString& mode = QStringLiteral("zar")) {
        main->show();
        main->SetToolBarMain(true, false);
        screen = openScreen(record, mode);
        WindowRegistryState& registry = windowRegistryState();
        registry.arr_tabs.resize(3);
        registry.arr_tabs[1].win_name = QStringLiteral("menu").leftJustified(20);
        registry.arr_tabs[2].win_name = record.name.leftJustified(20);
        registry.g_num_tabs = 2;
        if (main->tab_win->count() == 0) {
            main->tab_win->addTab(QStringLiteral("t_win_1"), QStringLiteral("menu"), 0);
            main->tab_win->addTab(QStringLiteral("t_win_2"), QStringLiteral("orders"), 1);
        }
        main->tab_win->setValue(0);
        shellState().g_toolbar_win_name.clear();
    }
    // The record-governed commands, each off from here on, so that a rebuild
    // shows by switching them on again.
    void switchRecordCommandsOff() {
        for (const char* name : {"f_new", "f_del", "f_update", "f_sort", "f_copy_line", "t_sql_st"})
            screen_event(QStringLiteral("enabled"), main->commands().command(QString::fromLatin1(name)), false);
    }
};

TEST_F(ScreenCommandState, ActivationRebuildsWhatTheScreenAndTheHostCallFor) {
    const struct Case {
        const char* what;
        bool openPending, focusPending;
        bool programName;
        const char* mode;
        bool sameScreenAgain;
        bool newOn;        // f_new rebuilt (on) after the activation
        bool moreRowsOn;   // t_sql_st
        int tab;           // the window tab selected
        const char* designedAfter;
    } cases[] = {
        {"a window opening pending, no focus pending", true, false, false, "zar", false, false, false, 0, ""},
        {"opening and focusing pending", true, true, false, "zar", false, true, true, 1, "orders"},
        {"nothing pending", false, false, false, "zar", false, true, true, 1, "orders"},
        {"a report program's screen", true, false, true, "zar", false, true, true, 0, "orders"},
        {"the same screen again", false, false, false, "zar", true, false, true, 1, "orders"},
        {"criteria", false, false, false, "criteria", false, false, true, 1, "OTHER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window_details record = yesRecord(1, QStringLiteral("orders"));
        if (c.programName)
            record.prog_name = QStringLiteral("stk_report").leftJustified(20);
        open(record, QString::fromLatin1(c.mode));
        screen->paging.show_request_state = 2;
        if (c.sameScreenAgain)
            screen->Update_ToolBar();
        else if (QString::fromLatin1(c.mode) == QLatin1String("criteria"))
            shellState().g_toolbar_win_name = QStringLiteral("OTHER");
        switchRecordCommandsOff();
        WindowRegistryState& registry = windowRegistryState();
        registry.sw_open_win_pending = c.openPending;
        registry.sw_focus_win_pending = c.focusPending;

        screen->Update_ToolBar();

        EXPECT_EQ(state("f_new").enabled, c.newOn);
        EXPECT_EQ(state("t_sql_st").enabled, c.moreRowsOn);
        EXPECT_EQ(main->tab_win->Value(), c.tab);
        EXPECT_EQ(vb::Trim(shellState().g_toolbar_win_name), QString::fromLatin1(c.designedAfter));
        if (c.programName)
            EXPECT_EQ(frm_print_menu::get().current_tab_win(), QStringLiteral("orders").leftJustified(20));
        if (QString::fromLatin1(c.mode) == QLatin1String("criteria"))
            EXPECT_TRUE(state("t_original_screen").visible);
        registry.sw_open_win_pending = registry.sw_focus_win_pending = false;
        unloadForm(screen);
        QCoreApplication::processEvents();
    }
}

TEST_F(ScreenCommandState, TheWindowsSwitchesAndTheViewDecideTheCommands) {
    // All "ל": every switch-governed command off; more rows only by the
    // screen's query.
    window_details none = blankRecord(1, QStringLiteral("orders"));
    for (QString* letter : {&none.sw_kod_peula, &none.sw_new_rec, &none.del_rec, &none.sw_copy_rec,
                            &none.sw_insert_rec, &none.sw_copy_fld, &none.sw_show, &none.sw_idkun, &none.sw_order,
                            &none.sw_update, &none.sw_ishur, &none.sw_undo_row, &none.sw_tofes, &none.sw_sgira})
        *letter = QStringLiteral("ל");
    open(none);
    screen->paging.show_request_state = 1;
    screen->Update_ToolBar();
    for (const char* name : {"f_new", "t_new", "f_del", "t_del", "f_update", "t_update", "f_sort", "t_ascend",
                             "f_copy_line", "f_insert_record", "f_copy_field", "f_undo_row", "f_kod_peula",
                             "f_tofes", "f_sgira", "f_ishur", "f_criteria"})
        EXPECT_FALSE(state(name).enabled) << name;
    EXPECT_FALSE(state("t_sql_st").enabled) << "no query of the host yet";
    screen->paging.show_request_state = 2;
    screen->Update_ToolBar();
    EXPECT_TRUE(state("t_sql_st").enabled);
    unloadForm(screen);
    QCoreApplication::processEvents();

    // Form view with sorting allowed: sorting off all the same.
    open(yesRecord(1, QStringLiteral("orders")), QStringLiteral("rahav"));
    screen->Update_ToolBar();
    EXPECT_TRUE(state("f_new").enabled);
    for (const char* name : {"f_sort", "t_ascend", "t_descend"})
        EXPECT_FALSE(state(name).enabled) << name;
    EXPECT_EQ(state("t_window").picture, QStringLiteral("t_zar"));
}

} // namespace
} // namespace veltra::testing
