/*
 * Checks the RTF writer by reading its output back through the RTF reader and by comparing it with
 * stored files. Documents are built through a text cursor, written whole, as a stretch between two
 * positions or together with a page, and then compared as text, formats or exact bytes. The round
 * trips show that nothing is lost, while the stored files also catch a change in the output that
 * would still read back the same. A deliberate change to the writer's output therefore needs new
 * stored files as well.
 */
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "testing/test_support.h"

#include <QFile>
#include <QImage>
#include <QUrl>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace veltra;

namespace {

// An invalid colour, the default, leaves the foreground unset instead of making it black. The
// round trip relies on this when it checks that uncoloured text comes back without a foreground
// property.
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
    // Without AlignAbsolute, Qt takes left and right as leading and trailing edges and swaps them
    // in a right-to-left paragraph. With it, AlignRight means the right-hand side whatever the
    // direction.
    c.setBlockFormat(blockFormat(Qt::AlignRight | Qt::AlignAbsolute, Qt::RightToLeft));
    c.insertText(QString::fromUtf8("שלום "), charFormat(false));
    c.insertText(QString::fromUtf8("מודגש"), charFormat(true));
    c.insertText(QString::fromUtf8(" ו"), charFormat(false));
    c.insertText(QString::fromUtf8("אדום"), charFormat(false, QColor(200, 0, 0), 14));
    c.insertBlock(blockFormat(Qt::AlignHCenter, Qt::RightToLeft));
    c.insertText(QString::fromUtf8("פסקה ממורכזת\tעם טאב"), charFormat(false));
    c.insertBlock(blockFormat(Qt::AlignLeft | Qt::AlignAbsolute, Qt::LeftToRight));
    // A line separator breaks the line within the same paragraph, so the document still has three
    // blocks. The braces and the backslash are RTF's own syntax and come back only if the writer
    // escapes them.
    c.insertText(QStringLiteral("Latin {braces} \\ and a line") + QChar(QChar::LineSeparator) + "break",
                 charFormat(false));
}

QTextCharFormat formatAt(QTextDocument& doc, const QString& word) {
    const QTextCursor found = doc.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    QTextCursor c(&doc);
    // A cursor's charFormat is that of the character before it. One step past the start of the
    // match gives the word's first letter; at the start itself it would give the run in front.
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
    // Stops the test on a wrong count, since the checks below fetch blocks 0 to 2 by number.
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
    // In code page 1255 alef is byte E0 and the euro sign byte 80. The katakana letter is not in
    // that page, so it goes out as its decimal code, U+30A2 = 12450, with a question mark for
    // readers that don't know the Unicode escape.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\'e0\\'80\\u12450?")));
}

TEST(RtfWriter, LinesStayShortAsciiAndNeverEndInABlank) {
    // Long paragraphs of Hebrew words, blanks and Latin text, and a picture.
    QTextDocument doc;
    QTextCursor c(&doc);
    QString para;
    // Every third word is Latin with two blanks after it, so a line may have to break beside a
    // double blank. At four characters for each escaped Hebrew letter, the letters alone take 200
    // * 16 + 100 * 4 = 3600 characters a paragraph, far beyond one line of 400.
    for (int i = 0; i < 300; ++i)
        para += QString::fromUtf8(i % 3 ? "מילה " : "word  ");
    c.insertText(para);
    c.insertBlock();
    c.insertText(para);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The image format inserted below holds only a name; the pixels are found through this
    // resource, so the two names must match.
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
    // Taken by value because the loop shortens its own copy.
    for (QString line : rtf.split(QStringLiteral("\r\n"))) {
        while (line.endsWith(u' '))
            line.chop(1);
        kept += line;
    }
    QTextDocument back;
    richtext::loadRtf(back, QStringView(kept.join(QStringLiteral("\r\n"))));
    // The raw text keeps paragraph separators, line separators and no-break spaces apart, where
    // the plain text would turn them into ordinary line ends and blanks and hide a mix-up.
    EXPECT_EQ(back.toRawText(), doc.toRawText());
}

TEST(RtfWriter, StretchOfADocumentKeepsOnlyTheBreaksItTakes) {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("abc\ndef"));
    // Positions count the paragraph break as one character: in "abc\ndef" the break is at 3 and
    // "d" at 4. So 1 to 4 takes "bc" and the break, while 0 to 7 ends with the last paragraph's
    // text, and "Y" follows "def" on the same line. Equal ends take nothing.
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

namespace {

// A document with every kind of thing the writer writes: right-to-left and
// left-to-right paragraphs of each alignment, runs of fonts, sizes, bold,
// italic, underline, colours and letter spacing, tab stops and a fixed line
// height, the characters with escapes of their own, Hebrew points, text
// outside the code page (above and below U+8000), long lines with blanks at
// the break, an empty paragraph and a picture.
void buildEveryFeatureDocument(QTextDocument& doc) {
    // Differs in family and size from the text runs, each of which sets its own, so a run's font
    // can't be mistaken for the document's default.
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 11));
    QTextCursor c(&doc);
    c.setBlockFormat(blockFormat(Qt::AlignRight | Qt::AlignAbsolute, Qt::RightToLeft));
    c.insertText(QString::fromUtf8("שָׁלוֹם לכם "), charFormat(false));
    c.insertText(QString::fromUtf8("מודגש"), charFormat(true));
    QTextCharFormat italic = charFormat(false, QColor(0, 120, 30), 13);
    italic.setFontItalic(true);
    italic.setFontUnderline(true);
    italic.setFontFamilies({QStringLiteral("Miriam Fixed")});
    c.insertText(QString::fromUtf8(" נטוי וקו "), italic);
    QTextCharFormat spaced = charFormat(false);
    spaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    spaced.setFontLetterSpacing(2);
    c.insertText(QStringLiteral("spaced 12345"), spaced);
    // The object replacement character stands here as plain text with no image format behind it,
    // unlike the one insertImage adds further down. RTF gives a Unicode escape as a signed 16-bit
    // number, so U+FF21, which is 65313, counts as 65313 - 65536 = -223.
    c.insertText(QStringLiteral("\t{x}\\y") + QChar(QChar::LineSeparator) + QChar(0x00A0) + QChar(0x0007) +
                     QChar(0xFFFC) + QString::fromUtf8("€ア") + QChar(0xFF21),
                 charFormat(false, QColor(200, 0, 0)));
    QTextBlockFormat tabs = blockFormat(Qt::AlignHCenter, Qt::RightToLeft);
    tabs.setTabPositions({QTextOption::Tab(40, QTextOption::LeftTab), QTextOption::Tab(120, QTextOption::RightTab),
                          QTextOption::Tab(200, QTextOption::CenterTab)});
    tabs.setLineHeight(20, QTextBlockFormat::FixedHeight);
    c.insertBlock(tabs);
    c.insertText(QString::fromUtf8("א\tב\tג"), charFormat(false));
    c.insertBlock(blockFormat(Qt::AlignJustify, Qt::LeftToRight));
    QString longLine;
    for (int i = 0; i < 120; ++i)
        longLine += QString::fromUtf8(i % 4 ? "word " : "מילה  ");
    c.insertText(longLine, charFormat(false));
    // Nothing is typed before the next insertBlock, which makes this the empty paragraph. Its
    // AlignLeft lacks AlignAbsolute, so in a right-to-left paragraph it means the right-hand side;
    // the paragraph after it is the mirrored case.
    c.insertBlock(blockFormat(Qt::AlignLeft, Qt::RightToLeft));
    c.insertBlock(blockFormat(Qt::AlignRight, Qt::LeftToRight));
    c.insertText(QStringLiteral("Right in a left-to-right paragraph "), charFormat(true, QColor(0, 0, 200), 8));
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), image);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("pic"));
    // Shown at twice its 6 by 4 pixels, so the size on the page and the size of the image are
    // different numbers in the output.
    picture.setWidth(12);
    picture.setHeight(8);
    c.insertImage(picture);
    c.insertBlock(blockFormat(Qt::AlignLeft | Qt::AlignAbsolute, Qt::LeftToRight));
    // 250 letters without a blank give no place to break a line between words; the two blanks
    // after them are the first.
    c.insertText(QString(250, QLatin1Char('x')) + QStringLiteral("  ") + QString(10, QLatin1Char('y')),
                 charFormat(false));
}

QString writtenFile(const QString& name) {
    QFile file(veltra::testing::sourceDir() + QStringLiteral("/platform/tests/data/rtf_writer/") + name);
    // A file that can't be opened is recorded here and yields an empty string, so the comparison
    // in the caller fails too and the test goes on to the other files.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromLatin1(file.readAll());
}

} // namespace

// The writer's exact bytes, kept from a writer known to read back right: the
// office suite's documents as read and written again, and a document of
// every feature whole, in stretches and on a page with a floating picture.
TEST(RtfWriter, WritesTheSameBytesAsTheWriterKnownToReadBackRight) {
    // Each name stands for two files: the fixture that is read in and the stored output expected
    // from writing it again.
    for (const char* name : {"hebrew-basic", "latin-formatting", "mixed-direction", "table-and-picture"}) {
        QFile in(veltra::testing::fixturePath(QStringLiteral("rtf/%1.rtf").arg(QLatin1String(name))));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << name;
        QTextDocument doc;
        richtext::loadRtf(doc, QByteArrayView(in.readAll()));
        EXPECT_EQ(richtext::writeRtf(doc), writtenFile(QStringLiteral("%1.rtf").arg(QLatin1String(name)))) << name;
    }
    QTextDocument doc;
    buildEveryFeatureDocument(doc);
    EXPECT_EQ(richtext::writeRtf(doc), writtenFile(QStringLiteral("every-feature.rtf")));
    // The first stretch begins inside the first word and ends within the first paragraph. The
    // second begins in the long justified paragraph, crosses the empty one and stops in the text
    // before the picture, so both cut through runs and paragraphs.
    EXPECT_EQ(richtext::writeRtf(doc, 3, 40), writtenFile(QStringLiteral("every-feature-3-40.rtf")));
    EXPECT_EQ(richtext::writeRtf(doc, 60, 700), writtenFile(QStringLiteral("every-feature-60-700.rtf")));
    richtext::RtfPage page;
    // Fields not set here keep the defaults of RtfPage, so a changed default may show up as a
    // difference in the stored bytes.
    page.present = true;
    page.landscape = true;
    page.marginLeft = 900;
    richtext::RtfShape shape;
    shape.image = QImage(3, 3, QImage::Format_RGB32);
    shape.image.fill(Qt::red);
    shape.left = 100;
    shape.top = 200;
    // The frame of 300 by 400 has other proportions than the 3 by 3 image, so width and height
    // can't be swapped or derived from the pixels unnoticed.
    shape.width = 300;
    shape.height = 400;
    shape.behindText = true;
    page.shapes.append(shape);
    EXPECT_EQ(richtext::writeRtf(doc, page), writtenFile(QStringLiteral("every-feature-page.rtf")));
}
