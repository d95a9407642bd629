/*
 * Checks how the commands of the main window are switched on and off to suit the active window.
 * enable_icons takes a window's record of yes and no letters and runs the single enablers, which
 * set the enabled state, visibility and picture of menu items and toolbar buttons. Some enablers
 * also ask the active window for its view mode or row count, so a test has to open a screen or the
 * tree before calling them. The results are read back through state(), and a failing enabler shows
 * in the error log.
 */
#include "shell_test_support.h"

#include "mdl_Maintenance.h"
#include "mdl_screen_event.h"
#include "navigation.h"

#include <QPushButton>
#include <QStatusBar>

namespace veltra::testing {
namespace {

class CommandStateTest : public ShellTest {};

// The commands a window's switches decide, with the picture each button
// shows for yes (its own key) and for no.
struct Command {
    const char* name;
    const char* noPicture; // nullptr: not a button, or a picture the switch leaves alone
};
// t_del and t_window are buttons too, but have no picture here: the first keeps its picture either
// way, and the second takes it from the view mode. Both are checked apart from the table.
const Command kSwitchedCommands[] = {
    {"f_new", nullptr},           {"t_new", "dis_t_new"},
    {"f_del", nullptr},           {"t_del", nullptr},
    {"f_copy_line", nullptr},     {"t_copy_prev_line", "dis_t_copy_prev_line"},
    {"f_insert_record", nullptr}, {"t_insert_record", "dis_t_insert_record"},
    {"f_copy_field", nullptr},    {"t_copy_field", "dis_t_copy_field"},
    {"f_undo_row", nullptr},      {"t_undo_row", "dis_t_undo_row"},
    {"f_update", nullptr},        {"t_update", "dis_t_update"},
    {"f_ishur", nullptr},         {"t_ishur", "dis_t_ishur"},
    {"f_hataka", nullptr},        {"t_hataka", "dis_t_hataka"},
    {"f_kod_peula", nullptr},     {"t_kod_peula", "dis_t_kod_peula"},
    {"f_tofes", nullptr},         {"t_tofes", "dis_t_tofes"},
    {"f_sgira", nullptr},         {"t_sgira", "dis_t_sgira"},
    {"f_sort", nullptr},          {"f_ascending", nullptr},
    {"f_descending", nullptr},    {"t_ascend", "dis_t_ascend"},
    {"t_descend", "dis_t_descend"}, {"f_criteria", nullptr},
    {"f_more_rows", nullptr},     {"t_criteria", "dis_t_criteria"},
    {"f_ishur_win", nullptr},     {"f_del_win", nullptr},
    {"f_zar_rahav", nullptr},     {"t_window", nullptr},
};

TEST_F(CommandStateTest, EveryCommandFollowsItsSwitchBothWays) {
    // All blank turns every command off, all yes on, all blank off again.
    kelet* screen = openScreen(blankRecord(1));
    // Wide enough for the navigation bar.
    screen->resize(700, 400);
    for (const bool yes : {false, true, false}) {
        SCOPED_TRACE(yes ? "all yes" : "all blank");
        const window_details record = yes ? yesRecord(1) : blankRecord(1);
        // The registry counts from 0 and window numbers from 1, so window 1 is entry 0. It gets
        // the same record as the call, so code that looks the window up sees the same switches.
        windowRegistryState().arr_window[0] = record;
        enable_icons(record, 1);
        for (const Command& c : kSwitchedCommands) {
            const CommandState s = state(c.name);
            EXPECT_EQ(s.enabled, yes) << c.name;
            if (c.noPicture) {
                EXPECT_EQ(s.picture, QString::fromLatin1(yes ? c.name : c.noPicture)) << c.name;
            }
        }
        EXPECT_EQ(state("t_del").picture, QStringLiteral("t_del")) << "deleting never changes its picture";
        EXPECT_EQ(button("t_new")->ToolTipText(), QStringLiteral("F6 <--- רשומה חדשה ")) << "pictures keep tips";
        EXPECT_EQ(state("t_window").picture, QStringLiteral("t_rahav")) << "rows view offers form view";
        EXPECT_EQ(state("t_criteria").visible, yes);
        // isHidden() reads the widget's own flag, so these checks do not depend on whether the
        // window around it is on the screen.
        EXPECT_EQ(screen->navigation->isHidden(), !yes);
        EXPECT_EQ(screen->navigation->EnableNewRec(), yes);
        EXPECT_EQ(screen->cmd_ishur_win->isHidden(), !yes);
        EXPECT_EQ(screen->cmd_del_win->isHidden(), !yes);
    }
    EXPECT_TRUE(errorRecords().isEmpty());
}

// Calls single enablers directly, with the letters that do not follow the plain yes and no rule.
// Enabled state and picture are checked apart, because the copy letter and bulk update leave a
// command usable under its disabled picture.
TEST_F(CommandStateTest, SingleSwitchRules) {
    openScreen(blankRecord(1));

    // The copy letter allows copying with the disabled look.
    enabled_copy_rec(QStringLiteral("ח"));
    EXPECT_TRUE(state("f_copy_line").enabled);
    EXPECT_TRUE(state("t_copy_prev_line").enabled);
    EXPECT_EQ(state("t_copy_prev_line").picture, QStringLiteral("dis_t_copy_prev_line"));
    enabled_update(QStringLiteral("ח"));
    EXPECT_FALSE(state("t_update").enabled) << "only copying knows that letter";

    // Criteria entry for bulk update alone.
    enabled_show(QStringLiteral("ל"), QStringLiteral("כ"));
    EXPECT_TRUE(state("t_criteria").visible);
    EXPECT_TRUE(state("t_criteria").enabled);
    EXPECT_EQ(state("t_criteria").picture, QStringLiteral("dis_t_criteria"));
    EXPECT_TRUE(state("f_criteria").enabled);
    EXPECT_TRUE(state("f_more_rows").enabled);

    // Deleting leaves its picture alone either way.
    button("t_del")->setImage(QStringLiteral("t_del1"));
    enabled_del_rec(QStringLiteral("כ"));
    EXPECT_TRUE(state("t_del").enabled);
    enabled_del_rec(QStringLiteral("ל"));
    EXPECT_FALSE(state("t_del").enabled);
    EXPECT_EQ(state("t_del").picture, QStringLiteral("t_del1"));

    // Letters are compared exactly.
    enabled_tofes(QStringLiteral("כ "));
    EXPECT_FALSE(state("t_tofes").enabled);
    EXPECT_EQ(state("t_tofes").picture, QStringLiteral("dis_t_tofes"));
}

// The switch is on when the style is "both" and the screen shows rows (zar) or the form (rahav).
// Picture and caption depend on the mode alone and name the view to change to: "zar" gives
// t_rahav, even where the style allows no change.
TEST_F(CommandStateTest, ViewSwitchFollowsStyleAndDisplayMode) {
    struct Case {
        const char* style;
        const char* mode;
        bool on;
        const char* picture;
        // Hebrew text, so it is read with fromUtf8; the ASCII columns can go through fromLatin1.
        const char* caption;
    };
    const Case cases[] = {
        {"both ", "zar", true, "t_rahav", "מבט טופס"},
        {"both", "rahav", true, "t_zar", "מבט שורות"},
        {"zar  ", "zar", false, "t_rahav", "מבט טופס"},
        {"rahav", "rahav", false, "t_zar", "מבט שורות"},
        {"both ", "criteria", false, "t_zar", "מבט שורות"},
        {"both ", "IDKUN", false, "t_zar", "מבט שורות"},
    };
    kelet* screen = openScreen(blankRecord(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The enabler reads the mode from the active screen, so it must be set before the call.
        screen->state.sw_show = QString::fromLatin1(c.mode);
        QString style = QString::fromLatin1(c.style);
        zar_rahav_enabled(style);
        EXPECT_EQ(style, QString::fromLatin1(c.style).trimmed()) << "trimmed in place";
        EXPECT_EQ(state("f_zar_rahav").enabled, c.on);
        EXPECT_EQ(state("t_window").enabled, c.on);
        EXPECT_EQ(state("t_window").picture, QString::fromLatin1(c.picture));
        EXPECT_EQ(button("t_window")->ToolTipText(), QString::fromUtf8(c.caption));
        EXPECT_EQ(item("f_zar_rahav")->text(), QString::fromUtf8(c.caption));
    }

    // A mode the switch does not know leaves picture and caption alone.
    screen->state.sw_show = QStringLiteral("other");
    QString style = QStringLiteral("both");
    zar_rahav_enabled(style);
    EXPECT_FALSE(state("t_window").enabled);
    EXPECT_EQ(state("t_window").picture, QStringLiteral("t_zar"));
}

// Blanks around the number do not matter: " 14" and "13 " count as memo types. Text without a
// number, and empty text, turn the items off. The memo types come first, so "15" shows the items
// going from on to off.
TEST_F(CommandStateTest, MemoItemsFollowTheFieldType) {
    struct Case {
        const char* type;
        bool memo;
    };
    const Case cases[] = {{" 14", true}, {"141", true}, {"12", true}, {"13 ", true}, {"998", true},
                          {"999", true}, {"15", false}, {"0", false},   {"abc", false}, {"", false}};
    for (const Case& c : cases) {
        enabled_f_open_mizkar(QString::fromLatin1(c.type));
        EXPECT_EQ(state("f_open_mizkar_1").enabled, c.memo) << c.type;
        EXPECT_EQ(state("f_open_mizkar_2").enabled, c.memo) << c.type;
    }
}

// A kind in other letter case is passed over without an error record. The value false is used for
// it, so a wrongly accepted kind would hide or disable f_find. The same call serves menu items and
// toolbar buttons.
TEST_F(CommandStateTest, SetterKnowsTwoKindsInLowerCase) {
    screen_event(QStringLiteral("Visible"), item("f_find"), false);
    screen_event(QStringLiteral("ENABLED"), item("f_find"), false);
    EXPECT_TRUE(state("f_find").visible);
    EXPECT_TRUE(state("f_find").enabled);
    screen_event(QStringLiteral("visible"), button("t_sigma"), false);
    screen_event(QStringLiteral("enabled"), item("f_find"), false);
    EXPECT_FALSE(state("t_sigma").visible);
    EXPECT_FALSE(state("f_find").enabled);
    // A hidden item keeps its own enabled state.
    screen_event(QStringLiteral("visible"), item("f_find"), false);
    screen_event(QStringLiteral("enabled"), item("f_find"), true);
    EXPECT_TRUE(state("f_find").enabled);
    EXPECT_TRUE(errorRecords().isEmpty());
}

// Turning the command off must not touch the active window, so the log is still empty after the
// first call. The check has to come before the second call, which does write a report.
TEST_F(CommandStateTest, MoreRowsOffWithTheMenuTreeActiveCallsNothingOnIt) {
    openTree();
    enabled_sql_st(QStringLiteral("ל"));
    EXPECT_FALSE(state("t_sql_st").visible);
    EXPECT_FALSE(state("t_sql_st").enabled);
    EXPECT_FALSE(state("f_sql_st").enabled);
    EXPECT_TRUE(errorRecords().isEmpty());

    // Turning it on asks the active window for its row count: the tree has
    // none.
    enabled_sql_st(QStringLiteral("כ"));
    EXPECT_TRUE(reported(QStringLiteral("set_sql_st_icon--- mdl_screen_event")));
}

// The row count belongs to the screen and picks the picture, here "30" for t_sql_st_thirty, so it
// is set before the command is turned on. The mark on the screen goes on and off with the command.
TEST_F(CommandStateTest, MoreRowsOnMarksTheScreen) {
    kelet* screen = openScreen(blankRecord(1));
    screen->t_num_rec_to_show = QStringLiteral("30");
    enabled_sql_st(QStringLiteral("כ"));
    EXPECT_TRUE(state("t_sql_st").visible);
    EXPECT_TRUE(state("t_sql_st").enabled);
    EXPECT_TRUE(state("f_sql_st").enabled);
    EXPECT_EQ(state("t_sql_st").picture, QStringLiteral("t_sql_st_thirty"));
    EXPECT_TRUE(screen->more_rows_mark);
    enabled_sql_st(QStringLiteral("ל"));
    EXPECT_FALSE(screen->more_rows_mark);
}

// Here the kind is "tree" in small letters, and "Tree" gets the ordinary exit picture.
// enabled_all_files is called with "Tree" for the same window, so the two spellings cannot be
// exchanged.
TEST_F(CommandStateTest, ExitPictureByKindComparedExactly) {
    struct Case {
        const char* kind;
        const char* picture;
        const char* toolTip;
    };
    const Case cases[] = {{"tree", "t_exit_app", "יציאה מהיישום"},
                          {"Tree", "t_exit", "יציאה מהתכנית"},
                          {"", "t_exit", "יציאה מהתכנית"}};
    for (const Case& c : cases) {
        set_exit_pic(QString::fromLatin1(c.kind));
        EXPECT_EQ(state("t_exit").picture, QString::fromLatin1(c.picture)) << c.kind;
        EXPECT_EQ(button("t_exit")->ToolTipText(), QString::fromUtf8(c.toolTip)) << c.kind;
    }
}

// Both the window name and mode "2" are needed: the same name with "1" and another name with "2"
// keep the command hidden. The query lists depend on the name alone, so they are missing in the
// parameters window in either mode.
TEST_F(CommandStateTest, PreOperationOnlyForTheParametersWindowInModeTwo) {
    struct Case {
        const char* name;
        const char* mode;
        bool shown;
    };
    const Case cases[] = {{"SH פרמטרים לשאילתא", "2", true},
                          {"SH פרמטרים לשאילתא", "1", false},
                          {"other window", "2", false}};
    openScreen(yesRecord(1));
    for (const Case& c : cases) {
        const window_details record = yesRecord(1, QString::fromUtf8(c.name));
        windowRegistryState().arr_window[0] = record;
        // enable_icons takes the mode from this shared state and not from the record, so it is set
        // first.
        shellState().g_win_mode = QString::fromLatin1(c.mode);
        enable_icons(record, 1);
        EXPECT_EQ(state("f_pre_operation").visible, c.shown) << c.name << c.mode;
        EXPECT_EQ(state("t_pre_operation").visible, c.shown) << c.name << c.mode;
        // The parameters window has no query lists.
        const bool parameters = QString::fromUtf8(c.name).startsWith(QStringLiteral("SH"));
        EXPECT_EQ(state("f_sheilta").enabled, !parameters);
        EXPECT_EQ(state("f_sheilta_b").visible, !parameters);
        EXPECT_EQ(state("f_sheilta_last_three").visible, !parameters);
    }
}

// The commands of the other modes are first put in the opposite state by hand, so the record has
// to change them. Buttons are then hidden while menu items are only disabled, and f_open_menu goes
// the other way, from off to on.
TEST_F(CommandStateTest, RecordPutsTheOtherModesBackInTheirRegularState) {
    writeText(foundationState().g_caption_ini_path, QStringLiteral("[toolbarSqlMoreRows]\nhebrew=עוד שורות\n"));
    foundationState().g_language = QStringLiteral("hebrew");
    const window_details record = yesRecord(1);
    openScreen(record);
    for (const char* name : {"t_idkun_orech", "t_after_idkun_orech", "t_original_screen"})
        button(name)->setVisible(true);
    for (const char* name : {"f_idkun_orech", "f_after_idkun_orech", "f_original_screen", "f_refresh_tree"})
        item(name)->setEnabled(true);
    item("f_open_menu")->setEnabled(false);

    enable_icons(record, 1);
    for (const char* name : {"t_idkun_orech", "t_after_idkun_orech", "t_original_screen", "t_sql_st"})
        EXPECT_FALSE(state(name).visible) << name;
    for (const char* name : {"f_idkun_orech", "f_after_idkun_orech", "f_original_screen", "f_refresh_tree"})
        EXPECT_FALSE(state(name).enabled) << name;
    EXPECT_TRUE(state("f_open_menu").enabled);
    // The tip comes from the caption file, and is set although the button itself is hidden.
    EXPECT_EQ(button("t_sql_st")->ToolTipText(), QStringLiteral("עוד שורות"));
}

TEST_F(CommandStateTest, AFailingCallOnTheActiveWindowEndsTheRecordHalfWay) {
    // With the menu tree active, the enablers that ask the screen report
    // and end alone; asking the screen to show its navigation ends the
    // whole record.
    openTree();
    // A record carried out to its end turns this item off, so finding it still on shows that the
    // record stopped early.
    item("f_refresh_tree")->setEnabled(true);
    enable_icons(yesRecord(1), 1);
    // The first two reports come from enablers that caught their own failure, which lets
    // enable_icons go on. The third is its own and ends it.
    EXPECT_TRUE(reported(QStringLiteral("zar_rahav_enabled--- mdl_screen_event")));
    EXPECT_TRUE(reported(QStringLiteral("enabled_new_rec--- mdl_screen_event")));
    EXPECT_TRUE(reported(QStringLiteral("enable_icons--- mdl_screen_event")));
    EXPECT_TRUE(state("t_hataka").enabled) << "the enablers after the failing ones still ran";
    EXPECT_TRUE(state("t_new").enabled) << "what the failing enabler set before the failure stays";
    EXPECT_TRUE(state("f_refresh_tree").enabled) << "the steps after the failure are not done";
}

// The first argument shows or hides the bar and unchecks its menu item. The second decides whether
// the choice is also stored in sw_status_bar_visible, so a hidden bar can go with a stored value
// of true.
TEST_F(CommandStateTest, StatusBarKeptOnlyWhenAsked) {
    visible_StatusBar1(false, false);
    EXPECT_TRUE(main->StatusBar1->isHidden());
    EXPECT_FALSE(item("f_status_bar")->isChecked());
    EXPECT_TRUE(foundationState().sw_status_bar_visible);
    visible_StatusBar1(false, true);
    EXPECT_FALSE(foundationState().sw_status_bar_visible);
}

TEST_F(CommandStateTest, MenusForTheKindOfActiveWindow) {
    // Enabled states of f_kod_peula f_instrument f_help f_sheilta f_data
    // f_edit f_auto_size_cols ("-" untouched), then shown states of the
    // preview's f_print, the input screen's f_win_size and F_chkFastFind.
    struct Case {
        const char* kind;
        bool value;
        const char* enabled;
        const char* shown;
    };
    // Each character stands for the name at the same position in the arrays below. For "criteria"
    // and false, "011001-" means f_instrument, f_help and f_edit on, f_kod_peula, f_sheilta and
    // f_data off, and f_auto_size_cols as it was; "010" means that of the three items f_win_size
    // alone is shown.
    const Case cases[] = {
        {"Tree", false, "0110000", "011"},     {"Tree", true, "1111100", "011"},
        {"frm_print", false, "011000-", "10-"}, {"frm_print", true, "111111-", "10-"},
        {"criteria", false, "011001-", "010"},  {"", false, "000-01-", "010"},
        {"", true, "111-11-", "010"},
    };
    const char* enabledNames[] = {"f_kod_peula", "f_instrument", "f_help", "f_sheilta",
                                  "f_data", "f_edit", "f_auto_size_cols"};
    const char* shownNames[] = {"f_print", "f_win_size", "F_chkFastFind"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.value ? " on" : " off"));
        // A start that every kind changes: what stays shows as "-".
        for (const char* name : enabledNames)
            item(name)->setEnabled(QString::fromLatin1(c.enabled).contains(QLatin1Char('-')));
        item("F_chkFastFind")->setEnabled(true);
        item("F_chkFastFind")->setVisible(false);
        enabled_all_files(c.value, QString::fromLatin1(c.kind));
        // The bounds 7 and 3 are the lengths of the name arrays and of the strings. A new name
        // needs a character in every row and a higher bound.
        for (int i = 0; i < 7; ++i) {
            const bool expected = c.enabled[i] == '-' || c.enabled[i] == '1';
            EXPECT_EQ(state(enabledNames[i]).enabled, expected) << enabledNames[i];
        }
        for (int i = 0; i < 3; ++i) {
            const bool expected = c.shown[i] == '1'; // "-": hidden before, still hidden
            EXPECT_EQ(state(shownNames[i]).visible, expected) << shownNames[i];
        }
    }

    // The fast-find check shows at the menu only while fast find does not
    // go through the web service; the log item follows the message log.
    stationSettings().sw_find_with_ws = true;
    sessionState().sw_msg_log = true;
    enabled_all_files(false, QStringLiteral("Tree"));
    EXPECT_FALSE(state("F_chkFastFind").visible);
    EXPECT_TRUE(state("mnClearKestroFile").visible);
    sessionState().sw_msg_log = false;
    enabled_all_files(true, QStringLiteral("criteria"));
    EXPECT_FALSE(state("mnClearKestroFile").visible);
}

} // namespace
} // namespace veltra::testing
