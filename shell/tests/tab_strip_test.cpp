/*
 * Acts on the window tab strip by typed characters, mouse and Enter, and checks the records
 * collected in sent, the selected tab and the action held in the session. Tab records count from 1
 * and strip positions from 0, so the tab at position 2 belongs to record 3 and is picked by typing
 * 3. A tab of another window sends a request and the input is locked until the host answers, so a
 * test that goes on after a request calls hostAnswers and empties sent. SetUp fixes which tab is
 * the active window's and which are special.
 */
#include "shell_test_support.h"

#include "mdl_stop_key_board.h"
#include "tab_strip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QToolBar>

namespace veltra::testing {
namespace {

// An input screen whose focused field and unsaved-row answer the test sets.
class EditingScreen : public kelet {
public:
    bool keepRow = false;
    QString field = QStringLiteral("qty");
    bool unsaved_lefted_row() override { return keepRow; }
    QString get_curr_sade_name() override { return field; }
};

class TabStripTest : public ShellTest {
protected:
    EditingScreen* screen = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        window_details record = yesRecord(2, QStringLiteral("orders"));
        record.prog_name = QStringLiteral("ord01").leftJustified(20);
        screen = openScreen<EditingScreen>(record);
        screen->WindowCaptionFrom4gl = QStringLiteral("הזמנות");

        // Ten tabs: the active window's is the second, the fourth is an
        // icon, the fifth is disabled.
        WindowRegistryState& registry = windowRegistryState();
        // Eleven entries for ten tabs, because entry 0 stays unused.
        registry.arr_tabs.resize(11);
        for (int n = 1; n <= 10; ++n) {
            tab_details& tab = registry.arr_tabs[n];
            tab.win_name = QStringLiteral("win%1").arg(n).leftJustified(20);
            tab.tab_name = QStringLiteral("tab%1").arg(n).leftJustified(20);
            tab.prog_name = QString(20, QLatin1Char(' '));
            tab.tab_kind = QStringLiteral("DEC_TAB");
            main->tab_win->addTab(QStringLiteral("t_win_%1").arg(n), tab.tab_name.trimmed(), n - 1);
        }
        // The same padded name as the open screen's window: this match makes the tab at position 1
        // the active one.
        registry.arr_tabs[2].win_name = QStringLiteral("orders").leftJustified(20);
        registry.arr_tabs[3].prog_name = QStringLiteral("stk").leftJustified(20);
        registry.arr_tabs[4].tab_kind = QStringLiteral("DEC_ICON");
        registry.g_num_tabs = 10;
        main->tab_win->setTabEnabled(4, false);
        main->tab_win->setValue(1);

        main->Toolbar_win->show();
        main->show();
        sent.clear();
    }

    QStringList sentOps() const {
        QStringList ops;
        // Cuts the first 20-character field from the data and trims it, so a record for win3 reads
        // TAB:win3 whatever follows in the data.
        for (const ClientRecord& r : sent)
            ops << r.op + QLatin1Char(':') + r.data.left(20).trimmed();
        return ops;
    }

    QPoint centreOf(int position) const { return main->tab_win->tabRect(position).center(); }

    // The host answers: input locked by a request is free again.
    static void hostAnswers() { unlocked_mouse_and_key_board(); }

    // Types one character on the strip as the keyboard would.
    void type(const QString& character) {
        // The key code comes from the upper-case letter while the text keeps the typed case: a
        // gives the code of A with the text a.
        const int key = character.toUpper().at(0).unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, character);
        QApplication::sendEvent(main->tab_win, &press);
    }
};

TEST_F(TabStripTest, TypedCharacterPicksTheTabOfThatLabel) {
    struct Case {
        const char* typed;
        const char* sent; // op:window of the record sent, or empty
    };
    // Labels run 1 to 9 and then go on with letters, so a or A is the tenth tab and b would be an
    // eleventh, which does not exist. 5 is the disabled tab and 2 the active window's own, so
    // neither sends.
    const Case cases[] = {
        {"3", "TAB:win3"},  {"a", "TAB:win10"}, {"A", "TAB:win10"}, {"4", "ICON:tab4"}, {"0", ""},
        {"!", ""},          {"ש", ""},          {"b", ""},          {"5", ""},           {"2", ""},
    };
    for (const Case& c : cases) {
        sent.clear();
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(sentOps().join(QLatin1Char(' ')), QString::fromLatin1(c.sent)) << c.typed;
        hostAnswers();
        // A pick moves the selection, so it is put back on the active window's tab for the next
        // character.
        main->tab_win->setValue(1);
    }
}

TEST_F(TabStripTest, WindowTabAsksTheHostAndHoldsTheAction) {
    type(QStringLiteral("3"));
    ASSERT_EQ(sent.size(), 1);
    const ClientRecord& r = sent[0];
    EXPECT_EQ(r.op, QStringLiteral("TAB"));
    EXPECT_EQ(r.obj, QStringLiteral("qty"));
    EXPECT_EQ(r.obj_num, QString());
    // Two fields of 20, window name then program name; win3 and stk fill the 40 characters checked
    // below.
    EXPECT_EQ(r.data, QStringLiteral("win3").leftJustified(20) + QStringLiteral("stk").leftJustified(20));
    EXPECT_EQ(r.data.size(), 40);
    EXPECT_EQ(r.header, QStringLiteral("orders").leftJustified(20) + QStringLiteral("ord01").leftJustified(20) +
                            QStringLiteral("1").leftJustified(8) + QStringLiteral("zar").leftJustified(10));
    const SessionState& s = sessionState();
    EXPECT_EQ(s.g_continue_op, QStringLiteral("TAB"));
    EXPECT_EQ(s.g_continue_win, QStringLiteral("הזמנות"));
    EXPECT_EQ(main->tab_win->Value(), 2);
}

TEST_F(TabStripTest, IconTabSendsItsNameAndHoldsNothing) {
    type(QStringLiteral("4"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("ICON"));
    EXPECT_EQ(sent[0].obj, QStringLiteral("qty"));
    EXPECT_EQ(sent[0].data, QStringLiteral("tab4").leftJustified(20));
    EXPECT_TRUE(sessionState().g_continue_op.isEmpty());
}

TEST_F(TabStripTest, ThePressedTabWinsOverTheOneReleasedOn) {
    QTest::mousePress(main->tab_win, Qt::LeftButton, {}, centreOf(2));
    QTest::mouseRelease(main->tab_win, Qt::LeftButton, {}, centreOf(3));
    EXPECT_EQ(sentOps(), QStringList{QStringLiteral("TAB:win3")});
    EXPECT_TRUE(main->tab_win->Tag.isEmpty());
    hostAnswers();

    // A press beside every tab and a release on the fourth does nothing.
    sent.clear();
    // The handler is called with -1, no tab; the press must be remembered as such, or the release
    // on the icon tab would send.
    main->tab_win_MouseDown(-1, 1, 0, 0, 0);
    QTest::mouseRelease(main->tab_win, Qt::LeftButton, {}, centreOf(3));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(main->tab_win->Tag.isEmpty());

    // Pressing on a tab and releasing beside them acts on the pressed one.
    main->tab_win_MouseDown(5, 1, 0, 0, 0);
    main->tab_win_MouseUp(-1, 1, 0, 0, 0);
    EXPECT_EQ(sentOps(), QStringList{QStringLiteral("TAB:win6")});
}

TEST_F(TabStripTest, ClickOnTheActiveWindowsTabOnlyFocusesIt) {
    QTest::mouseClick(main->tab_win, Qt::LeftButton, {}, centreOf(1));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(sessionState().g_continue_op.isEmpty());
}

TEST_F(TabStripTest, RowLeftUnsavedKeepsTheUserWhereHeIs) {
    screen->keepRow = true;
    QTest::mouseClick(main->tab_win, Qt::LeftButton, {}, centreOf(6));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(main->tab_win->Value(), 1) << "the selection goes back to the active window's tab";
}

TEST_F(TabStripTest, EnterActsOnTheSelectedTabOnce) {
    // Selecting from code sends nothing by itself; the single entry below comes from Enter alone.
    main->tab_win->setValue(6);
    QTest::keyClick(main->tab_win, Qt::Key_Return);
    EXPECT_EQ(sentOps(), QStringList{QStringLiteral("TAB:win7")});
}

TEST_F(TabStripTest, FocusTabSelectsTheActiveWindowsTabOrNone) {
    main->tab_win->setValue(7);
    main->focus_tab();
    EXPECT_EQ(main->tab_win->Value(), 1);
    // No record now carries the active window's name, so focus_tab has nothing to select and the
    // strip goes to -1.
    windowRegistryState().arr_tabs[2].win_name = QStringLiteral("elsewhere").leftJustified(20);
    main->focus_tab();
    EXPECT_EQ(main->tab_win->Value(), -1);
}

TEST_F(TabStripTest, PicksThatNameNoTabRecordDoNothing) {
    // The strip keeps its ten tabs while only records 1 and 2 remain, so position 6 would lead to
    // record 7, beyond the end of the list.
    windowRegistryState().arr_tabs.resize(3);
    windowRegistryState().g_num_tabs = 2;
    main->tab_win_MouseDown(6, 1, 0, 0, 0);
    main->tab_win_MouseUp(6, 1, 0, 0, 0);
    type(QStringLiteral("9"));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(errorRecords().isEmpty());
}

} // namespace
} // namespace veltra::testing
