#include "richtext/rich_text_box.h"
#include "testing/test_support.h"
#include "vb/vb_values.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using veltra::richtext::RichTextBox;

namespace {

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
    EXPECT_EQ(box.textLength(), 10);
    EXPECT_EQ(box.document()->blockCount(), 3);
    struct Case {
        int start, length;
        const char* selected;
    } cases[] = {{0, 2, "ab"}, {1, 3, "b\r\n"}, {2, 4, "\r\n\r\n"}, {6, 4, "cd\ve"}, {3, 0, ""}, {9, 5, "e"}};
    for (const Case& c : cases) {
        box.select(c.start, c.length);
        EXPECT_EQ(box.selText(), QString::fromLatin1(c.selected)) << c.start;
        if (*c.selected) {
            EXPECT_EQ(box.selStart(), c.start);
        }
    }
    // A position between CR and LF stands after the break.
    box.setSelStart(3);
    EXPECT_EQ(box.selStart(), 4);
    for (int p = 0; p <= box.textLength(); ++p)
        if (p != 3 && p != 5) {
            EXPECT_EQ(box.toTextPosition(box.toDocumentPosition(p)), p) << p;
        }
    EXPECT_EQ(errorNumberOf([&] { box.setSelLength(-1); }), 380);
}

TEST(RichTextBox, LineOfAPositionCountsWrappedLines) {
    RichTextBox box;
    box.setRightMargin(1500); // 100 pixels
    box.setText(QString(60, u'w').replace(QStringLiteral("wwwww"), QStringLiteral("wwww ")) +
                QStringLiteral("\r\nlast"));
    const int last = box.lineFromChar(box.textLength());
    EXPECT_GE(last, 3);
    EXPECT_EQ(box.lineFromChar(0), 0);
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
    EXPECT_EQ(box.text(), QStringLiteral("kept"));

    const QString good = scratch.path("good.rtf");
    box.saveFile(good);
    EXPECT_TRUE(veltra::testing::readFileBytes(good).startsWith("{\\rtf1"));
    box.setText("other");
    box.loadFile(good);
    EXPECT_EQ(box.text(), QStringLiteral("kept"));

    // A text that is not RTF given as RTF is taken as plain text.
    box.setTextRtf(QStringLiteral("plain\r\ntext"));
    EXPECT_EQ(box.text(), QStringLiteral("plain\r\ntext"));
}

TEST(RichTextBox, DroppedOrPastedDataKeepsToWhatRtfCarries) {
    struct Box : RichTextBox {
        using RichTextBox::createMimeDataFromSelection;
        using RichTextBox::insertFromMimeData;
    } box;
    QMimeData html;
    html.setHtml("<table><tr><td>cell</td></tr></table>");
    html.setText("cell");
    box.insertFromMimeData(&html);
    EXPECT_EQ(box.text(), QStringLiteral("cell"));
    EXPECT_EQ(box.document()->rootFrame()->childFrames().size(), 0);

    QMimeData rtf;
    rtf.setData("text/rtf", "{\\rtf1 {\\b bold}}");
    box.insertFromMimeData(&rtf);
    EXPECT_EQ(box.text(), QStringLiteral("cellbold"));
    box.select(4, 4);
    EXPECT_TRUE(box.selBold().value());
    std::unique_ptr<QMimeData> out(box.createMimeDataFromSelection());
    EXPECT_EQ(out->text(), QStringLiteral("bold"));
    EXPECT_TRUE(out->data("text/rtf").startsWith("{\\rtf1"));
}
