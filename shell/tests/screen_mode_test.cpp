/*
 * Checks which commands are visible and enabled in each display mode of an input screen: criteria
 * entry, rows view, form view and bulk update. A test builds a window record of permission
 * letters, opens a screen for it, sets the screen's mode and calls the function that applies that
 * mode's command set, then reads the results back by command name. These functions change the
 * commands from whatever state they were in, and some leave part of it alone, so the starting
 * state and the order of calls matter.
 */
#include "shell_test_support.h"

#include "mdl_screen_event.h"
#include "navigation.h"
#include "tab_strip.h"
#include "vb/vb_values.h"

namespace veltra::testing {
namespace {

class ScreenModeTest : public ShellTest {
protected:
    // A window allowing everything but criteria entry, for bulk update only.
    window_details bulkUpdateWindow() {
        window_details r = yesRecord(1, QStringLiteral("orders"));
        // The letter for no, against the yes that yesRecord() writes everywhere. The two letters
        // after it repeat what yesRecord() already gives.
        r.sw_show = QStringLiteral("ל");
        r.sw_idkun = QStringLiteral("כ");
        r.sw_hadpasa = QStringLiteral("כ");
        return r;
    }

    // The screen enters criteria entry from its regular set.
    kelet* enterCriteria(const window_details& record) {
        kelet* screen = openScreen(record);
        main->SetToolBarMain(true, false);
        // Runs while the mode is still the "zar" that openScreen() gave, so the commands are first
        // laid out for rows view. Changing the mode before this call would lose the regular set
        // that criteria entry is meant to start from.
        screen->design_curr_win();
        screen->state.sw_show = QStringLiteral("criteria");
        enable_more_rows_4gl(int16_t(vb::False));
        disp_comm_bot_criteria(record.num);
        return screen;
    }
};

TEST_F(ScreenModeTest, CriteriaEntryOffersShowAndTheWaysOnwardOnly) {
    // enterCriteria() passes False to enable_more_rows_4gl() just before it applies the criteria
    // set, so t_sql_st being enabled below is the work of the criteria set.
    enterCriteria(bulkUpdateWindow());

    // The show command, the way back and bulk update from the condition.
    for (const char* name : {"t_sql_st", "t_original_screen", "t_idkun_orech"}) {
        EXPECT_TRUE(state(name).visible) << name;
        EXPECT_TRUE(state(name).enabled) << name;
    }
    for (const char* name : {"f_sql_st", "f_original_screen", "f_idkun_orech", "f_design", "f_auto_size_cols",
                             "f_instrument", "f_file", "f_help", "f_edit"})
        EXPECT_TRUE(state(name).enabled) << name;

    // Every permission-driven command is off.
    for (const char* name :
         {"f_undo_row", "t_undo_row", "f_kod_peula", "t_kod_peula", "f_tofes", "t_tofes", "f_sgira", "t_sgira",
          "f_new", "t_new", "f_copy_field", "t_copy_field", "f_del", "t_del", "f_copy_line", "t_copy_prev_line",
          "f_insert_record", "t_insert_record", "f_sort", "t_ascend", "t_descend", "f_update", "t_update", "f_ishur",
          "t_ishur", "f_ishur_win", "f_del_win", "f_hataka", "t_hataka", "f_criteria", "f_more_rows", "t_criteria",
          "f_print_flex", "f_zar_rahav", "t_window", "f_window", "f_open_menu", "f_sheilta", "f_data", "f_doch",
          "f_style", "f_addCurEnter2Fav"})
        EXPECT_FALSE(state(name).enabled) << name;
    // These are hidden, not merely disabled; a command such as t_update above is checked only for
    // being off.
    for (const char* name : {"t_criteria", "f_doch", "t_print_doch", "t_direct_bizua", "t_bizua", "t_signPdf",
                             "t_email_doch", "F_chkFastFind", "t_after_idkun_orech"})
        EXPECT_FALSE(state(name).visible) << name;

    // The view button is off with its disabled look but keeps offering rows
    // view.
    EXPECT_EQ(state("t_window").picture, QStringLiteral("dis_t_window"));
    EXPECT_EQ(button("t_window")->ToolTipText(), QStringLiteral("מבט שורות"));
    EXPECT_EQ(item("f_zar_rahav")->text(), QStringLiteral("מבט שורות"));
    // enterCriteria() had shown the toolbar through SetToolBarMain(). The test of the all-off set
    // makes no such call, and there the toolbar stays hidden.
    EXPECT_FALSE(main->Toolbar_main->isHidden()) << "a shown toolbar is shown again";
}

TEST_F(ScreenModeTest, CriteriaEntryTheHostSwitchedToOffersNoBulkUpdate) {
    // Set before enterCriteria(), because the flag has to be there when the criteria set is
    // applied. The record still permits bulk update, so it is the flag that takes the command
    // away.
    shellState().sw_back_to_original_screen = true;
    enterCriteria(bulkUpdateWindow());
    EXPECT_FALSE(state("t_idkun_orech").visible);
    EXPECT_FALSE(state("f_idkun_orech").enabled);
    EXPECT_TRUE(state("t_original_screen").visible);
}

TEST_F(ScreenModeTest, AllOffSetLeavesAHiddenToolbarHidden) {
    openScreen(yesRecord(1));
    // Any mode name but "criteria" would suit here: the commands go off as they do there, but the
    // print commands stay visible.
    clear_Toolbar_main(QStringLiteral("other"));
    EXPECT_TRUE(main->Toolbar_main->isHidden());
    EXPECT_FALSE(state("t_update").enabled);
    EXPECT_TRUE(state("f_doch").visible) << "only criteria entry hides the print commands";
}

TEST_F(ScreenModeTest, RowsViewSetForCriteriaLeavesTheViewButtonAlone) {
    window_details record = yesRecord(1);
    record.sw_order = QStringLiteral("כ");
    openScreen(record);
    // The picture and the text are planted as markers: if the criteria call wrote to the button,
    // "before" would be gone.
    button("t_window")->setImage(QStringLiteral("t_zar"));
    button("t_window")->setToolTipText(QStringLiteral("before"));
    // Grid printing and column sizing are switched off first, so finding them enabled below shows
    // that the call turned them on.
    enabled_print_flex(false);
    item("f_auto_size_cols")->setEnabled(false);

    disp_comm_bot_zar(1, QStringLiteral("criteria"));
    EXPECT_TRUE(state("t_ascend").enabled);
    EXPECT_TRUE(state("f_print_flex").enabled);
    EXPECT_TRUE(state("f_auto_size_cols").enabled);
    EXPECT_EQ(state("t_window").picture, QStringLiteral("t_zar"));
    EXPECT_EQ(button("t_window")->ToolTipText(), QStringLiteral("before"));

    // Only this mode writes to the view button, which shows the view it leads to: in rows view it
    // gets t_rahav and the form view's caption.
    disp_comm_bot_zar(1, QStringLiteral("zar"));
    EXPECT_EQ(state("t_window").picture, QStringLiteral("t_rahav"));
    EXPECT_EQ(button("t_window")->ToolTipText(), QStringLiteral("מבט טופס"));
}

TEST_F(ScreenModeTest, FormViewSetOffersRowsView) {
    window_details record = yesRecord(1);
    // The one permission refused. It has to reach both the toolbar's t_new and the screen's own
    // navigation bar.
    record.sw_new_rec = QStringLiteral("ל");
    kelet* screen = openScreen(record, QStringLiteral("rahav"));
    disp_comm_bot_rahav();
    EXPECT_FALSE(state("t_new").enabled) << "the screen's navigation commands follow the window";
    EXPECT_FALSE(screen->navigation->EnableNewRec());
    // Off although the record permits sorting: the form view, not the permission, decides here.
    EXPECT_FALSE(state("t_ascend").enabled);
    EXPECT_FALSE(state("f_print_flex").enabled);
    EXPECT_FALSE(state("f_auto_size_cols").enabled);
    EXPECT_EQ(state("t_window").picture, QStringLiteral("t_zar"));
    EXPECT_EQ(item("f_zar_rahav")->text(), QStringLiteral("מבט שורות"));
}

TEST_F(ScreenModeTest, MoreRowsFollowsTheOpenShowOnly) {
    kelet* screen = openScreen(yesRecord(1));
    screen->t_num_rec_to_show = QStringLiteral("10");
    enable_more_rows_4gl(int16_t(vb::True));
    ASSERT_TRUE(state("t_sql_st").enabled);

    // Visual Basic's True is -1, so 1 is not True and the call has no effect.
    enable_more_rows_4gl(1);
    EXPECT_TRUE(state("t_sql_st").enabled) << "neither True nor False changes nothing";
    // This variant has its own coding: 1 switches the command off and 2 switches it on.
    sw_enable_more_rows_4gl(1);
    EXPECT_FALSE(state("t_sql_st").enabled);
    sw_enable_more_rows_4gl(2);
    EXPECT_TRUE(state("t_sql_st").enabled);
    // The picture follows the "10" put in t_num_rec_to_show at the start.
    EXPECT_EQ(state("t_sql_st").picture, QStringLiteral("t_sql_st_ten"));
}

TEST_F(ScreenModeTest, BulkUpdateSetLeavesWhatItDoesNotName) {
    window_details record = yesRecord(1);
    kelet* screen = openScreen(record);
    screen->design_curr_win();
    // Makes sure rows view had sorting on. Without that, the last check, that bulk update leaves
    // it on, would have nothing to preserve.
    ASSERT_TRUE(state("t_ascend").enabled);
    screen->state.sw_show = QStringLiteral("IDKUN");
    disp_comm_bot_idkun_orech();

    for (const char* name : {"t_original_screen", "t_after_idkun_orech"})
        EXPECT_TRUE(state(name).visible) << name;
    for (const char* name : {"f_original_screen", "f_after_idkun_orech"})
        EXPECT_TRUE(state(name).enabled) << name;
    // The command that starts bulk update gives way to t_after_idkun_orech while the mode lasts.
    EXPECT_FALSE(state("t_idkun_orech").visible);
    EXPECT_FALSE(state("f_idkun_orech").enabled);
    for (const char* name : {"t_insert_record", "t_update", "t_new", "t_del", "t_copy_prev_line", "t_copy_field",
                             "t_undo_row", "t_sql_st", "t_kod_peula"})
        EXPECT_FALSE(state(name).enabled) << name;
    EXPECT_TRUE(screen->navigation->isHidden());
    // Sorting, printing the grid and confirming stay as rows view left them.
    for (const char* name : {"t_ascend", "f_print_flex", "t_ishur", "f_ishur_win", "t_sgira"})
        EXPECT_TRUE(state(name).enabled) << name;
}

TEST_F(ScreenModeTest, BackToTheRegularSetSelectsTheWindowsTab) {
    window_details record = yesRecord(1, QStringLiteral("orders"));
    kelet* screen = enterCriteria(record);
    WindowRegistryState& registry = windowRegistryState();
    // The table counts from 1 and element 0 stays unused, so two tabs need three elements while
    // g_num_tabs is 2. Names are padded to 20 characters, like the win_name openScreen() gives the
    // screen.
    registry.arr_tabs.resize(3);
    registry.arr_tabs[1].win_name = QStringLiteral("menu").leftJustified(20);
    registry.arr_tabs[2].win_name = QStringLiteral("orders").leftJustified(20);
    registry.g_num_tabs = 2;
    main->tab_win->addTab(QStringLiteral("t_win_1"), QStringLiteral("menu"), 0);
    main->tab_win->addTab(QStringLiteral("t_win_2"), QStringLiteral("orders"), 1);

    // The mode goes back to rows view before the regular set is applied, which is why the view
    // button ends with t_rahav.
    screen->state.sw_show = QStringLiteral("zar");
    disp_comm_bot_regular();
    EXPECT_TRUE(state("t_update").enabled);
    EXPECT_TRUE(state("f_open_menu").enabled);
    EXPECT_FALSE(state("t_original_screen").visible);
    EXPECT_EQ(state("t_window").picture, QStringLiteral("t_rahav"));
    // The strip counts from 0, so "orders", at arr_tabs[2], is tab 1.
    EXPECT_EQ(main->tab_win->Value(), 1);
}

} // namespace
} // namespace veltra::testing
