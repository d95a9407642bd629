/*
 * Runs host messages through the client's message functions and checks where their effect shows:
 * the box put to the user, the record sent back to the host and the message line of the main
 * window. The fixture's answer handler plays the user: tipul_msg raises a box, the handler returns
 * its result, and send_msg_answer turns that result into a host record. Boxes and records pile up
 * in boxes and sent, so a test clears them before the step it wants to judge. Later tests cover
 * the end-of-printing notice, opening documents and what frm_msg_unload does with the focus and
 * the type-ahead buffer.
 */
#include "frm_msg.h"
#include "frm_print.h"
#include "frm_print_menu.h"
#include "frm_stop_procees.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "message_paths_test_support.h"
#include "office/desktop_opener.h"
#include "print/page_document.h"
#include "print/print_preview.h"
#include "reports_state.h"
#include "vb/vb_values.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace veltra {
namespace {

using testing::MessagePathsTest;

// The host takes one-letter words: this one goes out for box result 6, its counterpart below for
// result 7 and for a plain Cancel, result 2.
const QString kYes = QStringLiteral("כ");
const QString kNo = QStringLiteral("ל");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
// Pads or cuts to exactly n characters; the cut keeps the fixed offsets of a host record right
// even for a longer text. column("1234", 8) is "1234" and four blanks.
QString column(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

class HostMessagesTest : public MessagePathsTest {
protected:
    // The handler stays until another one replaces it, so later messages of the same test get the
    // same result. The result is captured by value because the handler outlives this call.
    void answerWith(int result) {
        answer = [result](const msgbox::Request&) { return result; };
    }
    // isHidden() reads the widget's own hidden state, so the answer does not depend on the main
    // window being on the screen.
    bool lineShown() const { return !main->Status_Msg->isHidden(); }
};

TEST_F(HostMessagesTest, EachAnswerGoesToTheHostAsItsWordForced) {
    struct Case {
        // style is the button set the host asks for, result the button the box reports, word the
        // op expected in the record. The same "ל" stands for Cancel (2) and No (7), so the host
        // cannot tell the two apart.
        int style;
        int result;
        const char* word;
    } cases[] = {{0, 1, "OK"}, {1, 2, "ל"}, {2, 3, "ESC"}, {2, 4, "RETRY"}, {2, 5, "IGNORE"},
                 {4, 6, "כ"},  {4, 7, "ל"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        sent.clear();
        boxes.clear();
        answerWith(c.result);
        tipul_msg(kYes, QString::number(c.style), QStringLiteral("להמשיך בעדכון?"));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QStringLiteral("להמשיך בעדכון?"));
        EXPECT_EQ(boxes[0].style, c.style);
        EXPECT_EQ(boxes[0].title, QStringLiteral("VeltraPlus"));
        ASSERT_EQ(sent.size(), 1) << "one record, \"OK\" included";
        EXPECT_EQ(sent[0].op, QString::fromUtf8(c.word));
        // Joining the four fields checks them at once: the sum is empty only when each of them is.
        EXPECT_EQ(sent[0].obj + sent[0].obj_num + sent[0].data + sent[0].header, QString());
    }
    // A result no box gives is answered "OK".
    for (int16_t odd : {0, 99}) {
        // The answer function is called directly, since no box would return these numbers. The
        // "SH" marker and the key "12" are passed on purpose: they must not start a details query
        // for anything but Cancel.
        sent.clear();
        send_msg_answer(odd, QStringLiteral("SH"), QStringLiteral("12"));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].op, "OK");
    }
}

TEST_F(HostMessagesTest, CancelOnABracketedQuestionRunsItsDetailsQueryOnly) {
    main->show();
    openScreen(QStringLiteral("W_CUSTOMERS"));
    answerWith(msgbox::Cancel);
    // The key stands in brackets before the text; Cancel then asks the host for the details filed
    // under that key instead of answering the question.
    tipul_msg(kYes, QStringLiteral("291"), QStringLiteral("[1234]הלקוח חסום"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, "SHEILTA");
    EXPECT_EQ(sent[0].obj, "RETRIEVE");
    // The key starts at offset 40 (20 + 20) and takes 8 columns, followed by a 10-column "0"; the
    // header is 58 characters long. Every blank column counts, because the comparison is exact.
    EXPECT_EQ(sent[0].header, column(QStringLiteral("פרטי הודעה"), 20) + blanks(20) + column("1234", 8) + column("0", 10));
    // Four columns of 20 and one of 8 make 88 characters. The active screen's name fills the first
    // column and the fourth, at offset 60.
    EXPECT_EQ(sent[0].data, column("W_CUSTOMERS", 20) + blanks(20) + blanks(20) + column("W_CUSTOMERS", 20) +
                                column("1", 8));
    EXPECT_EQ(foundationState().g_msg_details_key, "1234");
    EXPECT_EQ(boxes[0].style, 291);

    // The key belonged to that question: a plain one is answered "no".
    sent.clear();
    // The Cancel handler is still in place. A "SHEILTA" here would mean that the key "1234" had
    // outlived its question.
    tipul_msg(kYes, QStringLiteral("3"), QStringLiteral("למחוק את הרשומה?"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, kNo);

    // Answered otherwise, the bracketed question gets its word.
    sent.clear();
    answerWith(msgbox::Yes);
    tipul_msg(kYes, QStringLiteral("3"), QStringLiteral("[55]לאשר?"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, kYes);

    // A blank key is no key; nor is one whose "]" stands too far.
    for (const char* text : {"[  ]שאלה", "[12345678]שאלה"}) {
        // In the second text the "]" is the tenth character, while the accepted "[1234]" has it
        // sixth. The exact limit between the two is not pinned here.
        sent.clear();
        answerWith(msgbox::Cancel);
        tipul_msg(kYes, QStringLiteral("3"), QString::fromUtf8(text));
        ASSERT_EQ(sent.size(), 1) << text;
        EXPECT_EQ(sent[0].op, kNo) << text;
    }
}

TEST_F(HostMessagesTest, TheDetailsQueryOfAnotherWindowCarriesItsCaption) {
    main->show();
    openWindow(QStringLiteral("frm_totals"), QStringLiteral("סיכומים"));
    send_msg_answer(msgbox::Cancel, QStringLiteral("SH"), QStringLiteral("77"));
    ASSERT_EQ(sent.size(), 1);
    // For an input screen this column held the host's window name; a window of another kind is
    // known by its caption.
    EXPECT_EQ(sent[0].data.left(20), column(QStringLiteral("סיכומים"), 20));
    // Offset 40 is the key's place behind two 20-column fields, the same as for a bracketed
    // question.
    EXPECT_EQ(sent[0].header.mid(40, 8), column("77", 8));

    // Without the "SH" marker Cancel is a plain "no".
    sent.clear();
    send_msg_answer(msgbox::Cancel, QString(), QStringLiteral("77"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, kNo);
}

TEST_F(HostMessagesTest, AQuestionClearsTheLineUnlocksAndFillsItsValues) {
    main->show();
    tipul_hodaa(kNo, QStringLiteral("הודעה קודמת"), kNo);
    FoundationState& s = foundationState();
    // Lock, wait cursor and an old message line are all set first, so that the checks below see
    // tipul_msg undo them and not merely find them unset.
    s.g_lock_input_mode = 1;
    s.sw_locked = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    s.sw_rtl = true;

    // The box is answered with the input free; the answer then goes to the
    // host, which locks the input again until the host continues.
    bool lockedWhileAsked = true;
    bool waitCursorWhileAsked = true;
    // The state has to be read from inside the box: by the time tipul_msg returns, the answer has
    // gone out and the input may be locked again. overrideCursor() is null once no override is
    // left on Qt's cursor stack.
    answer = [&](const msgbox::Request&) {
        lockedWhileAsked = s.sw_locked;
        waitCursorWhileAsked = QGuiApplication::overrideCursor() != nullptr;
        return int(msgbox::Ok);
    };
    // In the long form the text takes the first 86 characters and the value for "$1" starts right
    // behind them, at offset 86. Without the padding the value would be read as part of the text.
    const QString message = QStringLiteral("הלקוח $1 לא קיים").leftJustified(86) + QStringLiteral("משה");
    tipul_msg(kYes, QStringLiteral("48"), message);
    EXPECT_FALSE(lineShown());
    EXPECT_FALSE(main->StatusBar1->isHidden());
    EXPECT_FALSE(main->Timer_Status_Msg->isActive());
    EXPECT_FALSE(lockedWhileAsked);
    EXPECT_FALSE(waitCursorWhileAsked);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("הלקוח משה לא קיים"));
    // The host's 48 reaches the box with 1572864 added. The tests that leave sw_rtl alone get
    // their style back unchanged.
    EXPECT_EQ(boxes[0].style, 48 + 1572864);

    // Not in the long form, the placeholder stays unfilled; the text is only
    // brought from the host's visual order to display order ("$1" turns).
    boxes.clear();
    tipul_msg(kNo, QStringLiteral("0"), message);
    ASSERT_EQ(boxes.size(), 1);
    // Only the beginning is compared, because the padding and the value behind it still belong to
    // this message.
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("הלקוח 1$ לא קיים"))) << boxes[0].text.toStdString();
}

TEST_F(HostMessagesTest, AnAnswerEnablesTheShownPrintMenuAgain) {
    auto shown = std::make_unique<frm_print_menu>();
    shown->show();
    // The menu is disabled by hand, so that only the answering of a message can enable it again.
    shown->setEnabled(false);
    tipul_msg(kYes, QStringLiteral("0"), QStringLiteral("הודעה"));
    EXPECT_TRUE(shown->isEnabled());

    shown->hide();
    shown->setEnabled(false);
    tipul_msg(kYes, QStringLiteral("0"), QStringLiteral("הודעה"));
    EXPECT_FALSE(shown->isEnabled()) << "a hidden print menu stays as it is";
}

TEST_F(HostMessagesTest, CodedMessagesOnTheLine) {
    main->show();
    FoundationState& s = foundationState();
    struct Case {
        const char* code;
        // Blanks around the code are dropped, as " mistake_fld " shows. flex_height needs two
        // values split by ";": "10;20" fills both places, "10" alone clears the line. exist_key
        // takes no detail at all.
        const char* detail;
        bool rtl;
        const char* text; // "" for a cleared line
        const char* drawn = nullptr; // what the line draws, when not the text itself
    } cases[] = {
        {"illegal_value", "מחיר", false, "ערך לא חוקי בשדה מחיר"},
        {" mistake_fld ", "כמות", false, "טעות בשדה כמות"},
        {"exist_key", "ignored", false, "קיים כבר מפתח כזה"},
        {"flex_height", "10;20", false, "גובה חלון שונה מ 10 ל 20"},
        {"flex_height", "10", false, ""},
        // In the right-to-left interface the detail is kept turned, so that
        // the line, which draws reading order, shows it as it reads.
        {"no_app", "excel", true, "התוכנה לא מותקנת, הפעולה הופסקה - lecxe", "התוכנה לא מותקנת, הפעולה הופסקה - excel"},
        {"no_app", "excel", false, "התוכנה לא מותקנת, הפעולה הופסקה - excel"},
        {"bad_file_name", " a.txt ", true, "שם קובץ ו/או מסלול קובץ לא תקין : txt.a", "שם קובץ ו/או מסלול קובץ לא תקין : a.txt"},
        {"bad_file_name", " a.txt ", false, "שם קובץ ו/או מסלול קובץ לא תקין : a.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.detail);
        s.sw_rtl = c.rtl;
        // Type-ahead is set running with keys waiting before every case, so each message, even one
        // that only clears the line, has to stop it and empty the buffer itself.
        s.sw_is_buffer = true;
        s.sw_buffer_stopped = false;
        s.g_buffer = QStringLiteral("abc");
        display_hodaa(QString::fromUtf8(c.code), QString::fromUtf8(c.detail));
        // g_hodaa_text is the stored form and the label below the drawn one. They differ only
        // where drawn is given: "excel" is stored as "lecxe" and drawn as "excel".
        EXPECT_EQ(s.g_hodaa_text, QString::fromUtf8(c.text));
        EXPECT_EQ(lineShown(), *c.text != 0);
        if (*c.text) {
            EXPECT_EQ(main->Status_Msg_text->text(), QString::fromUtf8(c.drawn ? c.drawn : c.text)) << "drawn in reading order";
        }
        EXPECT_TRUE(s.sw_buffer_stopped) << "type-ahead stops";
        EXPECT_EQ(s.g_buffer, QString());
    }
}

TEST_F(HostMessagesTest, TheEndOfPrintingNoticeComesWithThePrintOnly) {
    main->show();
    reportsState().g_doch_output = QStringLiteral("bizua");
    reportsState().g_doch_max_pages = 3;
    auto preview = std::make_unique<frm_print>();
    preview->vp->doc().StartDoc();
    for (int page = 1; page <= 12; ++page)
        preview->vp->doc().NewPage();
    // Nothing here deletes this window: hodaa_sof_bizua() must unload it, and flushDeletes() then
    // carries out the pending delete.
    auto* stop = new frm_stop_procees;
    stop->show();

    // What the report's generation left on the line goes.
    tipul_hodaa(QStringLiteral("ל"), QStringLiteral("אנא המתן ...."), QStringLiteral("ל"));
    ASSERT_TRUE(lineShown());
    hodaa_sof_bizua();
    EXPECT_FALSE(lineShown()) << "nothing is printed yet: " << main->Status_Msg_text->text().toStdString();
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_stop_procees")));
    flushDeletes();

    // Once printed, the notice counts the pages; the digits go in visual
    // order in the right-to-left interface.
    hodaa_print_ended(12);
    EXPECT_EQ(main->Status_Msg_text->text(), QStringLiteral("ההדפסה הסתיימה הודפסו 12 דפים"));
    foundationState().sw_rtl = true;
    hodaa_print_ended(12);
    // The panel keeps the whole sentence reversed. Reversing alone would make 21 of the 12, so the
    // digits must be turned beforehand to come out as 12 again.
    EXPECT_EQ(main->Status_Msg_panel2.Text, QStringLiteral("םיפד 12 וספדוה המייתסה הספדהה"));
    foundationState().sw_rtl = false;

    // A text the host asked for takes its place, reversed.
    sessionState().g_hodaa_sof_bizua = QStringLiteral("END OF RUN");
    hodaa_sof_bizua();
    EXPECT_EQ(main->Status_Msg_text->text(), QStringLiteral("NUR FO DNE"));

    // Without pages and without a text the line is cleared.
    sessionState().g_hodaa_sof_bizua.clear();
    reportsState().g_doch_max_pages = 0;
    hodaa_sof_bizua();
    EXPECT_FALSE(lineShown());

    // Only a report shown in the preview has the notice.
    reportsState().g_doch_output = QStringLiteral("print");
    reportsState().g_doch_max_pages = 3;
    hodaa_sof_bizua();
    EXPECT_FALSE(lineShown());
}

TEST_F(HostMessagesTest, OpeningADocument) {
    main->show();
    QList<QUrl> opened;
    // Replaces the desktop's opener with one that only records, so no application starts. The
    // lambda refers to the local list and is taken out again at the end of the test.
    desktop::setOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    const QString file = folders.path(QStringLiteral("invoice.pdf"));
    writeText(file, QStringLiteral("%PDF"));

    // A blank name is refused before any file is looked for. The second argument chooses the
    // message: "no_iturit" tells that the field has no such window, another value asks for a file
    // name and path.
    EXPECT_FALSE(open_doc_file(QStringLiteral("  "), QStringLiteral("no_iturit")));
    EXPECT_EQ(foundationState().g_hodaa_text, QStringLiteral(" אין איתורית לשדה זה"));
    EXPECT_FALSE(open_doc_file(QString(), QStringLiteral("other")));
    EXPECT_EQ(foundationState().g_hodaa_text, QStringLiteral("יש להזין שם קובץ ומסלולו"));
    // A missing file and a missing folder both have to return false without an error reaching the
    // caller, and neither may get to the opener.
    EXPECT_FALSE(open_doc_file(folders.path(QStringLiteral("missing.pdf")), QString()));
    EXPECT_FALSE(open_doc_file(folders.path(QStringLiteral("no_such_folder/a.pdf")), QString()));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(open_doc_file(file, QString()));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), file);

    // A program is refused with a message and never handed to the desktop.
    opened.clear();
    boxes.clear();
    const QString program = folders.path(QStringLiteral("setup.exe"));
    // The file really exists, so the refusal comes from its being a program and not from a failed
    // lookup.
    writeText(program, QStringLiteral("MZ"));
    EXPECT_FALSE(open_doc_file(program, QString()));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("setup.exe")));
    desktop::setOpener({});
}

TEST_F(HostMessagesTest, ARecordArrivingClosesTheWindowAndRemembersWhereTheUserWas) {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    kelet* screen = openScreen();
    auto* field = new QLineEdit(screen);
    // The object name and the "Index" property together identify a field of an array; these two
    // are what g_buffer_focus_ctl and g_buffer_focus_row must hold afterwards.
    field->setObjectName(QStringLiteral("sadot"));
    field->setProperty("Index", 4);
    field->show();
    field->setFocus();

    auto* window = new frm_msg;
    window->show();
    frm_msg_unload();
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_msg")));
    FoundationState& s = foundationState();
    EXPECT_TRUE(s.sw_txt_max);
    EXPECT_EQ(s.g_buffer_focus_ctl, "sadot");
    EXPECT_EQ(s.g_buffer_focus_row, 4);
    // The focus is parked in txtMax so that keys no longer reach the field, while the remembered
    // name and row tell where it was.
    EXPECT_EQ(screen->focusWidget(), screen->txtMax);
    flushDeletes();

    // A disabled screen, or another window, starts type-ahead again instead.
    s.sw_txt_max = false;
    s.sw_is_buffer = true;
    s.sw_buffer_stopped = true;
    screen->setEnabled(false);
    // No frm_msg is loaded any more; the function must still decide about the focus and type-ahead
    // from the active window alone.
    frm_msg_unload();
    EXPECT_FALSE(s.sw_buffer_stopped);
    EXPECT_FALSE(s.sw_txt_max);

    s.sw_buffer_stopped = true;
    openWindow(QStringLiteral("Tree"), QStringLiteral("תפריט"));
    frm_msg_unload();
    EXPECT_FALSE(s.sw_buffer_stopped);
    EXPECT_TRUE(boxes.isEmpty()) << (boxes.isEmpty() ? std::string() : boxes[0].text.toStdString());
}

} // namespace
} // namespace veltra
