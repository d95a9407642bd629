// A large block of rows from the stand-in host while the host waits for
// answers: a message sent in the middle of the block is answered while the
// rows before it are still being written into the grid, and every row still
// arrives in its place.

#include "host_screen_test_support.h"

#include "grid/flex_grid.h"
#include "../../session/tests/ok_noting_writer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace veltra {
namespace {

using testing::FieldDef;

constexpr int kRows = 4000;

QString rowName(int row) { return QStringLiteral("שם %1").arg(row); }

// The host's records of rows from..to: a number and a name each.
QString rowsOf(int from, int to) {
    const QString blanks = QStringLiteral("\\s").repeated(18);
    QString s;
    for (int r = from; r <= to; ++r) {
        s += QStringLiteral("record SHOW||1|%1%2\nrecord SHOW||2|%1%3\nrecord SHOW|EOL\n")
                 .arg(blanks, QString::number(r), rowName(r));
        if (r % 100 == 0 || r == to)
            s += QStringLiteral("send\n");
    }
    return s;
}

class ShowBlockAnswers : public testing::HostScreenTest {};

TEST_F(ShowBlockAnswers, AMessageInTheMiddleIsAnsweredBeforeTheRowsBeforeItAreShownAndEveryRowArrives) {
    // The first half of the block, then two messages, each waited for: the
    // second is written only once the client has answered the first, that
    // is once it has read every row before it. The rest follows the second
    // answer.
    FieldDef number;
    number.type = QStringLiteral("5");
    const int half = kRows / 2;
    const QString script =
        QStringLiteral("timeout 60000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
        testing::hostDefinesScreen(QStringLiteral("W_ROWS"), QStringLiteral("P_ROWS"), {number, FieldDef{}}) +
        rowsOf(1, half) +
        QStringLiteral("record HODAA|||first-half-sent\nsend\nack\nrecord HODAA|||still-working\nsend\nack\n") +
        rowsOf(half + 1, kRows) +
        QStringLiteral("record SHOW|EOB||%1\nrecord CONTINUE\nsend\n").arg(QStringLiteral("\\s").repeated(30));
    ASSERT_TRUE(connect(script));
    std::vector<int> rowsAtOk;
    // Each OK noted with the grid rows the screen held when the client wrote it.
    session->setRecordWriter(std::make_unique<testing::OkNotingWriter>(
        session->tcpclient,
        [] {
            const kelet* screen = qobject_cast<kelet*>(loadedForms().byName(QStringLiteral("kelet")));
            return screen ? screen->flex->Rows() : 0;
        },
        rowsAtOk));

    ASSERT_TRUE(sim.waitForFinished(60000)) << sim.report().toStdString();
    kelet* screen = screenNamed(QStringLiteral("W_ROWS"));
    ASSERT_NE(screen, nullptr);
    // The host is done once it has the last answer; the client may still be
    // writing the rows before it. Past the block's end it enters its first
    // row and tells the host so.
    auto enteredARow = [&] {
        const QList<QByteArray> records = sim.received();
        return std::any_of(records.begin(), records.end(), [](const QByteArray& r) { return r.startsWith("BEFORE_ROW"); });
    };
    ASSERT_TRUE(QTest::qWaitFor(enteredARow, 60000)) << sim.received().join('\n').toStdString();

    // The window's and the two messages' answers.
    ASSERT_EQ(rowsAtOk.size(), 3u);
    EXPECT_LT(rowsAtOk[2], half) << "the second message was answered only once the rows before it were shown";

    grid::FlexGrid& grid = *screen->flex;
    for (int row : {1, half, half + 1, kRows}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid.TextMatrix(row, 1), QString::number(row));
        EXPECT_EQ(grid.TextMatrix(row, 2), rowName(row));
    }
    // The grid's drawing, held while the rows streamed, goes on: its views
    // know every row, down to the last.
    EXPECT_NE(grid.Redraw(), grid::RedrawNone);
    grid.setTopRow(kRows);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.BottomRow(), grid.Rows() - 1);
}

} // namespace
} // namespace veltra
