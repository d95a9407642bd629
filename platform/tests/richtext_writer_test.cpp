#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace veltra;

namespace {

QTextCharFormat charFormat(bool bold, const QColor& color = QColor(), double size = 10) {
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontPointSize(size);
    f.setFontFamilies({QStringLiteral("David")});
    if (color.isValid())
        f.setForeground(color);
    return f;
}

QTextBlockFormat blockFormat(Qt::Alignment a, Qt::LayoutDirection dir) {
    QTextBlockFormat f;
    f.setAlignment(a);
    f.setLayoutDirection(dir);
    return f;
}

// The Hebrew document of the round trip: a bold word, a coloured word, a
// right-aligned and a centred right-to-left paragraph, a left-aligned Latin one.
void buildHebrewDocument(QTextDocument& doc) {
    QTextCursor c(&doc);
    c.setBlockFormat(blockFormat(Qt::AlignRight | Qt::AlignAbsolute, Qt::RightToLeft));
    c.insertText(QString::fromUtf8("שלום "), charFormat(false));
    c.insertText(QString::fromUtf8("מודגש"), charFormat(true));
    c.insertText(QString::fromUtf8(" ו"), charFormat(false));
    c.insertText(QString::fromUtf8("אדום"), charFormat(false, QColor(200, 0, 0), 14));
    c.insertBlock(blockFormat(Qt::AlignHCenter, Qt::RightToLeft));
    c.insertText(QString::fromUtf8("פסקה ממורכזת\tעם טאב"), charFormat(false));
    c.insertBlock(blockFormat(Qt::AlignLeft | Qt::AlignAbsolute, Qt::LeftToRight));
    c.insertText(QStringLiteral("Latin {braces} \\ and a line") + QChar(QChar::LineSeparator) + "break",
                 charFormat(false));
}

QTextCharFormat formatAt(QTextDocument& doc, const QString& word) {
    const QTextCursor found = doc.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    QTextCursor c(&doc);
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

} // namespace

TEST(RtfWriter, HebrewDocumentKeepsTextBoldColourAlignmentAndDirection) {
    QTextDocument doc;
    buildHebrewDocument(doc);
    const QString rtf = richtext::writeRtf(doc);
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1\\fbidis\\ansi\\ansicpg1255")));

    QTextDocument back;
    richtext::loadRtf(back, QStringView(rtf));
    ASSERT_EQ(back.blockCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(back.findBlockByNumber(i).text(), doc.findBlockByNumber(i).text()) << i;

    EXPECT_EQ(formatAt(back, QString::fromUtf8("מודגש")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(back, QString::fromUtf8("שלום")).fontWeight(), QFont::Normal);
    const QTextCharFormat red = formatAt(back, QString::fromUtf8("אדום"));
    EXPECT_EQ(red.foreground().color(), QColor(200, 0, 0));
    EXPECT_DOUBLE_EQ(red.fontPointSize(), 14);
    EXPECT_EQ(red.fontFamilies().toStringList(), QStringList{"David"});
    EXPECT_FALSE(formatAt(back, QString::fromUtf8("שלום")).hasProperty(QTextFormat::ForegroundBrush));

    const QTextBlock b0 = back.findBlockByNumber(0), b1 = back.findBlockByNumber(1), b2 = back.findBlockByNumber(2);
    EXPECT_EQ(b0.blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(b0.blockFormat().alignment() & Qt::AlignRight);
    EXPECT_EQ(b1.blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(b2.blockFormat().layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(b2.blockFormat().alignment() & Qt::AlignLeft);
}

TEST(RtfWriter, HebrewIsWrittenAsCodePageEscapesAndOtherTextAsUnicode) {
    QTextDocument doc;
    QTextCursor(&doc).insertText(QString::fromUtf8("א€ア"));
    const QString rtf = richtext::writeRtf(doc);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\'e0\\'80\\u12450?")));
}

TEST(RtfWriter, LinesStayShortAsciiAndNeverEndInABlank) {
    // Long paragraphs of Hebrew words, blanks and Latin text, and a picture.
    QTextDocument doc;
    QTextCursor c(&doc);
    QString para;
    for (int i = 0; i < 300; ++i)
        para += QString::fromUtf8(i % 3 ? "מילה " : "word  ");
    c.insertText(para);
    c.insertBlock();
    c.insertText(para);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::blue);
    doc.addResource(QTextDocument::ImageResource, QUrl("img"), image);
    QTextImageFormat img;
    img.setName("img");
    c.insertImage(img);

    const QString rtf = richtext::writeRtf(doc);
    for (const QString& line : rtf.split(QStringLiteral("\r\n"))) {
        EXPECT_LE(line.size(), 400);
        EXPECT_FALSE(line.endsWith(u' ')) << line.toStdString();
        for (QChar ch : line)
            ASSERT_LT(ch.unicode(), 0x80);
    }
    // Every line stripped of its trailing blanks (as a host record keeps
    // it) still reads back to the same text.
    QStringList kept;
    for (QString line : rtf.split(QStringLiteral("\r\n"))) {
        while (line.endsWith(u' '))
            line.chop(1);
        kept += line;
    }
    QTextDocument back;
    richtext::loadRtf(back, QStringView(kept.join(QStringLiteral("\r\n"))));
    EXPECT_EQ(back.toRawText(), doc.toRawText());
}

TEST(RtfWriter, StretchOfADocumentKeepsOnlyTheBreaksItTakes) {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("abc\ndef"));
    struct Case {
        int from, to;
        const char* inserted; // what inserting the stretch into "XY" at 1 gives
    } cases[] = {
        {1, 2, "XbY"},      // inside a paragraph: no break
        {1, 4, "Xbc\nY"},   // up to and with the paragraph's end
        {0, 7, "Xabc\ndefY"},
        {5, 5, "XY"},
    };
    for (const Case& k : cases) {
        QTextDocument target;
        target.setPlainText("XY");
        QTextCursor cur(&target);
        cur.setPosition(1);
        richtext::insertRtf(cur, QStringView(richtext::writeRtf(doc, k.from, k.to)));
        EXPECT_EQ(target.toPlainText(), QString::fromLatin1(k.inserted)) << k.from << "-" << k.to;
    }
}
