// Host records whose values the screen cannot convert, against the stand-in
// host: each is refused and written down, changes nothing on the screen,
// is acknowledged as its operation is, and the session goes on as before.

#include "host_screen_test_support.h"

#include "VORIREV.h"
#include "frm_buffer.h"
#include "frm_tikshoret.h"
#include "mdl_system.h"
#include "session_state.h"
#include "socket_record_writer.h"

#include "host_sim.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

class RefusedRecords : public testing::KeletTest {
protected:
    host_sim::HostSim sim;
    QString errorDocument() const { return fileText(folders.temp() + QStringLiteral("err_veltra_Z2U.z2u")); }
    // The host sends each record (and takes its acknowledgement), then the
    // lines of more, then field 2's value "shown"; the session has handled
    // them all once that value shows.
    template <size_t N>
    void play(const char* const (&records)[N], const QString& more = QString()) {
        session->setRecordWriter(std::make_unique<SocketRecordWriter>(session->tcpclient, nullptr));
        foundationState().g_lock_input_mode = 1;
        Unhook();
        QString script = QStringLiteral("timeout 1000\n");
        for (const char* record : records)
            script += QStringLiteral("record %1\nsend\nack\n").arg(QString::fromUtf8(record));
        script += more + QStringLiteral("record DISP_FLD|fld_2|2|shown\nsend\nack\ntimeout 5000\n") +
                  testing::nothingMoreThenAnAcknowledgedMessage();
        ASSERT_TRUE(sim.loadScript(script)) << sim.scriptError().toStdString();
        ASSERT_TRUE(sim.start());
        session->OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
        ASSERT_EQ(session->socketState(), RecordWriter::kConnected);
        EXPECT_TRUE(sim.waitForFinished(10000)) << sim.report().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return flex().TextMatrix(1, 2) == QLatin1String("shown"); }, 3000));
    }
};

TEST_F(RefusedRecords, FiveMalformedColourRecordsAreRefusedAndTheSessionGoesOn) {
    define({FieldDef{}, FieldDef{}});
    records(2);
    screen->paging.setPage(0, 1);
    flex().setTextMatrix(1, 1, QStringLiteral("kept"));
    const QColor before = flex().CellBackColor(1, 1);

    // Each value after the prefix would show in field 1 if the record were
    // taken; the host gives the client a second for each OK.
    const char* malformed[] = {
        "DISP_COLOR|fld_1|1|abcdefghijklmnopqrbad1",         // letters for colours
        "DISP_COLOR|fld_1|1|-1-1-1-1-1-1-1-1-1bad2",         // negative numbers across the parts
        "DISP_COLOR|fld_1|1|255000",                         // data shorter than the prefix
        "DISP_COLOR|fld_1|ab|255000000000255000bad4",        // a field number of letters
        "DISP_COLOR|fld_1|1|999999999000255000bad6",         // parts past 255
    };
    play(malformed, QStringLiteral("record HODAA|||נשמר\nsend\nack\n"));

    // Nothing of the refused records reached the screen.
    EXPECT_EQ(flex().TextMatrix(1, 1), "kept");
    EXPECT_EQ(flex().CellBackColor(1, 1), before);
    EXPECT_EQ(main->Status_Msg_text->text(), QStringLiteral("נשמר"));
    // No program fault: the fault window stays for the client's own faults.
    EXPECT_EQ(frm_buffer::loaded(), nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_FALSE(programEndRequested());

    const QString errors = errorDocument();
    const char* named[] = {
        "host record DISP_COLOR refused: background colour 'abcdefghi' is not three numbers up to 255",
        "host record DISP_COLOR refused: background colour '-1-1-1-1-' is not three numbers up to 255",
        "host record DISP_COLOR refused: background colour '255000' is shorter than its nine columns",
        "host record DISP_COLOR refused: field number 'ab' is not a whole number from 1 to 2",
        "host record DISP_COLOR refused: background colour '999999999' is not three numbers up to 255",
    };
    for (const char* text : named)
        EXPECT_TRUE(errors.contains(QString::fromUtf8(text))) << text << "\n" << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("proc:"))) << "no program error was written";
}

// A display command for a field the screen does not have (0, or 9 of 2)
// does nothing: acknowledged, nothing shown, and no line in the error
// document, for it is no fault.
TEST_F(RefusedRecords, DisplayCommandsForAFieldOutsideTheTableDoNothing) {
    define({FieldDef{}, FieldDef{}});
    records(2);
    screen->paging.setPage(0, 1);
    flex().setTextMatrix(1, 1, QStringLiteral("kept"));
    flex().setTextMatrix(1, 2, QStringLiteral("kept"));
    const QColor before = flex().CellBackColor(1, 1);

    const char* outside[] = {
        "DISP_FLD|fld_1|0|none0",
        "DISP_FLD|fld_9|9|none9",
        "DISP_COLOR|fld_1|0|255000000000255000none0",
        "DISP_COLOR|fld_9|9|255000000000255000none9",
    };
    // A row's loop has no acknowledgement of its own: it goes with the value after it.
    play(outside, QStringLiteral("record DISP_LOOP|fld_9|9|255000000000255000none9\n"));

    EXPECT_EQ(flex().TextMatrix(1, 1), "kept");
    EXPECT_EQ(flex().CellBackColor(1, 1), before);
    EXPECT_EQ(frm_buffer::loaded(), nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    const QString errors = errorDocument();
    EXPECT_FALSE(errors.contains(QStringLiteral("DISP_"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("proc:"))) << errors.toStdString();
}

// Rows the host shows in a window it has just opened, some of their values
// malformed: each of those is refused on arrival (a row value has no OK of
// its own), the good values show in their cells with their colours, and the
// host's next record is acknowledged within a second.
class RefusedShowRows : public testing::HostScreenTest {};

TEST_F(RefusedShowRows, MalformedRowValuesAreRefusedAndTheGoodRowsShow) {
    const QString blanks = QStringLiteral("\\s").repeated(18);
    // Each would put its "bad" text into row 2 if it were taken, or keep its
    // prefix for the end of the block.
    const struct {
        const char* record;
        const char* named;
    } malformed[] = {
        {"SHOW||1|abcdefghijklmnopqrbad1", "background colour 'abcdefghi' is not three numbers up to 255"},
        {"SHOW||2|-1-1-1-1-1-1-1-1-1bad2", "background colour '-1-1-1-1-' is not three numbers up to 255"},
        {"SHOW||1|255000", "background colour '255000' is shorter than its nine columns"},
        {"SHOW||2|255000000abcdefghibad4", "text colour 'abcdefghi' is not three numbers up to 255"},
        {"SHOW||1|000000000255255999bad5", "text colour '255255999' is not three numbers up to 255"},
        {"SHOW||ab|%1bad6", "field number 'ab' is not a whole number from 1 to 3"},
        {"SHOW||0|%1bad7", "field number '0' is not a whole number from 1 to 3"},
        {"SHOW||4|%1bad8", "field number '4' is not a whole number from 1 to 3"},
    };
    // Row 1 with a green background for its name; row 2 with its own key
    // (the field after the last), then the malformed values, each alone.
    QString script = QStringLiteral("timeout 5000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
                     testing::hostDefinesScreen(QStringLiteral("W1"), QStringLiteral("P1"), {FieldDef{}, FieldDef{}}) +
                     QStringLiteral("record SHOW||1|%1%2\nrecord SHOW||2|000255000%3dan\nrecord SHOW|EOL\n")
                         .arg(blanks, QStringLiteral("7"), QStringLiteral("\\s").repeated(9)) +
                     QStringLiteral("record SHOW||1|%1%2\nrecord SHOW||2|%1eli\nrecord SHOW||3|%1k2\nsend\n")
                         .arg(blanks, QStringLiteral("41"));
    for (const auto& m : malformed)
        script += QStringLiteral("record %1\nsend\n").arg(QString::fromUtf8(m.record).replace(QStringLiteral("%1"), blanks));
    script += QStringLiteral("record SHOW|EOL\nrecord SHOW|EOB||%1\nsend\n"
                             "timeout 1000\nrecord HODAA|||נשמר\nsend\nack\ntimeout 5000\n")
                  .arg(QStringLiteral("\\s").repeated(30)) +
              testing::nothingMoreThenAnAcknowledgedMessage();
    // A program fault window would wait for the user: it is counted and put
    // away.
    QStringList faultWindows;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            faultWindows << modal->objectName();
            modal->done(QDialog::Rejected);
        }
    });
    closer.start();
    ASSERT_TRUE(connect(script));
    EXPECT_TRUE(sim.waitForFinished(10000)) << sim.report().toStdString();
    EXPECT_TRUE(recordsHandled());
    closer.stop();

    kelet* screen = screenNamed(QStringLiteral("W1"));
    ASSERT_NE(screen, nullptr);
    grid::FlexGrid& grid = *screen->flex;
    EXPECT_EQ(grid.TextMatrix(1, 1), "7");
    EXPECT_EQ(grid.TextMatrix(1, 2), "dan");
    EXPECT_EQ(grid.CellBackColor(1, 2), QColor(0, 255, 0));
    EXPECT_EQ(grid.TextMatrix(2, 1), "41");
    EXPECT_EQ(grid.TextMatrix(2, 2), "eli");
    EXPECT_EQ(grid.TextMatrix(2, 3), "k2") << "the row's own key is a value the screen takes";
    // The two rows and the empty one for a new record: no row of its own
    // for the refused values.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(3, 1), "");
    EXPECT_EQ(grid.TextMatrix(3, 2), "");
    // Nothing of the refused values' colours either.
    for (int col : {1, 2}) {
        EXPECT_EQ(grid.CellBackColor(2, col), grid.CellBackColor(1, 1)) << col;
        EXPECT_EQ(grid.CellForeColor(2, col), grid.CellForeColor(1, 1)) << col;
    }
    EXPECT_EQ(main->Status_Msg_text->text(), QStringLiteral("נשמר"));
    // No program fault: the fault window stays for the client's own faults.
    EXPECT_TRUE(faultWindows.isEmpty()) << faultWindows.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(frm_buffer::loaded(), nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_FALSE(programEndRequested());

    const QString errors = fileText(folders.temp() + QStringLiteral("err_veltra_Z2U.z2u"));
    for (const auto& m : malformed)
        EXPECT_TRUE(errors.contains(QStringLiteral("host record SHOW refused: ") + QString::fromUtf8(m.named)))
            << m.named << "\n" << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("proc:"))) << "no program error was written";
}

// In the form view a block's end places the form by three numbers of ten
// columns (the record, the row, the field): an end whose numbers are not
// numbers is refused and places nothing; a sound one then places the form.
TEST_F(RefusedRecords, AFormViewBlockEndWhoseNumbersAreNotNumbersIsRefused) {
    define({FieldDef{}, FieldDef{}});
    value(1, QStringLiteral("7"));
    value(2, QStringLiteral("dan"));
    host(QStringLiteral("SHOW"), QStringLiteral("EOL"));
    // The user's form view of the screen.
    screen->state.sw_show = QStringLiteral("rahav");
    screen->paging.curr_col_sade = 1;

    const struct {
        const char* data;
        const char* named;
    } malformed[] = {
        {"       abc         1         2", "block offset 'abc' is not a whole number from -32768 to 32767"},
        {"         0        1x         2", "block position '1x' is not a whole number from -32768 to 32767"},
        {"         0         1     99999", "block field '99999' is not a whole number from -32768 to 32767"},
        {"         0         1", "block field '' is not a whole number from -32768 to 32767"},
    };
    for (const auto& m : malformed) {
        host(QStringLiteral("SHOW"), QStringLiteral("EOB"), QString(), QString::fromUtf8(m.data));
        EXPECT_EQ(screen->paging.curr_col_sade, 1) << m.data;
    }
    host(QStringLiteral("SHOW"), QStringLiteral("EOB"), QString(), QStringLiteral("         0         1         2"));
    EXPECT_EQ(screen->paging.curr_col_sade, 2);

    EXPECT_EQ(frm_buffer::loaded(), nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    const QString errors = errorDocument();
    for (const auto& m : malformed)
        EXPECT_TRUE(errors.contains(QStringLiteral("host record SHOW refused: ") + QString::fromUtf8(m.named)))
            << m.named << "\n" << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("proc:"))) << errors.toStdString();
}

// A refused record of a hidden field is written down with its value blank,
// as the logs write it.
TEST_F(RefusedRecords, ARefusedRecordOfAHiddenFieldIsWrittenWithoutItsValue) {
    FieldDef hidden;
    hidden.type = QStringLiteral("503");
    define({hidden, FieldDef{}});
    records(1);
    QString OP = QStringLiteral("DISP_COLOR"), OBJ = QStringLiteral("fld_1"), OBJ_NUM = QStringLiteral("1"),
            DATA = QStringLiteral("abcdefghijklmnopqrsecret9");
    EXPECT_TRUE(screen->nihul_masach(OP, OBJ, OBJ_NUM, DATA));

    const QString errors = errorDocument();
    EXPECT_TRUE(errors.contains(QStringLiteral("host record DISP_COLOR refused: background colour 'abcdefghi' is "
                                               "not three numbers up to 255; OBJ=>fld_1 OBJ_NUM=>1 "
                                               "DATA=>abcdefghijklmnopqr       ")))
        << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("secret9"))) << errors.toStdString();
}

} // namespace
} // namespace veltra
