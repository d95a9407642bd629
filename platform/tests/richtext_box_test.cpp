/*
 * Drives a rich text box through text positions that count CR and LF as two characters, while the
 * Qt document under it has one break per paragraph, and checks that the two ways of counting
 * agree. Content goes in as plain text, appended pieces, RTF, files or dropped data, and is read
 * back as text, RTF and caret position. Two tests fill a reference box with insertRtf through a
 * cursor and another with setSelRtf, which must end with the same document, caret and number of
 * change notices.
 */
#include "richtext/rich_text_box.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "testing/test_support.h"
#include "vb/vb_values.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using veltra::richtext::RichTextBox;

namespace {

// Gives the number of the VbError that the call throws, or 0 when it returns normally. An
// exception of another type isn't caught here and fails the test.
int errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const veltra::vb::VbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(RichTextBox, PositionsCountAParagraphBreakAsTwo) {
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\n\r\ncd\ve"));
    EXPECT_EQ(box.text(), QStringLiteral("ab\r\n\r\ncd\ve"));
    // Two letters, two breaks of two characters each, then c, d, the vertical tab and e: 2 + 4 + 4
    // = 10. The vertical tab stays inside its paragraph, so there are three blocks, the middle one
    // empty.
    EXPECT_EQ(box.textLength(), 10);
    EXPECT_EQ(box.document()->blockCount(), 3);
    struct Case {
        int start, length;
        const char* selected;
    } cases[] = {{0, 2, "ab"}, {1, 3, "b\r\n"}, {2, 4, "\r\n\r\n"}, {6, 4, "cd\ve"}, {3, 0, ""}, {9, 5, "e"}};
    // The last case asks for 5 characters from position 9 of 10 and gets only the e that is left.
    for (const Case& c : cases) {
        box.select(c.start, c.length);
        EXPECT_EQ(box.selText(), QString::fromLatin1(c.selected)) << c.start;
        // The empty case starts at 3, between CR and LF, where the start reads back as 4, so its
        // start is checked apart below.
        if (*c.selected) {
            EXPECT_EQ(box.selStart(), c.start);
        }
    }
    // A position between CR and LF stands after the break.
    box.setSelStart(3);
    EXPECT_EQ(box.selStart(), 4);
    // Positions 3 and 5 fall between a CR and its LF and can't come back unchanged. The others do:
    // the c at text position 6 is at 4 in the document and returns to 6.
    for (int p = 0; p <= box.textLength(); ++p)
        if (p != 3 && p != 5) {
            EXPECT_EQ(box.toTextPosition(box.toDocumentPosition(p)), p) << p;
        }
    EXPECT_EQ(errorNumberOf([&] { box.setSelLength(-1); }), 380);
}

TEST(RichTextBox, TextAddedAtTheEndIsTheWholeTextSetAgain) {
    // The pieces end with a break, hold a line break inside, are empty, or stop in the middle of a
    // line, so that "WHERE x" and " = 1" have to join in one paragraph.
    const QStringList pieces{QStringLiteral("SELECT a\r\n"), QStringLiteral("FROM b\vc\r\n"), QString(),
                             QStringLiteral("WHERE x"), QStringLiteral(" = 1\r\n\r\n")};
    RichTextBox appended, whole;
    QString text, plain;
    for (const QString& piece : pieces) {
        plain += appended.appendText(piece);
        text += piece;
        whole.setText(text);
        EXPECT_EQ(appended.text(), whole.text());
        EXPECT_EQ(appended.document()->blockCount(), whole.document()->blockCount());
    }
    EXPECT_EQ(plain, whole.toPlainText()) << "the plain text of what was added, piece by piece";
    // Appending leaves the caret where it was, at the start.
    EXPECT_EQ(appended.selStart(), 0);
}

TEST(RichTextBox, LineOfAPositionCountsWrappedLines) {
    RichTextBox box;
    box.setRightMargin(1500); // 100 pixels
    box.setText(QString(60, u'w').replace(QStringLiteral("wwwww"), QStringLiteral("wwww ")) +
                QStringLiteral("\r\nlast"));
    const int last = box.lineFromChar(box.textLength());
    EXPECT_GE(last, 3);
    EXPECT_EQ(box.lineFromChar(0), 0);
    // The text is 60 + 2 + 4 = 66 long, so this is position 62, the l of "last", on the same line
    // as the end of the text.
    EXPECT_EQ(box.lineFromChar(box.textLength() - 4), last);
}

TEST(RichTextBox, FilesThatAreNotRtfOrCannotBeReadRaiseTheirErrors) {
    veltra::testing::ScratchFolders scratch;
    const QString plain = scratch.path("plain.rtf");
    veltra::testing::writeFileBytes(plain, "no rtf here");
    RichTextBox box;
    box.setText("kept");
    EXPECT_EQ(errorNumberOf([&] { box.loadFile(plain); }), 321);
    EXPECT_EQ(errorNumberOf([&] { box.loadFile(scratch.path("missing.rtf")); }), 75);
    EXPECT_EQ(errorNumberOf([&] { box.saveFile(scratch.path("no/such/folder.rtf")); }), 75);
    // None of the three failed calls may touch the text already in the box.
    EXPECT_EQ(box.text(), QStringLiteral("kept"));

    const QString good = scratch.path("good.rtf");
    box.saveFile(good);
    EXPECT_TRUE(veltra::testing::readFileBytes(good).startsWith("{\\rtf1"));
    // Replaced first, so that "kept" can only come from the file.
    box.setText("other");
    box.loadFile(good);
    EXPECT_EQ(box.text(), QStringLiteral("kept"));

    // A text that is not RTF given as RTF is taken as plain text.
    box.setTextRtf(QStringLiteral("plain\r\ntext"));
    EXPECT_EQ(box.text(), QStringLiteral("plain\r\ntext"));
}

TEST(RichTextBox, ALongRunIntoAnEmptyBoxShowsAtOnceAndItsCaretComesIntoViewWhenLaidOut) {
    // Far more text than the box lays out for its first screen: the box
    // holds the whole run at once, the caret after it, and brings the caret
    // into view when its layout has reached it, unless the user has typed or
    // scrolled meanwhile; what is typed meanwhile goes in at the caret.
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ");
    // Each \par reads back as CR LF, so this is the text the box has to report.
    QString shown;
    for (int n = 0; n < 3000; ++n) {
        rtf += QStringLiteral("line %1\\par ").arg(n);
        shown += QStringLiteral("line %1\r\n").arg(n);
    }
    rtf += QStringLiteral("end}");
    shown += QStringLiteral("end");
    auto laidOut = [](const QTextBlock& b) { return b.layout() && b.layout()->lineCount() > 0; };
    auto caretInView = [](RichTextBox& b) { return b.viewport()->rect().contains(b.cursorRect()); };

    enum class Meanwhile { Nothing, Typing, Scrolling };
    for (Meanwhile meanwhile : {Meanwhile::Nothing, Meanwhile::Typing, Meanwhile::Scrolling}) {
        const int kind = int(meanwhile);
        RichTextBox reference, box;
        int changes[2] = {0, 0};
        QObject::connect(&reference, &RichTextBox::contentChanged, [&] { ++changes[0]; });
        QObject::connect(&box, &RichTextBox::contentChanged, [&] { ++changes[1]; });
        for (RichTextBox* b : {&reference, &box}) {
            b->resize(300, 200);
            b->show();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QTextCursor c = reference.textCursor();
        veltra::richtext::insertRtf(c, rtf);
        reference.setTextCursor(c);

        box.setSelRtf(rtf);
        EXPECT_EQ(box.text(), shown) << kind;
        EXPECT_EQ(box.textRtf(), reference.textRtf()) << kind;
        EXPECT_EQ(box.selStart(), box.textLength()) << kind;
        EXPECT_EQ(box.selLength(), 0) << kind;
        EXPECT_EQ(changes[1], changes[0]) << kind;
        // These two checks look at the blocks directly, which lays nothing out. Calling
        // caretInView before them would carry the layout on to the caret and spoil the second.
        EXPECT_TRUE(laidOut(box.document()->firstBlock())) << "the first screen is there at once";
        EXPECT_FALSE(laidOut(box.document()->lastBlock())) << "the rest is laid out after";
        EXPECT_TRUE(box.verticalScrollBar()->isVisible()) << kind;

        switch (meanwhile) {
        case Meanwhile::Nothing:
            // Waited for without asking where the caret is, which would lay
            // the document out there and then.
            EXPECT_TRUE(QTest::qWaitFor([&] { return laidOut(box.document()->lastBlock()); }, 8000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return caretInView(box); }, 8000)) << "the caret after the text";
            EXPECT_EQ(box.selStart(), box.textLength());
            break;
        case Meanwhile::Typing:
            // The last block was found not laid out just above, so the keys arrive before the
            // caret's line has a place on the screen.
            QTest::keyClicks(&box, QStringLiteral("xyz"));
            EXPECT_EQ(box.text(), shown + QStringLiteral("xyz"));
            EXPECT_EQ(box.selStart(), box.textLength());
            EXPECT_TRUE(caretInView(box)) << "typing shows the caret by itself";
            break;
        case Meanwhile::Scrolling: {
            // Until the layout has told its last size, which is when the
            // caret would have been brought into view.
            bool told = false;
            // Queued, so the flag is set from the event loop, after the directly connected
            // receivers of the signal have run. The last block is asked as well, because the size
            // also changes while the layout is still on its way.
            QObject::connect(
                box.document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, &box,
                [&] { told = told || laidOut(box.document()->lastBlock()); }, Qt::QueuedConnection);
            box.verticalScrollBar()->setValue(100);
            EXPECT_TRUE(QTest::qWaitFor([&] { return told; }, 8000));
            // Runs what is still posted, so that a late scroll to the caret would show in the next
            // check.
            QCoreApplication::processEvents();
            EXPECT_EQ(box.verticalScrollBar()->value(), 100) << "the view the user chose stays";
            EXPECT_EQ(box.selStart(), box.textLength());
            break;
        }
        }
    }
}

TEST(RichTextBox, DroppedOrPastedDataKeepsToWhatRtfCarries) {
    // The using declarations make two protected functions public, so the test can hand over data
    // without a real drop or clipboard.
    struct Box : RichTextBox {
        using RichTextBox::createMimeDataFromSelection;
        using RichTextBox::insertFromMimeData;
    } box;
    QMimeData html;
    html.setHtml("<table><tr><td>cell</td></tr></table>");
    html.setText("cell");
    box.insertFromMimeData(&html);
    EXPECT_EQ(box.text(), QStringLiteral("cell"));
    // A table would be a child frame of the root frame; none means that the plain text was taken
    // instead of the HTML.
    EXPECT_EQ(box.document()->rootFrame()->childFrames().size(), 0);

    QMimeData rtf;
    rtf.setData("text/rtf", "{\\rtf1 {\\b bold}}");
    box.insertFromMimeData(&rtf);
    EXPECT_EQ(box.text(), QStringLiteral("cellbold"));
    // "cell" takes positions 0 to 3, so "bold" is at 4 to 7.
    box.select(4, 4);
    EXPECT_TRUE(box.selBold().value());
    std::unique_ptr<QMimeData> out(box.createMimeDataFromSelection());
    EXPECT_EQ(out->text(), QStringLiteral("bold"));
    EXPECT_TRUE(out->data("text/rtf").startsWith("{\\rtf1"));
}

TEST(RichTextBox, RtfIntoAnEmptyBoxIsTheInsertionAndTheCaretEndsAfterIt) {
    // The same documents inserted with the cursor into one empty box, and
    // set as the selection's RTF of another: the same document, the same
    // caret, the same notices, whatever the box's paragraph settings.
    const char* documents[] = {
        R"({\rtf1\ansi\ansicpg1255{\fonttbl{\f0\fnil\fcharset177 Arial;}}\f0\fs20 one\par two}
)",
        R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1 Courier;}}\rtlpar\qr\f1\b bold\b0\par\ql left\par})",
        R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 single})",
    };
    // The first document has a line break after its closing brace, the second ends in \par, and
    // the third has no paragraph break. Each goes into boxes whose empty paragraph was given its
    // alignment beforehand.
    for (const char* rtf : documents) {
        for (int alignment : {0, 1}) {
            RichTextBox reference, box;
            for (RichTextBox* b : {&reference, &box}) {
                b->resize(200, 60);
                b->setSelAlignment(alignment);
            }
            int changes[2] = {0, 0};
            QObject::connect(&reference, &RichTextBox::contentChanged, [&] { ++changes[0]; });
            QObject::connect(&box, &RichTextBox::contentChanged, [&] { ++changes[1]; });
            QTextCursor c = reference.textCursor();
            veltra::richtext::insertRtf(c, QString::fromLatin1(rtf));
            reference.setTextCursor(c);
            box.setSelRtf(QString::fromLatin1(rtf));
            EXPECT_EQ(box.textRtf(), reference.textRtf()) << rtf << alignment;
            EXPECT_EQ(box.text(), reference.text()) << rtf;
            EXPECT_EQ(box.selStart(), box.textLength()) << rtf;
            EXPECT_EQ(box.selLength(), 0) << rtf;
            EXPECT_EQ(changes[1], changes[0]) << rtf;
            // Equal counts alone would also hold if neither box gave a notice.
            EXPECT_GT(changes[1], 0) << rtf;
            // These are settings of the document beside its content, which the comparisons of text
            // and caret would not show to differ.
            EXPECT_EQ(box.document()->isUndoRedoEnabled(), reference.document()->isUndoRedoEnabled());
            EXPECT_EQ(box.document()->defaultFont(), reference.document()->defaultFont());

            // Text after it goes in at the caret, as typed.
            box.setSelRtf(QStringLiteral("{\\rtf1 X}"));
            // This second call meets a box with text, not an empty one, and has to start from the
            // caret that the first call left at the end.
            EXPECT_TRUE(box.text().endsWith(u'X')) << rtf;
            EXPECT_EQ(box.selStart(), box.textLength()) << rtf;
        }
    }
}
