/*
 * Drives the report and print commands of the main window through menu items, toolbar buttons and
 * shortcuts. Each test opens a command screen, with a program name if the window has a report of
 * its own and without one if the host prints it, then issues commands and compares two results:
 * the operations recorded in sent, and the output or target left in the reports state. Printer
 * dialogs and message boxes are answered by callbacks, which have to be in place before the
 * command runs. The table-driven tests call hostAnswered() after each command, before the next
 * case begins.
 */
#include "command_test_support.h"

#include "frm_print.h"
#include "main_commands.h"
#include "reports_state.h"

#include "common_dialog/common_dialog.h"
#include "print/page_document.h"

#include <QMenu>
#include <QPrinter>

namespace veltra::testing {
namespace {

class ReportCommandTest : public CommandTest {
protected:
    // The station's report printer, as the settings reader settles a blank
    // name to the default printer.
    void SetUp() override {
        // The base set-up runs first, so nothing it does to the station settings can overwrite the
        // printer name set after it.
        CommandTest::SetUp();
        stationSettings().g_printer_name = QStringLiteral("Office");
    }
    void TearDown() override {
        // The reports state is reached through a global accessor and outlives the fixture. Without
        // this reset an output, copy count or preview switch set by one test would still be there
        // in the next.
        reportsState().reset();
        CommandTest::TearDown();
    }
    // The printer dialog as the user answers it.
    void answerPrinter(bool ok, const QString& printer = QString(), int copies = 1, bool landscape = false) {
        // The answer's values are captured by copy because the callback runs later, when a command
        // opens the dialog and answerPrinter() has already returned.
        commondialog::setAnswerer([this, ok, printer, copies, landscape](const commondialog::Request& r) {
            dialogs << r.kind;
            // The orientation is set on the request's own printer, not in the answer, which has no
            // part in it here. With landscape false the printer is left as the command prepared
            // it.
            if (landscape)
                r.printer->setPageOrientation(QPageLayout::Landscape);
            commondialog::Answer a;
            a.accepted = ok;
            a.printerName = printer;
            a.copies = copies;
            return a;
        });
    }
    // The kinds of dialog opened so far, in order. A new answerPrinter() call does not empty the
    // list.
    QList<commondialog::Kind> dialogs;
};

TEST_F(ReportCommandTest, PrintFromTheMenuAsksForThePrinterThenRetrieves) {
    openCommandScreen(QStringLiteral("doch100"));
    stationSettings().g_printer_name = QStringLiteral("Office");
    // Three copies differ from the helper's default of one, so the count checked below shows that
    // the answer was carried over.
    answerPrinter(true, QStringLiteral("Office"), 3);
    press(QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(dialogs, QList<commondialog::Kind>{commondialog::Kind::Printer});
    // An ASSERT, since the next lines index sent[0] and must not run on an empty list.
    ASSERT_EQ(ops(), QStringList{QStringLiteral("RETRIEVE")});
    // The header is two fields of 20 characters: "win" with 17 blanks, then "doch100" with 13, 40
    // in all.
    EXPECT_EQ(sent[0].header, QStringLiteral("win").leftJustified(20) + QStringLiteral("doch100").leftJustified(20));
    EXPECT_TRUE(sent[0].data.isEmpty());
    ReportsState& r = reportsState();
    EXPECT_EQ(r.g_next_doch_output, QStringLiteral("direct_print"));
    EXPECT_EQ(r.arr_doch_printers[0].printer_name, QStringLiteral("Office"));
    EXPECT_EQ(r.g_doch_copies, 3);
    EXPECT_EQ(stationSettings().g_printer_name, QStringLiteral("Office"));
}

TEST_F(ReportCommandTest, ThePaperTurnedInThePrinterDialogIsKeptForTheReport) {
    openCommandScreen(QStringLiteral("doch100"));
    for (const bool turned : {true, false}) {
        SCOPED_TRACE(turned);
        // Put back to -1 before each pass; otherwise the landscape value of the first pass would
        // still be there when the second expects an unturned page to leave -1.
        reportsState().g_dialog_orientation = -1;
        answerPrinter(true, QStringLiteral("Office"), 1, turned);
        press(QKeySequence(QStringLiteral("Ctrl+P")));
        EXPECT_EQ(reportsState().g_dialog_orientation, turned ? print::kLandscape : -1);
    }
}

TEST_F(ReportCommandTest, CancellingThePrinterDialogSendsNothing) {
    openCommandScreen(QStringLiteral("doch100"));
    answerPrinter(false);
    item("f_print_doch")->trigger();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_print")));
}

TEST_F(ReportCommandTest, ThePrintButtonPrintsWithoutTheDialog) {
    openCommandScreen(QStringLiteral("doch100"));
    // The test enables the button itself, as a click on a disabled Qt button does nothing.
    button("t_print_doch")->setEnabled(true);
    button("t_print_doch")->widget()->click();
    EXPECT_EQ(ops(), QStringList{QStringLiteral("RETRIEVE")});
    EXPECT_EQ(reportsState().g_next_doch_output, QStringLiteral("direct_print"));
}

TEST_F(ReportCommandTest, WithoutAPrinterNothingPrintsAndTheRunStillAsksForItsReport) {
    printers.emplace(QStringList{});
    openCommandScreen(QStringLiteral("doch100"));
    item("f_print_doch")->trigger();
    ASSERT_EQ(boxes.size(), 1) << "printing says there is no printer";
    EXPECT_TRUE(sent.isEmpty());
    // The run's report goes to the preview, where it is saved or mailed.
    item("f_bizua")->trigger();
    // Still the one box from the print command above: the run adds no message of its own about the
    // printer.
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(ops(), QStringList{QStringLiteral("RETRIEVE")});
    EXPECT_EQ(reportsState().g_next_doch_output, QStringLiteral("bizua"));
}

TEST_F(ReportCommandTest, RunAsksTheHostsPrintForAWindowWithoutAProgram) {
    struct Case {
        bool emptyRecord;
        int answer;
        const char* leftOver;
        bool sends;
    };
    // With an empty record the user is asked first, and only Yes sends. With a record chosen no
    // question comes up, so the No in those rows is never used and the print goes out.
    const Case cases[] = {
        {true, msgbox::Yes, "", true},
        {true, msgbox::No, "", false},
        {false, msgbox::No, "", true},
        // A target left from an earlier print does not make it a report
        // of the window's own.
        {false, msgbox::No, "printer", true},
    };
    CommandScreen* screen = openCommandScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftOver);
        screen->emptyRecord = c.emptyRecord;
        sent.clear();
        boxes.clear();
        reportsState().g_print_target = QString::fromLatin1(c.leftOver);
        const int reply = c.answer;
        answer = [reply](const msgbox::Request&) { return reply; };
        press(QKeySequence(QStringLiteral("Ctrl+B")));
        EXPECT_EQ(boxes.size(), c.emptyRecord ? 1 : 0);
        // A failed EXPECT does not stop the test, so the emptiness check keeps boxes[0] from being
        // read out of range.
        if (c.emptyRecord && !boxes.isEmpty()) {
            EXPECT_EQ(boxes[0].text, QStringLiteral("לא נבחרה רשומה, האם להדפיס את כל הרשומות"));
        }
        if (c.sends) {
            ASSERT_EQ(ops(), QStringList{QStringLiteral("CALL_PRINT")});
            EXPECT_EQ(sent[0].header, screenHeader());
            // The target is overwritten even where "printer" was left over, as in the last case.
            EXPECT_EQ(reportsState().g_print_target, QStringLiteral("screen"));
        } else {
            EXPECT_TRUE(sent.isEmpty());
        }
        hostAnswered();
    }
}

TEST_F(ReportCommandTest, RunOfAWindowWithItsProgramGoesToThePreview) {
    openCommandScreen(QStringLiteral("doch100"));
    item("f_bizua")->trigger();
    ASSERT_EQ(ops(), QStringList{QStringLiteral("RETRIEVE")});
    EXPECT_EQ(reportsState().g_next_doch_output, QStringLiteral("bizua"));
    EXPECT_EQ(sent[0].header.size(), 40);
}

TEST_F(ReportCommandTest, OutputsOfAWindowWithItsProgram) {
    struct Case {
        const char* item;
        const char* output;
    };
    const Case cases[] = {{"f_text_doch", "direct_text"}, {"f_email_doch", "direct_email"}};
    openCommandScreen(QStringLiteral("doch100"));
    // Both commands send the same RETRIEVE; what tells them apart is the output noted for the
    // report when it arrives.
    for (const Case& c : cases) {
        sent.clear();
        item(c.item)->trigger();
        EXPECT_EQ(ops(), QStringList{QStringLiteral("RETRIEVE")}) << c.item;
        EXPECT_EQ(reportsState().g_next_doch_output, QString::fromLatin1(c.output));
        hostAnswered();
    }
}

TEST_F(ReportCommandTest, MailWhileAPreviewIsShownOnlyMarksTheMail) {
    openCommandScreen(QStringLiteral("doch100"));
    reportsState().sw_bizua = true;
    // Starts at 4 so that the 0 expected below shows a reset and not an untouched default.
    reportsState().g_email_doch_count = 4;
    item("f_email_doch")->trigger();
    EXPECT_TRUE(reportsState().sw_email_doch);
    EXPECT_EQ(reportsState().g_email_doch_count, 0);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(ReportCommandTest, HostPrintsOfAWindowWithoutAProgram) {
    struct Case {
        const char* item;
        bool dropDown;
        const char* target;
    };
    // The style of t_print_doch decides whether the text command sets a target: as a drop-down it
    // writes "text", as a plain button it leaves "kept" alone. f_print_prog empties the target.
    const Case cases[] = {
        {"f_text_doch", true, "text"},
        {"f_email_doch", true, "email"},
        {"f_text_doch", false, "kept"},
        {"f_print_prog", true, ""},
    };
    openCommandScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        button("t_print_doch")->setStyle(c.dropDown ? ToolbarButton::tbrDropdown : ToolbarButton::tbrDefault);
        reportsState().g_print_target = QStringLiteral("kept");
        sent.clear();
        item(c.item)->trigger();
        EXPECT_EQ(ops(), QStringList{QStringLiteral("CALL_PRINT")});
        EXPECT_EQ(reportsState().g_print_target, QString::fromLatin1(c.target));
        hostAnswered();
    }
}

TEST_F(ReportCommandTest, CommunicationPrintAndTheRowCheck) {
    CommandScreen* screen = openCommandScreen(QStringLiteral("doch100"));
    press(QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(ops(), QStringList{QStringLiteral("PRINT_T")});
    hostAnswered();
    sent.clear();
    // From here the screen's row check holds the user on the row, and each of the six commands has
    // to stop before it sends anything. The list was cleared above because it still held PRINT_T.
    screen->holdRow = true;
    for (const char* name : {"f_print_doch_tikshoret", "f_text_doch", "f_email_doch", "f_bizua", "f_print_doch",
                             "f_print_prog"})
        item(name)->trigger();
    EXPECT_TRUE(sent.isEmpty());
}

} // namespace
} // namespace veltra::testing
