/*
 * Drives the query menus and checks the requests they send. Opening a menu asks for its list with
 * ACCEPT, choosing an entry runs the query with RETRIEVE, and the designer opens once the trial
 * list is there. The list indexes and the designer flag in queriesState() carry what was already
 * asked for from one click to the next, so some tests set them by hand first. Requests collect in
 * sent, where the tests read the fixed-width header and data fields.
 */
#include "command_test_support.h"

#include "frm_formula_editor.h"
#include "main_commands.h"
#include "mdl_screen_event.h"
#include "mdl_sheilta_menus.h"
#include "queries_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace veltra::testing {
namespace {

class QueryMenuTest : public CommandTest {
protected:
    void TearDown() override {
        // This state lives outside the fixture; left over, it could keep a menu in the next test
        // from sending its request.
        queriesState().reset();
        CommandTest::TearDown();
    }
    // The user opens a menu and closes it again.
    void open(const char* menu) {
        QMenu* m = item(menu)->menu();
        // popup() returns at once, whereas exec() would wait for a user to close the menu.
        m->popup(QPoint(10, 10));
        m->hide();
    }
    // A loaded item of a query list, laid out as the catalogue loader lays
    // it out.
    QAction* addQuery(const char* array, const QString& number, const QString& owner, const QString& name,
                      const QString& kind = QStringLiteral("0")) {
        auto* action = new QAction(QStringLiteral("   ") + number.leftJustified(6) + QStringLiteral("   long name"), main.get());
        // The fields are the owner in 20 characters, five fixed ones, the kind at offset 25 and
        // the name at offset 26, padded to 20.
        action->setData(owner.leftJustified(20) + QStringLiteral("0001N") + kind + name.leftJustified(20));
        main->commands().addElement(QString::fromLatin1(array), action);
        return action;
    }
};

TEST_F(QueryMenuTest, TheMainListIsAskedForOnceASession) {
    openCommandScreen();
    sessionState().curr_knisa = QStringLiteral("120");
    open("f_sheilta");
    open("f_sheilta");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("SHEILTA"));
    EXPECT_EQ(sent[0].obj, QStringLiteral("ACCEPT"));
    EXPECT_EQ(sent[0].data, QStringLiteral("0"));
    EXPECT_EQ(sent[0].header, QStringLiteral("win").leftJustified(20) + QString(20, QLatin1Char(' ')) +
                                  QStringLiteral("1").leftJustified(8) + QStringLiteral("120").leftJustified(10));
    EXPECT_EQ(queriesState().g_sheilta_idx_1, -1);
    // The trial list is asked for on its own.
    open("f_sheilta_trying");
    open("f_sheilta_trying");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].data, QStringLiteral("1"));
}

TEST_F(QueryMenuTest, DesignerItemsFollowTheDictionaryFile) {
    sessionState().path_dic_file = folders.program() + QStringLiteral("veltra_dic.rec");
    // The file is looked for when this runs, so it has to be called again once the file is there.
    enabled_sheilta();
    EXPECT_FALSE(item("f_sheilta_builder")->isVisible());
    EXPECT_FALSE(item("f_sheilta_trying")->isVisible());
    writeFileBytes(sessionState().path_dic_file, "dic");
    enabled_sheilta();
    EXPECT_TRUE(item("f_sheilta_builder")->isVisible());
    EXPECT_TRUE(item("f_sheilta_trying")->isVisible());
}

TEST_F(QueryMenuTest, TheDesignerWaitsForTheTrialList) {
    openCommandScreen();
    item("f_sheilta_builder")->trigger();
    // The click sends the trial list's request instead of opening the designer, and
    // sw_sheilta_builder remembers that the designer was wanted.
    EXPECT_EQ(ops(), QStringList{QStringLiteral("SHEILTA")});
    EXPECT_EQ(sent[0].data, QStringLiteral("1"));
    EXPECT_TRUE(queriesState().sw_sheilta_builder) << "the end of the catalogue opens it";
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_formula_editor")));
}

TEST_F(QueryMenuTest, ChoosingAQueryRunsIt) {
    openCommandScreen();
    addQuery("f_sheilta_1_i", QStringLiteral("42"), QStringLiteral("dana"), QStringLiteral("sales"), QStringLiteral("4"));
    queriesState().g_sheilta_idx_1 = 1;
    main->f_sheilta_1_i_Click(1);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("SHEILTA"));
    EXPECT_EQ(sent[0].obj, QStringLiteral("RETRIEVE"));
    // Unlike in the list request, the header starts with the query's name, and the window's name
    // moves to the data.
    EXPECT_EQ(sent[0].header.left(20).trimmed(), QStringLiteral("sales"));
    EXPECT_EQ(sent[0].header.mid(40, 8).trimmed(), QStringLiteral("42"));
    EXPECT_EQ(sent[0].data.left(20).trimmed(), QStringLiteral("win"));
    EXPECT_EQ(shellState().g_win_mode, QStringLiteral("4"));
}

TEST_F(QueryMenuTest, ALastRunEntryFindsItsQueryByNumberAndOwner) {
    openCommandScreen();
    QAction* renamed = addQuery("f_sheilta_1_i", QStringLiteral("42"), QStringLiteral("dana"), QStringLiteral("new name"));
    queriesState().g_sheilta_idx_1 = 1;
    auto* last = new QAction(QStringLiteral("42   sales"), main.get());
    // The entry's text gives the number 42 and its data the owner after one leading character. The
    // names differ, "sales" against "new name", and the query is still found.
    last->setData(QStringLiteral("0dana"));
    main->commands().addElement(QStringLiteral("f_sheilta_last_three"), last);
    QMenu* popup = item("f_sadot")->menu();
    emit popup->triggered(last);
    ASSERT_EQ(sent.size(), 1) << "found by its number and owner, blanks aside";
    EXPECT_EQ(sent[0].header.left(20).trimmed(), QStringLiteral("new name"));
    sent.clear();
    renamed->setEnabled(false);
    emit popup->triggered(last);
    EXPECT_TRUE(sent.isEmpty()) << "a disabled query is not run";
}

TEST_F(QueryMenuTest, WithTheTrialListThereTheDesignerOpensOverAFreshScreenFile) {
    const QString file = folders.temp() + QStringLiteral("screen.z2u");
    writeFileBytes(file, "old");
    // The designer starts over the dictionary and the formula list.
    QDir().mkpath(folders.program() + QStringLiteral("duv_files"));
    sessionState().path_dic_file = folders.program() + QStringLiteral("duv_files/veltra_dic.rec");
    writeFileBytes(sessionState().path_dic_file, "");
    writeFileBytes(folders.program() + QStringLiteral("duv_files/excel_func.z2u"), "SUM=SUM()\r\n");
    // Asking for the main list leaves -1 in its index as well. Set here for the trial list, it
    // makes the click open the designer instead of sending a request.
    queriesState().g_sheilta_idx_2 = -1;
    openTree();
    item("f_sheilta_builder")->setEnabled(true);
    // The click below returns after the modal designer has closed, so the timer is set first and
    // runs in the designer's own event loop; this flag carries the finding out.
    bool disabledWhileOpen = false;
    // The designer is modal: looked at, then closed as the user closes it.
    QTimer::singleShot(0, main.get(), [&] {
        disabledWhileOpen = !item("f_sheilta_builder")->isEnabled();
        if (frm_formula_editor* designer = frm_formula_editor::loaded())
            designer->reject();
    });
    item("f_sheilta_builder")->trigger();
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_EQ(readFileBytes(file), QByteArray()) << "no input screen: an empty description";
    EXPECT_FALSE(queriesState().sw_sheilta_builder);
    EXPECT_TRUE(sent.isEmpty());
    // Deferred deletion waits for an event loop, which the test does not run here. Delivering
    // those events by hand lets the checks below see the designer gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(item("f_sheilta_builder")->isEnabled());
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_formula_editor")));
}

} // namespace
} // namespace veltra::testing
