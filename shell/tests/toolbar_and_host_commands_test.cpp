/*
 * Runs the main window's commands from menu items, toolbar buttons and shortcut keys, and checks
 * where each one ends: as a call noted by the open command screen or as a record collected in
 * sent. On the way a command can be stopped by a row left unsaved, by a row request the host has
 * not answered, or by bad criteria; the tests set these conditions on the screen and in the
 * session state. The lists calls and sent keep growing, so loops empty them before each case. The
 * moc file is included at the end because a Q_OBJECT class is defined in this source file.
 */
#include "command_test_support.h"

#include <QLineEdit>

#include "frm_tikshoret.h"
#include "input_screen_state.h"
#include "main_commands.h"
#include "menu_shortcut_priority.h"

#include "object_factory/object_factory.h"

#include <QMenu>

namespace veltra::testing {
namespace {

class ToolbarCommandTest : public CommandTest {
protected:
    void chooseRows(const char* button, const char* item) {
        mainToolbarButton(QString::fromLatin1(button))->ButtonMenus(QString::fromLatin1(item))->action()->trigger();
    }
    void answerRowCount(std::optional<QString> answer) {
        // Takes the place of the input box: the question and its default are noted as one text
        // joined by a bar, and an answer of nullopt counts as Cancel.
        msgbox::setInputAnswerer([this, answer](const msgbox::InputRequest& r) {
            prompts << r.prompt + QLatin1Char('|') + r.defaultText;
            return answer;
        });
    }
    QStringList prompts;
};

TEST_F(ToolbarCommandTest, RowCountItemsStoreTheirTagAndShowTheRows) {
    struct Case {
        const char* button;
        const char* item;
        const char* stored;
    };
    // The number belongs to the item under its own button: t_all means 9999 rows under t_sql_st
    // but 800 under t_more_rows, while t_30 and t_100 store their own numbers.
    const Case cases[] = {
        {"t_sql_st", "t_all", "9999"},
        {"t_more_rows", "t_all", "800"},
        {"t_sql_st", "t_30", "30"},
        {"t_more_rows", "t_100", "100"},
    };
    CommandScreen* screen = openCommandScreen();
    for (const Case& c : cases) {
        screen->calls.clear();
        chooseRows(c.button, c.item);
        EXPECT_EQ(screen->t_num_rec_to_show, QString::fromLatin1(c.stored)) << c.button << " " << c.item;
        EXPECT_EQ(screen->calls, QStringList({"check_all_val_before_make_where_st", "make_where_st"})) << c.button;
    }
}

TEST_F(ToolbarCommandTest, OtherRowCountAsksAndKeepsTheCap) {
    struct Case {
        std::optional<QString> answer;
        const char* stored;
        bool runs;
    };
    // 99999999 is the cap: the nine-digit 123456789 is stored as 99999999, and the cap itself
    // passes unchanged. The last three answers give no number, so the old count of 30 stays and
    // nothing runs.
    const Case cases[] = {
        {QStringLiteral("123456789"), "99999999", true},
        {QStringLiteral("250"), "250", true},
        {QStringLiteral("99999999"), "99999999", true},
        {std::nullopt, "30", false},           // cancelled
        {QStringLiteral(""), "30", false},     // nothing typed
        {QStringLiteral("many"), "30", false}, // no number
    };
    CommandScreen* screen = openCommandScreen();
    for (const Case& c : cases) {
        screen->t_num_rec_to_show = QStringLiteral("30");
        screen->calls.clear();
        prompts.clear();
        answerRowCount(c.answer);
        chooseRows("t_sql_st", "t_other");
        EXPECT_EQ(prompts, QStringList{QStringLiteral("בחר מספר שורות לתצוגה|10")});
        EXPECT_EQ(screen->t_num_rec_to_show, QString::fromLatin1(c.stored)) << c.answer.value_or("(cancel)").toStdString();
        EXPECT_EQ(screen->calls.contains(QStringLiteral("make_where_st")), c.runs)
            << c.answer.value_or("(cancel)").toStdString();
    }
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(ToolbarCommandTest, CriteriaItemsReachTheScreen) {
    CommandScreen* screen = openCommandScreen();
    mainToolbarButton(QStringLiteral("t_criteria"))->ButtonMenus(QStringLiteral("t_last_criteria"))->action()->trigger();
    mainToolbarButton(QStringLiteral("t_criteria"))
        ->ButtonMenus(QStringLiteral("t_DisplayLastCriteria"))
        ->action()
        ->trigger();
    // The second item arrives as criterion 1; the plain criteria command further down arrives as
    // criterion 0.
    EXPECT_EQ(screen->calls, QStringList({"showLastCriteria", "criterion 1"}));
}

TEST_F(ToolbarCommandTest, ViewMenuItemAlternatesFromItsDesignCaption) {
    openCommandScreen();
    item("f_zar_rahav")->trigger();
    EXPECT_EQ(item("f_zar_rahav")->text(), QStringLiteral("מבט שורות"));
    EXPECT_EQ(state("t_window").picture, QStringLiteral("t_zar"));
    item("f_zar_rahav")->trigger();
    EXPECT_EQ(item("f_zar_rahav")->text(), QStringLiteral("מבט טופס"));
    EXPECT_EQ(state("t_window").picture, QStringLiteral("t_rahav"));
}

TEST_F(ToolbarCommandTest, OnTheMenuTreeNoButtonAsksAboutARow) {
    openTree();
    button("t_more_rows")->widget()->click();
    // With only the tree open there is no row to ask about, so the click must leave no command
    // name behind.
    EXPECT_TRUE(sessionState().g_curr_menu_cmd.isEmpty());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(errorRecords().isEmpty());
}

class HostCommandTest : public CommandTest {};

TEST_F(HostCommandTest, CancelWindowGoesOutWithARowLeftUnsaved) {
    CommandScreen* screen = openCommandScreen();
    // The same flag holds back the commands in RowHeldBackSendsNothingAndClearsTheCommand; here
    // the screen must not even be asked, so the window can be given up with its row.
    screen->holdRow = true;
    press(QKeySequence(QStringLiteral("Ctrl+R")));
    ASSERT_EQ(ops(), QStringList{QStringLiteral("DEL_WIN")});
    EXPECT_EQ(sent[0].header, screenHeader());
    EXPECT_FALSE(screen->calls.contains(QStringLiteral("unsaved_lefted_row")));
}

TEST_F(HostCommandTest, ShortcutsAndButtonsSendTheDocumentCommands) {
    struct Case {
        const char* keys;   // pressed in the main window
        const char* button; // or clicked on the main toolbar
        const char* op;
        const char* obj;
    };
    // Each case runs once by key and once by button and must give the same record. Only ISHUR
    // names a field; the others leave obj empty.
    const Case cases[] = {
        {"F7", "t_ishur", "ISHUR", "kod_lakoach"},
        {"Shift+F2", "t_sgira", "SGIRA", ""},
        {"Ctrl+Y", "t_tofes", "TOFES", ""},
        {"F11", "t_hataka", "COPY", ""},
        {"Ctrl+R", "t_del_win", "DEL_WIN", ""},
    };
    openCommandScreen();
    for (const Case& c : cases) {
        for (bool byButton : {false, true}) {
            SCOPED_TRACE(std::string(c.keys) + (byButton ? " button" : " keys"));
            sent.clear();
            hostAnswered();
            if (byButton)
                QTest::mouseClick(button(c.button)->widget(), Qt::LeftButton);
            else
                press(QKeySequence(QString::fromLatin1(c.keys)));
            ASSERT_EQ(ops(), QStringList{QString::fromLatin1(c.op)});
            EXPECT_EQ(sent[0].obj, QString::fromLatin1(c.obj));
            EXPECT_EQ(sent[0].header, screenHeader());
        }
    }
}

TEST_F(HostCommandTest, TheClipboardKeysStayWithTheFieldBeingTyped) {
    // Ctrl+X is also the menu's cut item; the text the user typed is cut
    // by the field itself.
    CommandScreen* screen = openCommandScreen();
    auto* field = new QLineEdit(screen);
    field->show();
    field->setFocus();
    // Lets the focus change take effect before it is checked; with the field unfocused the keys
    // would go elsewhere and the test would prove nothing.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    field->setText(QStringLiteral("abc"));
    field->selectAll();
    sent.clear();
    hostAnswered();
    int menuCuts = 0;
    QAction* cut = mainMenuItem(QStringLiteral("f_cut"));
    // The cut item could run now.
    cut->setEnabled(true);
    cut->setVisible(true);
    // The menus that hold the action are enabled too, since a greyed or hidden menu would itself
    // keep the item from running and the count of 0 below would mean nothing.
    for (QObject* owner : cut->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            menu->menuAction()->setEnabled(true);
            menu->menuAction()->setVisible(true);
        }
    ASSERT_TRUE(menuItemReachable(cut));
    QObject::connect(cut, &QAction::triggered, [&] { ++menuCuts; });
    press(QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(menuCuts, 0);
    EXPECT_EQ(field->text(), QString());
    press(QKeySequence(QStringLiteral("Ctrl+V")));
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
    EXPECT_TRUE(sent.isEmpty());
    // The menu's own keys still reach their items from the same field.
    press(QKeySequence(QStringLiteral("Ctrl+Y")));
    EXPECT_EQ(ops(), QStringList{QStringLiteral("TOFES")});
}

TEST_F(HostCommandTest, RowHeldBackSendsNothingAndClearsTheCommand) {
    CommandScreen* screen = openCommandScreen();
    screen->holdRow = true;
    for (const char* name : {"f_ishur", "f_sgira", "f_tofes", "f_hataka", "f_insert_record", "f_kod_peula"})
        item(name)->trigger();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(sessionState().g_curr_menu_cmd.isEmpty());
}

TEST_F(HostCommandTest, DeleteOnABlankRowSendsNothing) {
    CommandScreen* screen = openCommandScreen();
    screen->deleteAtHost = false;
    press(QKeySequence(QStringLiteral("Shift+F6")));
    EXPECT_TRUE(sent.isEmpty());
    screen->deleteAtHost = true;
    item("f_del")->trigger();
    ASSERT_EQ(ops(), QStringList{QStringLiteral("DELETE")});
    // Delete and insert carry the names and the row key, not the mode.
    EXPECT_EQ(sent[0].header, screenHeader().left(48));
}

TEST_F(HostCommandTest, RowCommandsWaitForTheHostsAnswer) {
    openCommandScreen();
    sessionState().sw_before_row_sent = true;
    for (const char* name : {"f_hataka", "f_del", "f_insert_record"})
        item(name)->trigger();
    EXPECT_TRUE(sent.isEmpty());
    sessionState().sw_before_row_sent = false;
    item("f_insert_record")->trigger();
    // Only INSERT goes out: the three refused commands were dropped, not queued until the answer.
    EXPECT_EQ(ops(), QStringList{QStringLiteral("INSERT")});
}

TEST_F(HostCommandTest, ExplainSendsTheSameRecordEachTimeAndTurnsItsCaption) {
    openCommandScreen();
    item("f_explain")->trigger();
    EXPECT_EQ(item("f_explain")->text(), QStringLiteral("EXPLAIN_ON"));
    item("f_explain")->trigger();
    EXPECT_EQ(item("f_explain")->text(), QStringLiteral("EXPLAIN_OFF"));
    ASSERT_EQ(sent.size(), 2);
    for (const ClientRecord& r : sent) {
        EXPECT_EQ(r.op, QStringLiteral("EXPLN"));
        EXPECT_TRUE(r.obj.isEmpty() && r.obj_num.isEmpty() && r.data.isEmpty());
        EXPECT_TRUE(r.header.trimmed().isEmpty());
    }
}

TEST_F(HostCommandTest, ScreenBuiltRequestsGoThroughTheScreen) {
    openCommandScreen();
    struct Case {
        const char* item;
        const char* op;
        const char* obj;
    };
    const Case cases[] = {
        {"f_ishur_win", "ISHUR_WIN", ""},
        {"f_kod_peula", "KOD_PEULA", ""},
    };
    // Set before the loop, because the KOD_PEULA header is this name padded to 40 characters: 20
    // for the window and 20 blank where the program name would stand.
    shellState().g_kod_peula_win = QStringLiteral("KOD_WIN").leftJustified(20);
    for (const Case& c : cases) {
        sent.clear();
        item(c.item)->trigger();
        ASSERT_EQ(sent.size(), 1) << c.item;
        EXPECT_EQ(sent[0].op, QString::fromLatin1(c.op));
        EXPECT_EQ(sent[0].obj, QString::fromLatin1(c.obj));
        // The action-code window goes with that window's name alone.
        EXPECT_EQ(sent[0].header, sent[0].op == QLatin1String("KOD_PEULA")
                                      ? QStringLiteral("KOD_WIN").leftJustified(40)
                                      : screenHeader());
    }
}

class ScreenCommandTest : public CommandTest {};

// The statement viewer as the user answers it.
class AnsweringViewer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(bool RetVal MEMBER RetVal)
public:
    // Text and RetVal are reached by property name and the method by its name, since the caller
    // gets the object from the factory and cannot know this class. Renaming one of them would
    // break the link without a compile error.
    QString Text;
    bool RetVal = false;
    // Static because the factory makes the object and the test has no pointer to it: confirm is
    // set before the command and shown is read after.
    static inline bool confirm = false;
    static inline QStringList shown;
    Q_INVOKABLE void show_frm_show_sql() {
        shown << Text;
        RetVal = confirm;
    }
};

TEST_F(ScreenCommandTest, LongUpdateRunsOnlyWhenTheStatementIsConfirmed) {
    // Registered for this test alone and taken out again on the last line, as the factory's
    // registry outlives the fixture.
    ObjectFactory::registerClass(QStringLiteral("StatementPeek.tipul_show_sql"), [] { return new AnsweringViewer; });
    inputScreenState().g_last_sql_st = QStringLiteral("update lakoach set x = 1");
    struct Case {
        bool confirm;
        const char* call;
    };
    const Case cases[] = {{true, "after_idkun_orech"}, {false, "back_to_original_screen cancel"}};
    CommandScreen* screen = openCommandScreen();
    for (const Case& c : cases) {
        screen->calls.clear();
        AnsweringViewer::shown.clear();
        AnsweringViewer::confirm = c.confirm;
        // QAction ignores trigger while it is disabled, so the item is enabled anew for each case.
        item("f_after_idkun_orech")->setEnabled(true);
        item("f_after_idkun_orech")->trigger();
        EXPECT_EQ(AnsweringViewer::shown, QStringList{QStringLiteral("update lakoach set x = 1")});
        EXPECT_EQ(screen->calls, QStringList{QString::fromLatin1(c.call)});
    }
    ObjectFactory::unregisterClass(QStringLiteral("StatementPeek.tipul_show_sql"));
}

TEST_F(ScreenCommandTest, NewRowRunsUnderItsNameAndLeavesItEmpty) {
    CommandScreen* screen = openCommandScreen();
    press(QKeySequence(QStringLiteral("F6")));
    EXPECT_EQ(screen->calls, QStringList({"unsaved_lefted_row", "new_record f_new"}));
    // commandSeen keeps the command name as it stood during the call; g_curr_menu_cmd is already
    // empty again when the key press returns.
    EXPECT_EQ(screen->commandSeen, QStringLiteral("f_new"));
    EXPECT_TRUE(sessionState().g_curr_menu_cmd.isEmpty());
    screen->calls.clear();
    screen->holdRow = true;
    item("f_new")->trigger();
    EXPECT_EQ(screen->calls, QStringList{QStringLiteral("unsaved_lefted_row")});
    EXPECT_TRUE(sessionState().g_curr_menu_cmd.isEmpty());
}

TEST_F(ScreenCommandTest, CriteriaWaitsForTheHostAndForTypeAheadRecording) {
    CommandScreen* screen = openCommandScreen();
    FoundationState& f = foundationState();
    struct Case {
        bool rowSent;
        bool buffer;
        bool stopped;
        bool runs;
    };
    // Recording alone does not stop the command: with buffer set it runs while stopped is false
    // and is held when stopped is true. An unanswered row request stops it with no recording at
    // all.
    const Case cases[] = {
        {false, false, false, true}, {true, false, false, false}, {false, true, true, false}, {false, true, false, true}};
    for (const Case& c : cases) {
        screen->calls.clear();
        sessionState().sw_before_row_sent = c.rowSent;
        f.sw_is_buffer = c.buffer;
        f.sw_buffer_stopped = c.stopped;
        item("f_criteria")->trigger();
        EXPECT_EQ(screen->calls.contains(QStringLiteral("criterion 0")), c.runs)
            << c.rowSent << c.buffer << c.stopped;
    }
    f.sw_is_buffer = false;
    sessionState().sw_before_row_sent = false;
}

TEST_F(ScreenCommandTest, ShowRunsOnlyWithAcceptableCriteria) {
    CommandScreen* screen = openCommandScreen();
    screen->badCriteria = true;
    mainCommand(QStringLiteral("f_sql_st"));
    main->f_sql_st_Click();
    // The check is called but make_where_st does not follow, in contrast to the row count items
    // above.
    EXPECT_EQ(screen->calls, QStringList{QStringLiteral("check_all_val_before_make_where_st")});
}

TEST_F(ScreenCommandTest, CopyFieldHoldsFurtherRowCommandsUntilTheHostAnswers) {
    openCommandScreen();
    press(QKeySequence(QStringLiteral("F5")));
    // The key alone raises the flag that blocks row commands. The empty list below covers both
    // steps: the copy adds no record and the insert is refused.
    EXPECT_TRUE(sessionState().sw_before_row_sent);
    item("f_insert_record")->trigger();
    EXPECT_TRUE(sent.isEmpty());
    sessionState().sw_before_row_sent = false;
}

TEST_F(ScreenCommandTest, CancelBothFreezesDisablesItself) {
    openCommandScreen();
    // Enabled first, both because a disabled action ignores trigger and because the check below
    // would otherwise pass without the command having run.
    item("f_cancel_frez_both")->setEnabled(true);
    item("f_cancel_frez_both")->trigger();
    EXPECT_FALSE(item("f_cancel_frez_both")->isEnabled());
}

} // namespace
} // namespace veltra::testing

#include "toolbar_and_host_commands_test.moc"
