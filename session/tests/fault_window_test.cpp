// The host-fault window against the stand-in host: one window gathers the
// faults of the run, the acknowledgements go on while faults are shown and
// while a modal box is up, the records after a fault go to the error
// document up to its bound, and the window's report, mail file and End.

#include "session_start_test_support.h"

#include "TovrelWinSockModule.h"
#include "frm_buffer.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_system.h"

#include "host_sim.h"
#include "common_dialog/common_dialog.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

using namespace veltra;
using veltra::testing::SessionStartTest;

namespace {

// A window definition with the window's title in its columns from 79.
// A window line with only its border style (column 31) and its title.
QString windowDefinition(const QString& title) {
    return QString(30, ' ') + QStringLiteral("2") + QString(47, ' ') + title;
}

// A record of an operation no part of the client takes.
QString unknownRecord(int n) { return QStringLiteral("record NO_SUCH_OP|F%1|%1|def %1\n").arg(n); }

class FaultWindow : public SessionStartTest {
protected:
    host_sim::HostSim sim;

    void TearDown() override {
        commondialog::setAnswerer({});
        SessionStartTest::TearDown();
    }

    void connectTo(const QString& script) {
        ASSERT_TRUE(sim.loadScript(script)) << sim.scriptError().toStdString();
        ASSERT_TRUE(sim.start());
        form->OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
        ASSERT_EQ(form->socketState(), RecordWriter::kConnected);
    }

    QString errorDocument() const { return fileText(folders.temp() + QStringLiteral("err_veltra_Z2U.z2u")); }
};

TEST_F(FaultWindow, OneWindowGathersEveryFaultAndTheAcknowledgementsGoOn) {
    // The main window stands before the link does, as it does once the
    // menu has been shown.
    VORIREV::get().show();
    QCoreApplication::processEvents();
    QString script = QStringLiteral("timeout 5000\nrecord OPEN_WIN|ORDERS||") + windowDefinition(QStringLiteral("הזמנות")) +
                     QStringLiteral("\nsend\nack\n");
    for (int n = 1; n <= 6; ++n)
        script += unknownRecord(n) + QStringLiteral("send\n");
    // The host gives the client a second at most to acknowledge, and that
    // acknowledgement comes alone: the unknown records get none.
    script += QStringLiteral("record HODAA|||נשמר\nsend\ntimeout 1000\nack-alone\n");
    connectTo(script);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();

    frm_buffer* faults = frm_buffer::loaded();
    ASSERT_NE(faults, nullptr);
    EXPECT_EQ(VORIREV::get().findChildren<frm_buffer*>().size(), 1) << "one fault window for the run";
    const QString text = faults->r_buffer->toPlainText();
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(text.contains(QStringLiteral("OP=>NO_SUCH_OP OBJ=>F%1 ").arg(n))) << n;
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("; ").toStdString();
    EXPECT_EQ(VORIREV::get().Status_Msg_text->text(), QStringLiteral("נשמר")) << "handled, not only acknowledged";

    // The records after the first fault are in the error document.
    const QString errors = errorDocument();
    for (int n = 2; n <= 6; ++n)
        EXPECT_TRUE(errors.contains(QStringLiteral("OP=>NO_SUCH_OP OBJ=>F%1 ").arg(n))) << n;
    EXPECT_TRUE(errors.contains(QStringLiteral("OP=>HODAA")));

    // End, on the window the menu item shows, ends the program in order.
    VORIREV::get().f_buffer->trigger();
    faults->cmd_end->click();
    EXPECT_TRUE(programEndRequested());
}

TEST_F(FaultWindow, RecordsBehindAModalBoxAreAcknowledgedAndHandledWhileItIsUp) {
    // No window is shown yet: the first fault shows its box, and the box
    // stays until the host's next records have been answered.
    VORIREV::get();
    bool acknowledgedWhileUp = false;
    bool handledWhileUp = false;
    answer = [&](const msgbox::Request&) {
        acknowledgedWhileUp = QTest::qWaitFor([&] { return sim.received().size() >= 1; }, 3000);
        handledWhileUp = errorDocument().contains(QStringLiteral("OP=>NO_SUCH_OP OBJ=>F2 "));
        return int(msgbox::Ok);
    };
    connectTo(QStringLiteral("timeout 5000\n") + unknownRecord(1) + unknownRecord(2) +
              QStringLiteral("record HODAA|||נשמר\nsend\ntimeout 1000\nack\n"));
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    ASSERT_EQ(boxes.size(), 1) << "one box for the faults: " << boxTexts().join("; ").toStdString();
    EXPECT_EQ(boxes[0].title, QStringLiteral("תקלת SERVER "));
    EXPECT_TRUE(acknowledgedWhileUp);
    EXPECT_TRUE(handledWhileUp) << "the second fault went to the error document while the box was up";
    EXPECT_TRUE(programEndRequested());
}

TEST_F(FaultWindow, ARecordRefusedForItsLengthIsStillAcknowledgedAndTheSessionGoesOn) {
    VORIREV::get().show();
    QCoreApplication::processEvents();
    // A HODAA of 70,010 characters: past what any host sends, refused; the
    // host that sent it waits for its OK, a second at most.
    connectTo(QStringLiteral("timeout 1000\n"
                             "raw HODAA~5~\n"
                             "fill 70000 x\n"
                             "raw \\xC3\n"
                             "ack\n"
                             "record HODAA|||נשמר\n"
                             "send\n"
                             "ack-alone\n"));
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(errorDocument().contains(QStringLiteral("host record HODAA of 70010 characters refused (at most 65536)")))
        << errorDocument().toStdString();
    EXPECT_EQ(frm_buffer::loaded(), nullptr) << "no fault window for a refused record";
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("; ").toStdString();
    EXPECT_EQ(VORIREV::get().Status_Msg_text->text(), QStringLiteral("נשמר"));
    EXPECT_FALSE(programEndRequested());
}

TEST_F(FaultWindow, TheErrorDocumentTakesTheRecordsAfterAFaultUpToItsBound) {
    VORIREV::get().show();
    host_record unknown{QStringLiteral("NO_SUCH_OP"), QStringLiteral("F0"), QString(), QString()};
    DataTreatement(0, unknown);
    ASSERT_TRUE(VORIREV::get().f_buffer->isVisible());
    for (int n = 1; n <= kFaultRecordsLogged + 50; ++n) {
        host_record r{QStringLiteral("TEUR_TAB"), QStringLiteral("T%1").arg(n), QString(), QString()};
        DataTreatement(0, r);
    }
    const QString errors = errorDocument();
    EXPECT_TRUE(errors.contains(QStringLiteral("OBJ=>T%1 ").arg(kFaultRecordsLogged)));
    EXPECT_FALSE(errors.contains(QStringLiteral("OBJ=>T%1 ").arg(kFaultRecordsLogged + 1)));
    EXPECT_EQ(errors.count(QStringLiteral("the rest are not written")), 1);
}

TEST_F(FaultWindow, ItsReportBeginsWithTheNineLabelledLinesAndItsOwnTextStaysAsItWas) {
    VORIREV::get().show();
    sessionState().login_user = QStringLiteral("clerk7").leftJustified(20);
    sessionState().curr_knisa = QStringLiteral("00012");
    form->conc = QStringLiteral("01 ");
    form->hevra = QStringLiteral("02");
    form->init_title = QStringLiteral("מלאי");
    host_record unknown{QStringLiteral("NO_SUCH_OP"), QStringLiteral("F1"), QStringLiteral("1"), QStringLiteral("x")};
    DataTreatement(0, unknown);
    frm_buffer* faults = frm_buffer::loaded();
    ASSERT_NE(faults, nullptr);
    const QString own = faults->r_buffer->toPlainText();

    const QStringList lines = faults->get_r_bffer_text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 10) << "nine lines, each ended";
    EXPECT_EQ(lines[0], QStringLiteral("USER:                clerk7              "));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Time:                ")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("  ;  ")));
    EXPECT_EQ(lines[2], QStringLiteral("KNISA:               00012"));
    EXPECT_EQ(lines[3], QString());
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("מלאי    ; 01 ;    02 ;    ")));
    EXPECT_EQ(lines[5], QStringLiteral("D.B:Conc:Hevra:      מלאי   01   02"));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Version Number:      Version ")));
    EXPECT_EQ(lines[7], QStringLiteral("Last DataArrival:    NO_SUCH_OPF11x"));
    EXPECT_EQ(lines[8], QString()) << "no input screen active";

    // The mail file is written anew each time.
    const QString mailFile = folders.temp() + QStringLiteral("takala_by_email.txt");
    writeText(mailFile, QString(5000, 'z'));
    faults->cmd_send_email->setEnabled(true);
    faults->cmd_send_email_Click();
    QString mailed = fileText(mailFile);
    EXPECT_TRUE(mailed.startsWith(QStringLiteral("USER:                clerk7")));
    EXPECT_TRUE(mailed.contains(QStringLiteral("\r\nThe Erorr: \r\n") + own.left(20)));
    EXPECT_FALSE(mailed.contains(QStringLiteral("zzz")));
    faults->r_buffer->setPlainText(own + QStringLiteral("more"));
    faults->cmd_send_email_Click();
    mailed = fileText(mailFile);
    EXPECT_TRUE(mailed.endsWith(QStringLiteral("more")));
    EXPECT_EQ(mailed.count(QStringLiteral("USER:")), 1);
    faults->r_buffer->setPlainText(own);
    EXPECT_EQ(boxes.size(), 2) << "each mailing tells whether it went";

    // Printing: the printer dialog offers the selection, the whole document
    // is printed, and the window's text is untouched.
    QTextCursor all(faults->r_buffer->document());
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    faults->r_buffer->setTextCursor(all);
    const QString pdf = folders.temp() + QStringLiteral("fault.pdf");
    int flags = 0;
    commondialog::setAnswerer([&](const commondialog::Request& r) {
        flags = r.flags;
        r.printer->setOutputFormat(QPrinter::PdfFormat);
        r.printer->setOutputFileName(pdf);
        return commondialog::Answer{true, {}, {}};
    });
    faults->cmd_print_Click();
    EXPECT_EQ(flags, 265);
    EXPECT_GT(QFile(pdf).size(), 0);
    EXPECT_EQ(faults->r_buffer->toPlainText(), own);

    // A cancelled printer dialog prints nothing and says nothing.
    QFile::remove(pdf);
    commondialog::setAnswerer([](const commondialog::Request&) { return commondialog::Answer{}; });
    faults->cmd_print_Click();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(FaultWindow, MailIsOfferedOnlyWithTheStationsGatewayAndSender) {
    VORIREV::get().show();
    const struct {
        const char* gateway;
        const char* sender;
        bool offered;
    } cases[] = {{"smtp.example.org", "clerk@example.org", true}, {"", "clerk@example.org", false},
                 {"smtp.example.org", "  ", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gateway) + "/" + c.sender);
        stationSettings().g_gateway = QString::fromLatin1(c.gateway);
        stationSettings().g_my_mail = QString::fromLatin1(c.sender);
        frm_buffer window;
        EXPECT_EQ(window.cmd_send_email->isEnabled(), c.offered);
        EXPECT_EQ(window.txt_email->isEnabled(), c.offered);
    }
}

TEST_F(FaultWindow, ClosingTheWindowEndsTheApplication) {
    VORIREV::get().show();
    host_record unknown{QStringLiteral("NO_SUCH_OP"), QStringLiteral("F1"), QString(), QString()};
    DataTreatement(0, unknown);
    frm_buffer* faults = frm_buffer::loaded();
    ASSERT_NE(faults, nullptr);
    faults->show();
    faults->close();
    EXPECT_TRUE(programEndRequested());
}

} // namespace
