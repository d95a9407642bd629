// The text window with the stand-in host over loopback: the host opens a
// form-layout window of one field marked as a text window, fills it with a
// DISP_TXT run, and takes the document back as an AFTER_TXT run ("BOF", a
// record a line, "EOF") under the window's header; the user types into the
// plain box and presses End, or saves the rich-text field with its button,
// and the host's script checks every record.

#include "host_screen_test_support.h"

#include "codepage/codepage.h"
#include "VORIREV.h"
#include "host_codec.h"
#include "richtext/rich_text_box.h"
#include "plain_box_alignment.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "z2u_word.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolBar>

namespace veltra {
namespace {

using testing::FieldDef;

const QString kSlash = QStringLiteral("\u00BE\u05B0");
const QString kEndMark = QStringLiteral("\u05B7");

// Script lines: the host opens the text window W_NOTES of the program
// notes (form layout, the text-window letter in column 78, the user's close
// allowed), of one field of that type, and hands control over after the
// text lines, a DISP_TXT run (none: no run).
QString hostOpensTextWindow(const QString& type, const QStringList& lines = {}) {
    FieldDef field;
    field.teur = QStringLiteral("הערות");
    field.type = type;
    field.len = QStringLiteral("  800");
    // The field has a lookup, so that F8 asks the host for it.
    field.iturit = QStringLiteral("כ");
    QString s = QStringLiteral("timeout 8000\n"
                               "record OPEN_WIN|W_NOTES|| 4000  300  300 9000     rahav0ללnotes               "
                               "כללללככלכללללללrahavלכללטהערות\nsend\nack\n"
                               "record MAKE_FLD|BOF||2\nrecord MAKE_FLD|hearot||%1\nrecord MAKE_FLD|EOF\n")
                    .arg(field.line());
    if (!lines.isEmpty()) {
        s += QStringLiteral("record DISP_TXT|BOF\n");
        for (const QString& line : lines)
            s += QStringLiteral("record DISP_TXT|line||%1\n").arg(line);
        s += QStringLiteral("record DISP_TXT|EOF\n");
    }
    return s + QStringLiteral("record CONTINUE\nsend\n");
}

// The host's expectation of an AFTER_TXT run of these lines, and its
// answer.
QString hostTakesText(const QStringList& lines) {
    QString s = QStringLiteral("expect AFTER_TXT|||BOF|W_NOTES|notes|1|rahav\n");
    for (const QString& line : lines)
        s += QStringLiteral("expect AFTER_TXT|||%1|W_NOTES|notes|1|rahav\n").arg(line);
    return s + QStringLiteral("expect AFTER_TXT|||EOF|W_NOTES|notes|1|rahav\nrecord CONTINUE\nsend\n");
}

class TextWindowHost : public testing::HostScreenTest {
protected:
    kelet* screen = nullptr;

    ::testing::AssertionResult open(const QString& script) {
        if (::testing::AssertionResult connected = connect(script); !connected)
            return connected;
        if (!hostDone([&] {
                // Its one field laid out.
                screen = screenNamed(QStringLiteral("W_NOTES"));
                return screen && screen->state.num_sadot == 1 &&
                       (screen->txt_sade_txt || screen->txt_sade_txt_old->isVisible());
            }))
            return ::testing::AssertionFailure() << sim.report().toStdString();
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get()))
            return ::testing::AssertionFailure() << "the main window is not active";
        return ::testing::AssertionSuccess();
    }
    QPlainTextEdit* box() const { return screen->txt_sade_txt_old; }
    // Keys typed into the plain box: a line end as Enter.
    void typeLines(const QString& text) {
        for (QChar c : text) {
            if (c == u'\n')
                QTest::keyClick(box(), Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, box(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // The DATA of every record the host received from that one on, as the
    // host reads it.
    QStringList receivedData(qsizetype from) const {
        QStringList data;
        const QList<QByteArray> records = sim.received();
        for (qsizetype i = from; i < records.size(); ++i) {
            const QByteArray read = host_sim::readClientLine(records[i]);
            QString text = codepage::decode(host_sim::clientField(read, host_sim::ClientField::Data));
            while (text.endsWith(u' '))
                text.chop(1);
            data << text;
        }
        return data;
    }
    Z2U_word* rich() const { return screen->txt_sade_txt; }
    void sendsTypedLine(const char* type, bool right, const QString& sent);
    void saveRich() { rich()->button(QStringLiteral("SaveRtf"))->trigger(); }
};

TEST_F(TextWindowHost, ThePlainBoxSendsItsLinesWithEndAndTakesTheBar) {
    const struct {
        const char* typed;
        QStringList sent;
    } cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"", {}},
        {"x|y", {"x\\|y"}},
    };
    QString script = hostOpensTextWindow(QStringLiteral("0"));
    for (const auto& c : cases)
        script += hostTakesText(c.sent);
    ASSERT_TRUE(open(script));
    ASSERT_TRUE(box()->isVisible());
    box()->setFocus();
    qsizetype records = sim.received().size();
    for (const auto& c : cases) {
        box()->clear();
        typeLines(QString::fromUtf8(c.typed));
        QTest::keyClick(box(), Qt::Key_End);
        records += c.sent.size() + 2;
        ASSERT_TRUE(received(records)) << c.typed << ": " << sim.report().toStdString();
    }
    EXPECT_EQ(box()->toPlainText(), "x|y") << "the bar is typed into the plain box";
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

// A Hebrew text type makes the box right-aligned, which reorders every
// line it sends; a plain text type left-aligned, which sends its lines as
// typed. The box keeps its text as typed either way.
void TextWindowHost::sendsTypedLine(const char* type, bool right, const QString& sent) {
    const QString typed = QStringLiteral("שלום abc 12");
    ASSERT_TRUE(open(hostOpensTextWindow(QString::fromLatin1(type)) + hostTakesText({sent})));
    EXPECT_EQ(plainBoxAlignedRight(box()), right);
    box()->setFocus();
    typeLines(typed);
    QTest::keyClick(box(), Qt::Key_End);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(box()->toPlainText(), typed);
}

TEST_F(TextWindowHost, ARightAlignedBoxReordersEveryLineItSends) {
    sendsTypedLine("14", true, QStringLiteral("שלום 21 cba"));
}

TEST_F(TextWindowHost, ALeftAlignedBoxSendsItsLinesAsTyped) {
    sendsTypedLine("0", false, QStringLiteral("שלום abc 12"));
}

TEST_F(TextWindowHost, APlainLineLongerThanARecordStopsTheSendBeforeAnythingGoesOut) {
    // The host takes only the shortened text's records: a record of the
    // refused text, which would come before them, fails its script.
    ASSERT_TRUE(open(hostOpensTextWindow(QStringLiteral("0")) + hostTakesText({QString(800, u'y')})));
    box()->setFocus();
    box()->setPlainText(QStringLiteral("short\n") + QString(801, u'x') + QStringLiteral("\nlast"));
    QTest::keyClick(box(), Qt::Key_End);
    // The message line names the line.
    EXPECT_EQ(main->Status_Msg_text->text(), QStringLiteral("הערך ארוך מדי לשליחה ולא נשלח: AFTER_TXT 2"));
    EXPECT_NE(screen->rows.arr_last_row.value(1).value, box()->toPlainText()) << "the text is still unsaved";
    // Shortened to what a record holds, it goes.
    box()->setPlainText(QString(800, u'y'));
    QTest::keyClick(box(), Qt::Key_End);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

// --- The rich-text field ----------------------------------------------------------

// The host's side of a rich text sent back: the run's first and last
// records under the window's header; its lines between are taken as they
// come and read from what the host received.
QString hostTakesRichText() {
    return QStringLiteral("expect AFTER_TXT|||BOF|W_NOTES|notes|1|rahav\n"
                          "expect AFTER_TXT|||EOF|W_NOTES|notes|1|rahav\nrecord CONTINUE\nsend\n");
}
const QString kLinesBetween = QStringLiteral("on AFTER_TXT|||*|*|*|*|*|*\nend\n");

// A sent run's lines without "BOF" and "EOF": checked for what every rich
// run holds, and joined back into the document's RTF.
QString richDocumentOf(const QStringList& run) {
    EXPECT_GE(run.size(), 3);
    if (run.size() < 3)
        return QString();
    EXPECT_EQ(run.first(), "BOF");
    EXPECT_EQ(run.last(), "EOF");
    QString joined;
    for (qsizetype i = 1; i + 1 < run.size(); ++i) {
        EXPECT_FALSE(run[i].contains(u'\\')) << "line " << i << " keeps a backslash";
        EXPECT_LE(run[i].size(), 800) << "line " << i;
        joined += run[i] + QStringLiteral("\r\n");
    }
    joined.chop(2);
    EXPECT_TRUE(joined.endsWith(kEndMark));
    joined.chop(1);
    return joined.mid(10).replace(kSlash, QStringLiteral("\\"));
}

// Two RTF texts the RTF layer reads as one document.
void expectSameDocument(const QString& a, const QString& b) {
    QTextDocument first, second;
    richtext::loadRtf(first, a);
    richtext::loadRtf(second, b);
    EXPECT_EQ(first.toPlainText(), second.toPlainText());
    EXPECT_EQ(richtext::writeRtf(first), richtext::writeRtf(second));
}

TEST_F(TextWindowHost, ARichTextArrivesWithItsBackslashesAndGoesBackCountedSubstitutedAndMarked) {
    // Five lines, a backslash among their text, the end mark at the end.
    const QStringList lines = {
        QStringLiteral("{¾ְrtf1¾ְansi¾ְansicpg1255{¾ְfonttbl{¾ְf0¾ְfnil Arial;}}"),
        QStringLiteral("¾ְf0 one¾ְpar two ¾ְ¾ְ back¾ְpar three¾ְpar four¾ְpar five}ַ")};
    ASSERT_TRUE(sim.loadAnswers(kLinesBetween));
    ASSERT_TRUE(open(hostOpensTextWindow(QStringLiteral("15"), lines) + hostTakesRichText() +
                     QStringLiteral("expect FIND|hearot|1||W_NOTES|notes|1|rahav\nrecord CONTINUE\nsend\n"
                                    "expect CLOSE_WIN||||W_NOTES\n")));
    ASSERT_NE(rich(), nullptr);
    ASSERT_TRUE(hostDone([&] { return rich()->Text().contains(QStringLiteral("five")); }));
    EXPECT_EQ(rich()->Text(), QStringLiteral("one\r\ntwo \\ back\r\nthree\r\nfour\r\nfive"));
    const QString asSent = rich()->TextRtf();
    EXPECT_EQ(screen->rows.arr_last_row.value(1).value, asSent);

    // "|" typed has no effect.
    rich()->rtfText()->setFocus();
    QTest::keyClick(rich()->rtfText(), '|');
    EXPECT_EQ(rich()->Text(), QStringLiteral("one\r\ntwo \\ back\r\nthree\r\nfour\r\nfive"));

    // The control's save button: the run, its count 4 (the last of five
    // lines counted from 0).
    const qsizetype from = sim.received().size();
    saveRich();
    ASSERT_TRUE(hostDone([&] { return receivedData(from).contains(QStringLiteral("EOF")); }))
        << sim.report().toStdString();
    const QStringList run = receivedData(from);
    ASSERT_GE(run.size(), 3);
    EXPECT_TRUE(run[1].startsWith(QStringLiteral("4         {") + kSlash + QStringLiteral("rtf1")))
        << run[1].toStdString();
    expectSameDocument(richDocumentOf(run), asSent);

    // Nothing typed since: leaving raises no unsaved message, and undo
    // brings back the document as sent.
    EXPECT_FALSE(screen->check_unsaved_lefted_row(true));
    QTest::keyClicks(rich()->rtfText(), QStringLiteral("more"));
    EXPECT_TRUE(screen->check_unsaved_lefted_row(true));
    screen->undo_row();
    EXPECT_EQ(rich()->TextRtf(), asSent);
    EXPECT_FALSE(screen->check_unsaved_lefted_row(true));

    // F8: the lookup of field 1; Esc: the window's close.
    QTest::keyClick(rich()->rtfText(), Qt::Key_F8);
    ASSERT_TRUE(hostDone([&] { return sim.received().size() > from + run.size(); })) << sim.report().toStdString();
    QTest::keyClick(rich()->rtfText(), Qt::Key_Escape);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

TEST_F(TextWindowHost, ARichRunFillsAnEmptyFieldOrGoesInAtTheCaretWithTheCaretAfterIt) {
    // A document taller than the field, into the fresh field; then, the
    // caret placed inside the first paragraph, a second run on a lookup.
    QStringList lines = {QStringLiteral("{¾ְrtf1¾ְansi¾ְansicpg1255{¾ְfonttbl{¾ְf0¾ְfnil Arial;}}¾ְf0 ")};
    QString shown;
    for (int n = 0; n < 80; ++n) {
        lines << QStringLiteral("p%1¾ְpar").arg(n);
        shown += QStringLiteral("p%1\r\n").arg(n);
    }
    lines << QStringLiteral("end}ַ");
    shown += QStringLiteral("end");
    ASSERT_TRUE(open(hostOpensTextWindow(QStringLiteral("15"), lines) +
                     QStringLiteral("expect FIND|hearot|1||W_NOTES|notes|1|rahav\nrecord DISP_TXT|BOF\n"
                                    "record DISP_TXT|line||{¾ְrtf1¾ְansi{¾ְfonttbl{¾ְf0¾ְfnil Arial;}}¾ְf0 X}ַ\n"
                                    "record DISP_TXT|EOF\nrecord CONTINUE\nsend\n")));
    ASSERT_NE(rich(), nullptr);
    richtext::RichTextBox* field = rich()->rtfText();
    ASSERT_TRUE(hostDone([&] { return rich()->Text().endsWith(QStringLiteral("end")); }));
    EXPECT_EQ(rich()->Text(), shown);
    EXPECT_EQ(field->selStart(), field->textLength());
    EXPECT_EQ(field->selLength(), 0);
    EXPECT_EQ(screen->rows.arr_last_row.value(1).value, rich()->TextRtf());
    QCoreApplication::processEvents();
    EXPECT_TRUE(field->verticalScrollBar()->isVisible());
    // The field brings the caret into view once its layout has reached it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->viewport()->rect().contains(field->cursorRect()); }, 8000))
        << "the caret after the text is in view";

    field->setSelStart(2);
    screen->Iturit(QStringLiteral("FIND"));
    ASSERT_TRUE(hostDone([&] { return rich()->Text().startsWith(QStringLiteral("p0X")); }))
        << sim.report().toStdString();
    EXPECT_EQ(rich()->Text(), QStringLiteral("p0X") + shown.mid(2));
    EXPECT_EQ(field->selStart(), 3);
    EXPECT_EQ(field->selLength(), 0);
    EXPECT_EQ(screen->rows.arr_last_row.value(1).value, rich()->TextRtf());
    QCoreApplication::processEvents();
    EXPECT_TRUE(field->viewport()->rect().contains(field->cursorRect())) << "the caret is scrolled into view";
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

TEST_F(TextWindowHost, TheCountIsTheControlsLineNumberAndOneForALineOfText) {
    const struct {
        QString text;
        QString count;
    } cases[] = {{QString(), QStringLiteral("0         ")},
                 {QStringLiteral("x"), QStringLiteral("1         ")},
                 {QStringLiteral("a\nb\nc"), QStringLiteral("2         ")}};
    ASSERT_TRUE(sim.loadAnswers(kLinesBetween));
    QString script = hostOpensTextWindow(QStringLiteral("15"));
    for (int i = 0; i < 3; ++i)
        script += hostTakesRichText();
    ASSERT_TRUE(open(script));
    for (const auto& c : cases) {
        rich()->setText(c.text);
        const qsizetype from = sim.received().size();
        saveRich();
        ASSERT_TRUE(hostDone([&] { return receivedData(from).contains(QStringLiteral("EOF")); }))
            << sim.report().toStdString();
        const QStringList run = receivedData(from);
        ASSERT_GE(run.size(), 3) << c.text.toStdString();
        EXPECT_EQ(run[1].left(10), c.count) << c.text.toStdString();
        EXPECT_TRUE(run[run.size() - 2].endsWith(kEndMark));
    }
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

TEST_F(TextWindowHost, ALongParagraphGoesOutInLinesARecordHoldsAndReadsAsTheSameDocument) {
    ASSERT_TRUE(sim.loadAnswers(kLinesBetween));
    ASSERT_TRUE(open(hostOpensTextWindow(QStringLiteral("16")) + hostTakesRichText()));
    // One paragraph of 3,000 characters: Hebrew words (each a hexadecimal
    // escape in the RTF), some bold, blanks between.
    QString paragraph;
    for (int i = 0; paragraph.size() < 3000; ++i)
        paragraph += i % 7 == 3 ? QStringLiteral("<b>מילה%1</b> ").arg(i) : QStringLiteral("word%1 שלום ").arg(i);
    rich()->rtfText()->setHtml(QStringLiteral("<p>%1</p>").arg(paragraph));
    const QString document = rich()->TextRtf();
    ASSERT_GT(document.size(), 3 * 800);
    const qsizetype from = sim.received().size();
    saveRich();
    ASSERT_TRUE(hostDone([&] { return receivedData(from).contains(QStringLiteral("EOF")); }))
        << sim.report().toStdString();
    const QStringList run = receivedData(from);
    EXPECT_GT(run.size(), 2 + 3);
    expectSameDocument(richDocumentOf(run), document);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

} // namespace
} // namespace veltra
