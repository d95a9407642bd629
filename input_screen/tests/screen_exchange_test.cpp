// The input screen end to end over loopback: the stand-in host plays
// tools/host_sim/scripts/input_screen_exchange.script, opening and filling a
// screen of the real client, and the test works that screen as a user would
// (commands, clicks and keys); the host's script checks every record the
// client sends.

#include "host_screen_test_support.h"

#include "mdl_arr_window.h"
#include "shell_state.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

namespace veltra {
namespace {

QString exchangeScript() {
    QFile file(qEnvironmentVariable("VELTRA_SOURCE_DIR") +
               QStringLiteral("/tools/host_sim/scripts/input_screen_exchange.script"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

using ScreenExchange = testing::HostScreenTest;

TEST_F(ScreenExchange, OpenFillCriteriaQueryAndCloseOverLoopback) {
    const QString script = exchangeScript();
    ASSERT_FALSE(script.isEmpty());
    ASSERT_TRUE(connect(script));

    // The host opens the screen, defines it and fills it with two rows.
    kelet* screen = nullptr;
    ASSERT_TRUE(hostDone([&] {
        screen = screenNamed(QStringLiteral("W_ORDERS"));
        return screen && screen->flex->Rows() > 2 && screen->flex->TextMatrix(2, 1) == QLatin1String("1002");
    })) << sim.report().toStdString();
    // Its answer to MAKE_SHOW was the number of rows it shows.
    ASSERT_GE(sim.received().size(), 3);
    EXPECT_TRUE(sim.received()[2].startsWith(QByteArray::number(screen->paging.num_rows_in_screen)))
        << sim.received()[2].constData();

    // Shown by the host, the screen came to the front: its activation named
    // it the action window of the records that follow (CRITERIA below).
    EXPECT_EQ(shellState().g_kod_peula_win, vb::Fixed(QStringLiteral("W_ORDERS"), 20));

    // The user widens the window: the grid's room grows with it, and the
    // grid, already as wide as its columns, keeps its width.
    auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_NE(frame, nullptr);
    const int room = screen->state.flex_width;
    const int fitted = screen->flex->width();
    frame->resize(700, 420);
    QApplication::processEvents();
    grid::FlexGrid& grid = *screen->flex;
    ASSERT_GT(screen->state.flex_width, room);
    ASSERT_EQ(grid.width(), fitted);
    auto clickCell = [&](int row, int col) { HostScreenTest::clickCell(grid, row, col); };
    auto keyTarget = [&] { return HostScreenTest::keyTarget(grid); };
    const qsizetype afterFirstRow = sim.received().size();
    auto sentSoFar = [&](qsizetype n) { return hostDone([&] { return sim.received().size() >= afterFirstRow + n; }); };

    // The second record, clicked: its row dialogue (five records).
    clickCell(2, 1);
    ASSERT_TRUE(sentSoFar(5)) << sim.report().toStdString();
    // Its name, clicked: BEFORE.
    clickCell(2, 2);
    ASSERT_TRUE(sentSoFar(6)) << sim.report().toStdString();
    ASSERT_EQ(grid.Col(), 2);
    // "abc" and Enter: the first key opens the editor, which takes the rest.
    QTest::keyClick(&grid, 'a');
    ASSERT_TRUE(grid.isEditing());
    QTest::keyClicks(grid.editorWidget(), QStringLiteral("bc"));
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    ASSERT_TRUE(sentSoFar(7)) << sim.report().toStdString();
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("abc"));
    // End: the field once more, then UPDATE; the host takes the row and
    // moves to the blank new one, whose row dialogue follows.
    // (The AFTER, the acknowledgement of FOCUS_FLD, UPDATE, the two of UPDATE
    // and NEXT_ROW, and BEFORE_ROW.)
    QTest::keyClick(keyTarget(), Qt::Key_End);
    ASSERT_TRUE(sentSoFar(13)) << sim.report().toStdString();
    EXPECT_EQ(grid.Row(), 3);

    // Criteria: the user's command, then a criterion typed under the amount.
    QAction* criteria = item("f_criteria");
    ASSERT_TRUE(criteria->isEnabled());
    criteria->trigger();
    ASSERT_TRUE(hostDone()) << sim.report().toStdString();
    ASSERT_EQ(screen->get_sw_show(), QStringLiteral("criteria"));
    // To the amount's cell with the arrow keys, the way of the reading
    // direction.
    const Qt::Key next = grid.RightToLeft() ? Qt::Key_Left : Qt::Key_Right;
    for (int i = 0; i < 3 && grid.Col() < 3; ++i)
        QTest::keyClick(&grid, next);
    ASSERT_EQ(grid.Col(), 3);
    // The first key opens the cell's editor, which takes the others.
    QTest::keyClick(&grid, '>');
    ASSERT_NE(grid.editorWidget(), nullptr);
    QTest::keyClicks(grid.editorWidget(), QStringLiteral("110"));
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.EditText(), QStringLiteral(">110"));
    // End runs the query.
    const qsizetype beforeQuery = sim.received().size();
    QTest::keyClick(keyTarget(), Qt::Key_End);

    // The host answers with the matching row, asks for the criteria text
    // and focuses record 1: the query, the text and the record's number.
    ASSERT_TRUE(hostDone([&] { return sim.received().size() >= beforeQuery + 3; })) << sim.report().toStdString();
    EXPECT_EQ(screen->get_sw_show(), QStringLiteral("zar"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("1002"));
    EXPECT_TRUE(grid.TextMatrix(2, 1).isEmpty());

    // The close box asks the host; the host's CLOSE_WIN unloads the window.
    QPointer<kelet> watched(screen);
    frame->close();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 8000));
    EXPECT_EQ(get_index_arr_window(vb::Fixed(QStringLiteral("W_ORDERS"), 20)), -1);
}

} // namespace
} // namespace veltra
