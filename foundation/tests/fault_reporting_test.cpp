/*
 * Runs the client's fault functions and checks what they leave behind: message boxes, lines in the
 * error document, records on the host link, client starts and the request to end the program. The
 * fixture puts recorders in place of the link and the client starter, and the base fixture records
 * the boxes, so a test can compare all of these after one call. Where a main window is shown, a
 * fatal error opens a modal fault window and the call does not return until it closes. Those tests
 * therefore queue a zero timer that acts inside the window and closes it.
 */
#include "VORIREV.h"
#include "foundation_test_support.h"
#include "frm_buffer.h"
#include "event_guard.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace veltra {
namespace {

using testing::FoundationTest;

// This is the heading line as decoded text without its CR LF, the form errorDocument() returns.
// The code page test below checks the same heading as bytes.
const QString kHeading = QStringLiteral(R"("משתמש","תאריך","שעה","כניסה","מספר שגיאה","תאור שגיאה")");

class FaultReportingTest : public FoundationTest {
protected:
    // The session's writer fills sent and linkClosed through raw pointers. They are declared
    // before session so that they are destroyed after it.
    QList<ClientRecord> sent;
    bool linkClosed = false;
    QList<QString> started;
    // Held by pointer so that TearDown() can destroy the session before the base fixture resets
    // the state objects.
    std::unique_ptr<frm_tikshoret> session;

    void SetUp() override {
        FoundationTest::SetUp();
        // The user name is padded to 20 characters here, while recordStart() expects a bare
        // "dana", so each record check also proves that the padding is trimmed.
        sessionState().login_user = QStringLiteral("dana").leftJustified(20);
        sessionState().curr_knisa = QStringLiteral("123");
        session = std::make_unique<frm_tikshoret>();
        session->setRecordWriter(std::make_unique<testing::RecordingWriter>(&sent, &linkClosed));
        sessionState().exe_path = testing::launchRecorderProgram();
        // Each start's entry (the value of /E).
        setClientStarter([this](const ClientLaunch& launch) {
            EXPECT_EQ(launch.arguments.value(0), QStringLiteral("/E"));
            started.append(launch.arguments.value(1));
            return true;
        });
        // The base fixture's resetAll() does not clear the end request, so it is cleared here and
        // again in TearDown(). Otherwise one test's request would satisfy or spoil the next test's
        // check.
        resetProgramEnd();
    }

    void TearDown() override {
        // The starter captures this fixture, so it has to go before the fixture does.
        setClientStarter({});
        session.reset();
        resetProgramEnd();
        FoundationTest::TearDown();
    }

    QStringList errorDocument() const {
        // Splitting "a CRLF b CRLF" gives a, b and an empty piece. The last piece is taken off and
        // must be empty, so a record without its line end fails here, and callers see just the
        // heading and the records.
        QStringList lines = fileText(foundationState().path_err_log).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString()) << "every record ends in CR LF";
        return lines;
    }

    // The record the error document starts for today with the user and entry.
    static QString recordStart() {
        // The result is a regular expression: user, date and entry are literal, and the time is
        // matched by its shape alone. For 5 March 2024 it starts with "dana","05/03/24" and then
        // takes two digits three times, parted by colons.
        return QStringLiteral("\"dana\",\"") + QDate::currentDate().toString(QStringLiteral("dd/MM/yy")) +
               QStringLiteral("\",\"\\d\\d:\\d\\d:\\d\\d\",\"123\",");
    }

    static void expectRecord(const QString& line, const QString& rest) {
        // The rest is escaped because descriptions hold dots, brackets and backslashes. The
        // anchors at both ends make anything extra on the line a failure.
        const QRegularExpression re(QLatin1Char('^') + recordStart() + QRegularExpression::escape(rest) +
                                    QLatin1Char('$'));
        EXPECT_TRUE(re.match(line).hasMatch()) << line.toStdString();
    }
};

TEST_F(FaultReportingTest, ClientFaultsShowWriteTellTheHostAndEnd) {
    // The code and detail go in; the text and title are expected in the box. toHost tells whether
    // a TAKALA record must also go out on the link.
    struct Case {
        const char* code;
        QString detail;
        QString text;
        QString title;
        bool toHost;
    };
    // The blanks around no_printer and around the file path matter: the code must still be found,
    // and the path must stand trimmed at the end of the text.
    const QList<Case> cases{
        {"FILE_NOT_EXIST", QStringLiteral(" c:\\veltra\\a.txt "), QStringLiteral("קובץ לא קיים: c:\\veltra\\a.txt"),
         QStringLiteral("הודעה למשתמש"), true},
        {"win_name", QString(), QStringLiteral("שגיאה בשם חלון לקבלת פוקוס"), QStringLiteral("הודעה למתכנת !!"), true},
        {" no_printer ", QString(), QStringLiteral(", מדפסת לא קיימת , יש לבדוק את הגדרת מדפסת ברירת המחדל"),
         QStringLiteral("תקלה"), true},
        {"NO_WORK_STATION", QStringLiteral("dana"), QStringLiteral("לא הוגדרה תחנת עבודה עבור המשתמש: dana"),
         QStringLiteral("הודעה למשתמש"), false},
        {"err_command", QString(), QStringLiteral("שגיאת פרמטרים בקיצור הדרך"), QStringLiteral("הודעה למתכנת !!"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (bool rtl : {false, true}) {
            // Ten passes share one SetUp(), so whatever the last pass left is cleared by hand.
            // With the old document still there, for example, the count of two lines below would
            // fail on the second pass.
            boxes.clear();
            sent.clear();
            QFile::remove(foundationState().path_err_log);
            resetProgramEnd();
            sessionState().sw_takala = false;
            foundationState().sw_rtl = rtl;

            display_takala(QString::fromLatin1(c.code), c.detail);

            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].text, c.text);
            EXPECT_EQ(boxes[0].title, c.title);
            // Right-to-left adds 1572864 to the base style of 16, which gives 1572880. The box
            // style is the one result here that depends on the direction.
            EXPECT_EQ(boxes[0].style, rtl ? 16 + 1572864 : 16);
            EXPECT_EQ(boxes[0].source, QStringLiteral("FMessage"));

            const QStringList doc = errorDocument();
            ASSERT_EQ(doc.size(), 2);
            EXPECT_EQ(doc[0], kHeading);
            // The number stands in quotes because it is written as the text "0". A number passed
            // as an integer is written bare, as in the tipul_vb_err tests.
            expectRecord(doc[1], QStringLiteral("\"0\",\"") + c.text + QLatin1Char('"'));

            if (c.toHost) {
                ASSERT_EQ(sent.size(), 1);
                EXPECT_EQ(sent[0].op, QStringLiteral("TAKALA"));
                EXPECT_EQ(sent[0].obj, QStringLiteral("VB"));
                EXPECT_EQ(sent[0].obj_num, QString());
                EXPECT_EQ(sent[0].data, c.text);
            } else {
                // The recording writer is attached in these passes too, so an empty list means
                // that nothing was sent, not that there was no link.
                EXPECT_TRUE(sent.isEmpty());
            }
            EXPECT_TRUE(sessionState().sw_takala);
            EXPECT_TRUE(programEndRequested());
        }
    }
}

// A code that is not known has no text to show or write, so the box and the document are skipped.
// The host is still told, with empty data, and the end is still requested.
TEST_F(FaultReportingTest, AnUnknownClientFaultOnlyTellsTheHostAndEnds) {
    display_takala(QStringLiteral("no_such_code"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(QFile::exists(foundationState().path_err_log));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("TAKALA"));
    EXPECT_EQ(sent[0].data, QString());
    EXPECT_TRUE(programEndRequested());
}

TEST_F(FaultReportingTest, TheErrorDocumentIsWrittenInCodePage1255WithItsHeadingOnce) {
    // The first call passes an integer and creates the document with its heading. The second
    // passes a text and must append without a second heading.
    write_err_doc_line(13, QStringLiteral("שגיאה \"קשה\""));
    write_err_doc_line(QStringLiteral("0"), QStringLiteral("again"));
    const QByteArray bytes = testing::readFileBytes(foundationState().path_err_log);
    // Raw bytes are compared here, since the other tests read through codepage::decode(). Each
    // Hebrew letter is one byte, so the first letter is EE where UTF-8 would take two.
    const QByteArray heading =
        "\"\xEE\xF9\xFA\xEE\xF9\",\"\xFA\xE0\xF8\xE9\xEA\",\"\xF9\xF2\xE4\",\"\xEB\xF0\xE9\xF1\xE4\","
        "\"\xEE\xF1\xF4\xF8 \xF9\xE2\xE9\xE0\xE4\",\"\xFA\xE0\xE5\xF8 \xF9\xE2\xE9\xE0\xE4\"\r\n";
    ASSERT_TRUE(bytes.startsWith(heading)) << bytes.toStdString();
    EXPECT_EQ(bytes.count(heading), 1);
    // A number is written bare, a text quoted, an inner quote doubled.
    EXPECT_TRUE(bytes.contains(",\"123\",13,\"\xF9\xE2\xE9\xE0\xE4 \"\"\xF7\xF9\xE4\"\"\"\r\n"));
    EXPECT_TRUE(bytes.endsWith(",\"123\",\"0\",\"again\"\r\n"));
}

TEST_F(FaultReportingTest, ANonFatalErrorIsNotedAndWorkGoesOn) {
    // The last argument says whether the error is fatal. With false there is an information box
    // and a record, but no fault window and no request to end.
    tipul_vb_err(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("set_x--- mdl_flex"), false);

    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].source, QStringLiteral("system"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Error Msg"));
    EXPECT_EQ(boxes[0].style, 64);
    EXPECT_EQ(boxes[0].text, QStringLiteral("VB-VeltraPlus שגיאה בתכנת\r\nVersion->1-0-0\r\n"
                                            "מספר השגיאה  :5\r\n"
                                            "תאור השגיאה  :Invalid procedure call or argument\r\n"
                                            "השגיאה ארעה בפרוצדורה  :set_x--- mdl_flex\r\n"));
    const QStringList doc = errorDocument();
    ASSERT_EQ(doc.size(), 2);
    // The record joins the place and the description in one quoted field, "proc:  place   ;
    // description", after the bare number.
    expectRecord(doc[1], QStringLiteral("5,\"proc:  set_x--- mdl_flex   ;  Invalid procedure call or argument\""));
    EXPECT_FALSE(programEndRequested());
}

TEST_F(FaultReportingTest, OutOfMemoryShowsTheResourcesTextAndKeepsTheSystemsInTheDocument) {
    tipul_vb_err(7, QStringLiteral("Out of memory"), QStringLiteral("load--- kelet"), false);
    ASSERT_EQ(boxes.size(), 1);
    // For error 7 the box swaps the given description for advice to close an application, while
    // the record checked below keeps "Out of memory".
    EXPECT_TRUE(boxes[0].text.contains(
        QStringLiteral("תאור השגיאה  :אין די משאבים במערכת, יש לסגור יישום אחד לפחות .....\r\n")));
    expectRecord(errorDocument().at(1), QStringLiteral("7,\"proc:  load--- kelet   ;  Out of memory\""));
}

TEST_F(FaultReportingTest, AFatalErrorFillsTheFaultWindowAndASecondFaultThereEndsTheSession) {
    foundationState().g_takalat_menu_caption = QStringLiteral("הצגת תקלה");
    // The setting counts as on despite the blanks around the 1. The three objects made below stand
    // for things still held when the session ends, and they must be gone afterwards.
    sessionState().sw_relaunch = QStringLiteral(" 1 ");
    inputScreenState().g_obj_unsaved_row = std::make_unique<QObject>();
    reportsState().g_word_app = std::make_unique<QObject>();
    queriesState().xl_calc_app = std::make_unique<QObject>();
    VORIREV main;
    main.show();

    bool inspected = false;
    // The timer fires once tipul_vb_err() is running the modal window's event loop, which is the
    // one moment when the window can be examined. A failed ASSERT leaves just this lambda, so the
    // inspected flag tells the test whether it ran to the point after the click.
    QTimer::singleShot(0, [&] {
        frm_buffer* window = frm_buffer::loaded();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isModal());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("תוכן ההודעה"));
        EXPECT_TRUE(window->r_buffer->toPlainText().startsWith(QStringLiteral("VB-VeltraPlus שגיאה בתכנת")));
        EXPECT_TRUE(window->r_buffer->toPlainText().contains(QStringLiteral("השגיאה ארעה בפרוצדורה  :grid_click--- kelet")));
        EXPECT_FALSE(window->cmd_end->isHidden());
        EXPECT_TRUE(main.f_buffer->isVisible());
        EXPECT_TRUE(main.f_buffer->isEnabled());
        EXPECT_EQ(main.f_buffer->text(), QStringLiteral("הצגת תקלה"));
        EXPECT_EQ(main.Status_Msg_text->text(), QStringLiteral("תקלה, לתצוגת ההודעה בחר בתפריט הצגת תקלה"));
        // A program error leaves the link usable.
        EXPECT_FALSE(session->sw_host_fault);
        EXPECT_FALSE(programEndRequested());

        // Closing the application from the window is the second fault.
        window->cmd_end->click();
        inspected = true;
        // Ends the modal loop so that the outer tipul_vb_err() can return.
        window->done(0);
    });
    tipul_vb_err(13, QStringLiteral("Type mismatch"), QStringLiteral("grid_click--- kelet"), true);
    EXPECT_TRUE(inspected);

    const QStringList doc = errorDocument();
    ASSERT_EQ(doc.size(), 2) << "the second fault writes no record";
    // A fatal error adds the closing remark to the description in the document. The click on
    // cmd_end adds no line, so the count stays at heading plus one record.
    expectRecord(doc[1], QStringLiteral("13,\"proc:  grid_click--- kelet   ;  Type mismatch (Error, Closed The Appliction !!!)\""));
    EXPECT_FALSE(inputScreenState().g_obj_unsaved_row);
    EXPECT_FALSE(reportsState().g_word_app);
    EXPECT_FALSE(queriesState().xl_calc_app);
    EXPECT_TRUE(boxes.isEmpty());

    // The session was ended, the link closed after its two closing records,
    // the client started again for the menu, and the program ended.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].op, QStringLiteral("CLOSE_MENU"));
    EXPECT_EQ(sent[1].op, QStringLiteral("CLOSE_MENUSGIRA\r"));
    EXPECT_EQ(sent[2].op, QStringLiteral("CLOSE_MENUSGIRA"));
    EXPECT_TRUE(linkClosed);
    // This is a list with one empty entry, not an empty list: one start took place, and its /E
    // value was empty.
    EXPECT_EQ(started, QList<QString>{QString()});
    EXPECT_TRUE(programEndRequested());
}

TEST_F(FaultReportingTest, ASecondFaultFromSendingLeavesTheSessionAndStillEnds) {
    VORIREV main;
    main.show();
    QTimer::singleShot(0, [&] {
        // This second error is raised while the first one's window is still open, and its place is
        // send_data, the routine that would be needed to tell the host.
        tipul_vb_err(91, QStringLiteral("Object variable not set"), QStringLiteral("send_data"), true);
        frm_buffer::loaded()->done(0);
    });
    tipul_vb_err(13, QStringLiteral("Type mismatch"), QStringLiteral("a--- b"), true);
    // CLOSE_MENU, the first record in the test above, is missing here: after a fault in sending,
    // ending the session is skipped and just the two closing records are written.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].op, QStringLiteral("CLOSE_MENUSGIRA\r"));
    EXPECT_EQ(sent[1].op, QStringLiteral("CLOSE_MENUSGIRA"));
    EXPECT_TRUE(started.isEmpty()) << "no relaunch without the setting";
    EXPECT_TRUE(programEndRequested());
}

TEST_F(FaultReportingTest, AFatalErrorBeforeTheMainWindowIsShownInABoxAndEnds) {
    tipul_vb_err(13, QStringLiteral("Type mismatch"), QStringLiteral("Form_Load--- frm_tikshoret"), true);
    ASSERT_EQ(boxes.size(), 1);
    // The mask keeps the icon bits and drops the rest, so the check holds in either direction:
    // 1572880 & 0x70 is also 16.
    EXPECT_EQ(boxes[0].style & 0x70, 16);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Form_Load--- frm_tikshoret")));
    EXPECT_EQ(frm_buffer::loaded(), nullptr);
    EXPECT_TRUE(programEndRequested());
}

TEST_F(FaultReportingTest, TheGuardReportsWhatEscapesAHandler) {
    struct Case {
        std::function<void()> handler;
        QString number;
        QString description;
    };
    // A VbError keeps its own number, here 9. Another standard exception becomes 51 with its
    // what() text. bad_alloc is a standard exception too, but must be told apart and become 7.
    const QList<Case> cases{
        {[] { throw vb::VbError(vb::SubscriptOutOfRange); }, QStringLiteral("9"),
         vb::errorDescription(vb::SubscriptOutOfRange)},
        {[] { throw std::runtime_error("bad record"); }, QStringLiteral("51"), QStringLiteral("bad record")},
        {[] { throw std::bad_alloc(); }, QStringLiteral("7"), vb::errorDescription(vb::OutOfMemory)},
    };
    for (const Case& c : cases) {
        QFile::remove(foundationState().path_err_log);
        boxes.clear();
        guarded(QStringLiteral("cmd_ok_Click--- frm_x"), c.handler, false);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("מספר השגיאה  :") + c.number));
        expectRecord(errorDocument().at(1), c.number + QStringLiteral(",\"proc:  cmd_ok_Click--- frm_x   ;  ") +
                                                c.description + QLatin1Char('"'));
    }
    bool ran = false;
    // A handler that returns normally is simply run. The box count is still 1 from the last pass
    // of the loop, so no new box was shown.
    guarded(QStringLiteral("quiet"), [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(boxes.size(), 1);
}

} // namespace
} // namespace veltra
