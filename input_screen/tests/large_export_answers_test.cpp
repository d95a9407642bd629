// A large spreadsheet export of a screen the stand-in host opened, while the
// host sends a message it waits to have answered and then a record that
// empties or closes the window: the message is answered while the export is
// still writing, the window's record waits for the export's end, and the
// file holds every row as the screen showed it when the export began.

#include "host_screen_test_support.h"

#include "export_folder_support.h"
#include "workbook_reader.h"

#include "sliced_work.h"

#include "codepage/codepage.h"
#include "grid/flex_grid.h"
#include "../../session/tests/ok_noting_writer.h"

#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <memory>
#include <vector>

namespace veltra {
namespace {

constexpr int kRows = 2000;

class LargeExportAnswers : public testing::HostScreenTest {
protected:
    testing::ExportFolder folder;
    int normalSlice = SlicedWork::setSliceStepsForTesting(1);
    // Whether the export under test had not yet returned, at each OK the
    // client wrote.
    bool exporting = false;
    std::vector<int> exportingAtOk;

    void TearDown() override {
        SlicedWork::setSliceStepsForTesting(normalSlice);
        testing::HostScreenTest::TearDown();
    }

    // The host opens the numbered rows, lets the client enter the first,
    // and holds; once let go, it sends a message, waits for its answer and
    // then sends the window's record.
    ::testing::AssertionResult openRows(const QString& windowRecord) {
        const QString script = QStringLiteral("timeout 60000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
                               testing::hostOpensNumberedRows(kRows) +
                               testing::numberedRowDialogue(1, QStringLiteral("fld_1")) +
                               QStringLiteral("hold\nrecord HODAA|||exporting\nsend\nack\n") + windowRecord +
                               QStringLiteral("\nsend\nack\n");
        if (::testing::AssertionResult connected = connect(script); !connected)
            return connected;
        if (!hostDone([this] { return screenNamed(QStringLiteral("W_ROWS")) && !session->records_pending(); }))
            return ::testing::AssertionFailure() << sim.report().toStdString();
        folder.start(folders.program());
        session->setRecordWriter(std::make_unique<testing::OkNotingWriter>(
            session->tcpclient, [this] { return exporting ? 1 : 0; }, exportingAtOk));
        return ::testing::AssertionSuccess();
    }

    // The host is let go as soon as the event loop runs: with today's
    // export in one go, only after it.
    void letTheHostGoOnOnceTheEventLoopRuns() {
        QTimer::singleShot(0, &sim, [this] { sim.proceed(); });
    }

    static QByteArray expectedFile() {
        QByteArray bytes = codepage::encode(QStringLiteral("\"שדה\",\"שדה\",\"\"\r\n"));
        for (int r = 1; r <= kRows; ++r)
            bytes += QStringLiteral("\"%1\",\"name %1\",\"\"\r\n").arg(r).toLatin1();
        return bytes;
    }
};

TEST_F(LargeExportAnswers, TheFileIsWrittenWhileTheMessageIsAnsweredAndTheHostEmptyingTheWindowWaitsForIt) {
    ASSERT_TRUE(openRows(QStringLiteral("record CLEAR_WIN|W_ROWS")));
    kelet* screen = screenNamed(QStringLiteral("W_ROWS"));
    stationSettings().g_transfer_to_excel = QStringLiteral("1");

    letTheHostGoOnOnceTheEventLoopRuns();
    exporting = true;
    main->f_excel_Click();
    exporting = false;

    const QString path = folder.exports + QStringLiteral("veltra_data.csv");
    ASSERT_EQ(folder.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_EQ(testing::readFileBytes(path), expectedFile()) << "every row, as the screen showed it";
    ASSERT_TRUE(sim.waitForFinished(60000)) << sim.report().toStdString();
    // The message's answer and the window record's, both while the file
    // was being written.
    EXPECT_EQ(exportingAtOk, (std::vector<int>{1, 1}));
    // The window's record was handled once the export was done.
    ASSERT_TRUE(recordsHandled());
    EXPECT_LT(screen->flex->Rows(), 3) << "the host emptied the window after the export";
}

TEST_F(LargeExportAnswers, TheWorkbookIsBuiltWhileTheMessageIsAnsweredAndTheHostClosingTheWindowWaitsForIt) {
    ASSERT_TRUE(openRows(QStringLiteral("record CLOSE_WIN|W_ROWS")));
    kelet* screen = screenNamed(QStringLiteral("W_ROWS"));
    stationSettings().g_transfer_to_excel = QStringLiteral("0");
    // As the spreadsheet command does: the file, then the workbook from it;
    // the host goes on during the workbook's making.
    QString path = folder.exports + QStringLiteral("veltra_data.csv");
    ASSERT_TRUE(screen->write_excel_file_table_reg(path));
    ASSERT_TRUE(exportingAtOk.empty());

    letTheHostGoOnOnceTheEventLoopRuns();
    exporting = true;
    screen->write_excel_file_table_des(path, false);
    exporting = false;

    const QString workbook = folder.exports + QStringLiteral("veltra_data.xlsx");
    ASSERT_EQ(folder.opened, QList<QUrl>{QUrl::fromLocalFile(workbook)});
    ASSERT_TRUE(sim.waitForFinished(60000)) << sim.report().toStdString();
    EXPECT_EQ(exportingAtOk, (std::vector<int>{1, 1}));
    EXPECT_TRUE(QTest::qWaitFor([] { return screenNamed(QStringLiteral("W_ROWS")) == nullptr; }, 8000))
        << "the host closed the window after the export";

    QString error;
    const QJsonObject book = testing::readWorkbookExtent(workbook, &error);
    ASSERT_FALSE(book.isEmpty()) << error.toStdString();
    const QJsonObject sheet = book.value(QStringLiteral("sheets")).toArray().at(0).toObject();
    EXPECT_EQ(sheet.value(QStringLiteral("lastRow")).toInt(), kRows + 1);
    EXPECT_EQ(sheet.value(QStringLiteral("lastCol")).toInt(), 2);
    const QJsonArray last = sheet.value(QStringLiteral("last")).toArray();
    EXPECT_EQ(last.at(0).toDouble(), kRows);
    EXPECT_EQ(last.at(1).toString(), QStringLiteral("name %1").arg(kRows));
}

} // namespace
} // namespace veltra
