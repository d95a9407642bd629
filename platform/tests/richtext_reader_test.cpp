/*
 * Checks that RTF loaded into a QTextDocument gives the expected text, formats, paragraphs and
 * pictures. The tests load inline strings or fixture files, then turn the document into a list of
 * paragraphs or look up the format at a given word, and compare. Several also write the document
 * with writeRtf and load the result into a second document, which holds reader and writer to each
 * other. The last test inserts through a cursor into a document that already has text, whose
 * paragraph has to survive.
 */
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "testing/test_support.h"

#include <QDir>
#include <QImage>
#include <QtEndian>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

using namespace veltra;

namespace {

// One empty paragraph, right to left and right aligned. \fs counts half-points, so \fs20 is 10
// points. It serves both for a load and for an insertion into an empty document.
const QString kDefaultRtl = QStringLiteral(
    "{\\rtf1\\fbidis\\ansi\\ansicpg1255\\deff0\\deflang1037{\\fonttbl{\\f0\\fnil\\fcharset177 MS Sans "
    "Serif;}}\\viewkind4\\uc1\\pard\\rtlpar\\qr\\f0\\rtlch\\fs20\\par }");

// The paragraphs of a document, pictures left out (they are no text).
QStringList paragraphs(const QTextDocument& doc) {
    // A line break splits an entry just as a paragraph does, so a\line b and a\par b both give "a"
    // and "b". An empty paragraph still gives one empty entry, which is why a\par\par is expected
    // as "a" and an empty string.
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString t = b.text();
        t.remove(QChar::ObjectReplacementCharacter);
        t.replace(QChar::LineSeparator, u'\n');
        out += t.split(u'\n');
    }
    return out;
}

// Alignment as the eye sees it: 'l', 'r', 'c' or 'j'.
char alignmentOf(const QTextBlock& b) {
    // Qt mirrors left and right in a right-to-left paragraph unless AlignAbsolute is set. Plain
    // AlignLeft there stands at the right edge and gives 'r', plain AlignRight gives 'l', and with
    // AlignAbsolute both mean what they say.
    const Qt::Alignment a = b.blockFormat().alignment();
    // textDirection also settles a paragraph without a set direction, by looking at its text.
    const bool rtl = b.textDirection() == Qt::RightToLeft;
    if (a & Qt::AlignHCenter)
        return 'c';
    if (a & Qt::AlignJustify)
        return 'j';
    if (a & Qt::AlignRight)
        return (a & Qt::AlignAbsolute) || !rtl ? 'r' : 'l';
    return (a & Qt::AlignAbsolute) || !rtl ? 'l' : 'r';
}

// The format of the first character of `word` in the document.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& word) {
    const QTextCursor found = doc.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    // A cursor needs a document that isn't const; nothing is changed through it.
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    // A cursor's charFormat is that of the character before it, so it has to stand one past the
    // start of the word.
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

bool isBold(const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; }

QString family(const QTextCharFormat& f) {
    const QStringList fams = f.fontFamilies().toStringList();
    return fams.isEmpty() ? QString() : fams.first();
}

QString fixtureText(const QString& name) {
    return QString::fromUtf8(veltra::testing::readFileBytes(veltra::testing::fixturePath("rtf/expected/" + name + ".txt")));
}

QByteArray fixtureRtf(const QString& name) { return veltra::testing::readFileBytes(veltra::testing::fixturePath("rtf/" + name + ".rtf")); }

QStringList expectedParagraphs(const QString& name) {
    QStringList lines = fixtureText(name).split(u'\n');
    // The newline at the end of the file would otherwise count as one more empty paragraph. Only
    // one is dropped, so a file that ends in two newlines still expects an empty last paragraph.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TEST(RtfReader, DefaultRightToLeftDocumentIsOneEmptyRightAlignedParagraph) {
    QTextDocument doc;
    richtext::loadRtf(doc, QStringView(kDefaultRtl));
    // The closing \par ends the only paragraph and doesn't open a second.
    ASSERT_EQ(doc.blockCount(), 1);
    const QTextBlock b = doc.begin();
    EXPECT_TRUE(b.text().isEmpty());
    EXPECT_EQ(b.blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(alignmentOf(b), 'r');
    // Typing into it gives the document's font and 10-point size.
    EXPECT_DOUBLE_EQ(b.charFormat().fontPointSize(), 10.0);
    EXPECT_EQ(family(b.charFormat()), QStringLiteral("MS Sans Serif"));
}

TEST(RtfReader, EscapesDecodeThroughTheirCodePage) {
    struct Case {
        const char* rtf;
        const char16_t* text;
    } cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1255{\\fonttbl{\\f0\\fnil\\fcharset177 A;}}\\f0 \\'e0\\'e1}", u"\u05D0\u05D1"},
        {"{\\rtf1\\ansi\\ansicpg1255\\'e0}", u"\u05D0"},               // no font: the document's code page
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 A;}}\\f0 \\'e0\\'80}", u"\u00E0\u20AC"},
        {"{\\rtf1\\ansi\\ansicpg1255{\\fonttbl{\\f0\\fnil\\fcharset0 A;}{\\f1\\fnil\\fcharset177 B;}}"
         "\\f0 \\'e0\\f1 \\'e0}",
         u"\u00E0\u05D0"},
        {"{\\rtf1\\u1488\\'3f\\u1489?x}", u"\u05D0\u05D1x"},            // fallbacks skipped
        {"{\\rtf1\\uc2\\u1488ab\\u1489\\'3f\\'3fc}", u"\u05D0\u05D1c"}, // two fallback characters
        {"{\\rtf1\\uc0\\u1488\\u1489}", u"\u05D0\u05D1"},
        {"{\\rtf1\\u-4064?}", u"\uF020"},                                // negative: above 32767
        {"{\\rtf1\\u-10179?\\u-8704?}", u"\U0001F600"},                  // a surrogate pair
        {"{\\rtf1{\\u1488}?}", u"\u05D0?"},                               // a group end stops the fallback
        {"{\\rtf1 a\\~b\\_c\\-d}", u"a\u00A0b\u2011cd"},
        {"{\\rtf1 \\{\\}\\\\}", u"{}\\"},
        {"{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}", u"\u2014\u2013\u2018\u2019\u201C\u201D\u2022"},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        richtext::loadRtf(doc, QByteArrayView(c.rtf));
        // Raw text, because toPlainText would turn the no-break space of a\~b into an ordinary
        // blank.
        EXPECT_EQ(doc.toRawText(), QString::fromUtf16(c.text)) << c.rtf;
    }
}

TEST(RtfReader, UnknownWordsAndDestinationsAreSkipped) {
    struct Case {
        const char* rtf;
        const char* text; // paragraphs joined by '|'
    } cases[] = {
        {"{\\rtf1 a{\\*\\unknowndest hidden {nested} text}b}", "ab"},
        {"{\\rtf1 \\unknownword123 x\\another-5 y}", "xy"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}} after}", "link after"},
        {"{\\rtf1 {\\header Header}{\\footer Footer}{\\info{\\title T}}body}", "body"},
        {"{\\rtf1 {\\stylesheet{\\s0 Normal;}}x}", "x"},
        {"{\\rtf1 {\\upr{ansi}{\\*\\ud{\\u1488?}}}}", "\xD7\x90"},
        {"{\\rtf1 {\\pntext 1.\\tab}item}", "1.\titem"},
        {"{\\rtf1 x\\bin3 {}\\y}", "xy"},
        {"{\\rtf1 {\\object{\\*\\objdata 0102}{\\result shown}}}", "shown"},
        {"{\\rtf1 {\\*\\shppict{\\pict\\wmetafile8 0100}}{\\nonshppict{\\pict 0100}}z}", "z"},
        {"{\\rtf1 a\\par b\\par }", "a|b"},
        {"{\\rtf1 a\\par\\par }", "a|"},
        {"{\\rtf1 a\\line b}", "a|b"},
        {"{\\rtf1 \\trowd\\cellx100\\cellx200 c1\\cell c2\\cell\\row after\\par}", "c1|c2|after"},
        {"{\\rtf1 a}trailing}", "a"},
        {"{\\rtf1 x\\par}\\par more", "x"},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        richtext::loadRtf(doc, QByteArrayView(c.rtf));
        EXPECT_EQ(paragraphs(doc).join(u'|'), QString::fromUtf8(c.text)) << c.rtf;
    }
}

TEST(RtfReader, OfficeSuiteDocumentsLoadWithTheirTextParagraphByParagraph) {
    const QStringList names = {"hebrew-basic", "latin-formatting", "mixed-direction", "table-and-picture"};
    // The count ties the list to the folder, so a fixture added there fails here until it is
    // listed too.
    ASSERT_EQ(QDir(veltra::testing::fixturePath("rtf")).entryList({"*.rtf"}).size(), names.size());
    for (const QString& name : names) {
        QTextDocument doc;
        richtext::loadRtf(doc, QByteArrayView(fixtureRtf(name)));
        EXPECT_EQ(paragraphs(doc), expectedParagraphs(name)) << name.toStdString();

        // What we write of it reads back to the same text.
        QTextDocument again;
        richtext::loadRtf(again, QStringView(richtext::writeRtf(doc)));
        EXPECT_EQ(paragraphs(again), expectedParagraphs(name)) << name.toStdString();
    }
}

TEST(RtfReader, OfficeSuiteFormattingOfRightToLeftAndLatinRuns) {
    QTextDocument doc;
    richtext::loadRtf(doc, QByteArrayView(fixtureRtf("latin-formatting")));

    // Bold and italic of right-to-left runs come as \ab and \ai.
    EXPECT_TRUE(isBold(formatOf(doc, QString::fromUtf8("טקסט מודגש"))));
    // Attributes are also checked to be off where they don't belong, which catches one that leaks
    // from run to run.
    EXPECT_FALSE(formatOf(doc, QString::fromUtf8("טקסט מודגש")).fontItalic());
    EXPECT_TRUE(formatOf(doc, QString::fromUtf8("טקסט נטוי")).fontItalic());
    EXPECT_FALSE(isBold(formatOf(doc, QString::fromUtf8("טקסט נטוי"))));
    EXPECT_FALSE(isBold(formatOf(doc, QString::fromUtf8("שלום עולם"))));

    // Sizes: right-to-left text takes \afs, Latin text \fs.
    struct Size {
        const char* word;
        double points;
    } sizes[] = {{"שלום עולם", 12}, {"גדול", 18}, {"קטן", 8}, {"Left to right", 11}};
    for (const Size& s : sizes)
        EXPECT_DOUBLE_EQ(formatOf(doc, QString::fromUtf8(s.word)).fontPointSize(), s.points) << s.word;
    EXPECT_EQ(family(formatOf(doc, QString::fromUtf8("בגופן אחר"))), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(family(formatOf(doc, QString::fromUtf8("שלום"))), QStringLiteral("DejaVu Sans"));

    // Colours and underline of the Latin runs.
    const QTextCharFormat red = formatOf(doc, "Red underlined");
    EXPECT_EQ(red.foreground().color(), QColor(192, 0, 0));
    EXPECT_TRUE(red.fontUnderline());
    EXPECT_FALSE(isBold(red));
    const QTextCharFormat blue = formatOf(doc, "bold blue");
    EXPECT_EQ(blue.foreground().color(), QColor(0, 0, 192));
    EXPECT_TRUE(isBold(blue));
    EXPECT_FALSE(blue.fontUnderline());
    // No brush at all rather than black: text in the default colour leaves the property unset.
    EXPECT_FALSE(formatOf(doc, " and ").hasProperty(QTextFormat::ForegroundBrush));

    // Paragraph alignment and direction.
    const char align[] = {'r', 'r', 'r', 'c', 'l', 'l'};
    const bool rtl[] = {true, true, true, true, false, false};
    int i = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++i) {
        // Stops before the six-entry arrays are read past their end; the count after the loop
        // catches a document with fewer paragraphs.
        ASSERT_LT(i, 6);
        EXPECT_EQ(alignmentOf(b), align[i]) << i;
        EXPECT_EQ(b.blockFormat().layoutDirection() == Qt::RightToLeft, rtl[i]) << i;
    }
    EXPECT_EQ(i, 6);
}

TEST(RtfReader, JustifiedParagraphTabAndLineBreak) {
    QTextDocument doc;
    richtext::loadRtf(doc, QByteArrayView(fixtureRtf("mixed-direction")));
    ASSERT_EQ(doc.blockCount(), 5);
    EXPECT_EQ(alignmentOf(doc.findBlockByNumber(3)), 'j');
    // The block's own text is used, because paragraphs() would cut it at the line break looked for
    // here.
    const QString last = doc.findBlockByNumber(4).text();
    EXPECT_TRUE(last.contains(u'\t'));
    EXPECT_TRUE(last.contains(QChar::LineSeparator));
}

TEST(RtfReader, PngPictureBecomesAnImageOfItsSize) {
    QTextDocument doc;
    richtext::loadRtf(doc, QByteArrayView(fixtureRtf("table-and-picture")));
    int images = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            ++images;
            const QTextImageFormat img = f.toImageFormat();
            // The format holds a name and a size; the pixels are kept in the document's resources
            // under that name as a URL.
            const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
            EXPECT_EQ(image.size(), QSize(24, 16));
            // 360 by 240 twips on the page.
            EXPECT_DOUBLE_EQ(img.width(), 24);
            // At 15 twips to a pixel, 360 / 15 = 24 and 240 / 15 = 16.
            EXPECT_DOUBLE_EQ(img.height(), 16);
        }
    }
    EXPECT_EQ(images, 1); // the metafile alternative is not read as a second picture

    // Written and read back, the picture is still there, with the same pixels.
    QTextDocument again;
    richtext::loadRtf(again, QStringView(richtext::writeRtf(doc)));
    // A picture stands in the text as one object replacement character. The found cursor ends just
    // behind it, so its charFormat is the picture's.
    const QTextCursor found = again.find(QString(QChar::ObjectReplacementCharacter));
    ASSERT_FALSE(found.isNull());
    const QTextImageFormat img = found.charFormat().toImageFormat();
    const QImage image = again.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
    ASSERT_EQ(image.size(), QSize(24, 16));
    // The size alone would also fit a blank picture.
    EXPECT_EQ(image.pixelColor(3, 3), QColor(200, 50, 50));
}

// A 24-bit device-independent bitmap of 2 by `rows` pixels whose data
// holds `dataRows` of them, as an RTF picture; its header may claim another
// width.
QString dibPicture(qint32 rows, int dataRows, qint32 width = 2) {
    // A 40-byte bitmap header with no file header before it. The fields left at zero include the
    // compression, which means plain pixel data.
    QByteArray dib(40, '\0');
    auto put32 = [&](int at, qint32 v) { qToLittleEndian<qint32>(v, dib.data() + at); };
    // The header's own size goes at 0, the width at 4, the rows at 8, the planes at 12 and the
    // bits per pixel at 14, all little-endian.
    put32(0, 40);
    put32(4, width);
    put32(8, rows);
    qToLittleEndian<quint16>(1, dib.data() + 12);
    qToLittleEndian<quint16>(24, dib.data() + 14);
    // Pixels are stored blue, green, red, so 32 32 c8 is the colour (200, 50, 50). Two of them
    // take 6 bytes, and a row is padded to a multiple of 4, here 8.
    for (int r = 0; r < dataRows; ++r)
        dib += QByteArray::fromHex("3232c83232c80000"); // two red pixels and the row's padding
    // \picw stays 2 whatever width the header claims. The letters on both sides show whether the
    // text around a dropped picture survives.
    return QStringLiteral("{\\rtf1 a{\\pict\\dibitmap0\\picw2\\pich%1 %2}b}")
        .arg(rows)
        .arg(QString::fromLatin1(dib.toHex()));
}

int pictureCount(const QTextDocument& doc) {
    return int(doc.toPlainText().count(QChar::ObjectReplacementCharacter));
}

TEST(RtfReader, ADeviceIndependentBitmapIsShownOnlyWithAllItsRowsAndKeptThroughAWrite) {
    QTextDocument whole;
    richtext::loadRtf(whole, QStringView(dibPicture(3, 3)));
    ASSERT_EQ(pictureCount(whole), 1);
    QTextDocument again;
    richtext::loadRtf(again, QStringView(richtext::writeRtf(whole)));
    ASSERT_EQ(pictureCount(again), 1) << "kept through a write";
    const QTextCursor found = again.find(QString(QChar::ObjectReplacementCharacter));
    const QImage image =
        again.resource(QTextDocument::ImageResource, QUrl(found.charFormat().toImageFormat().name())).value<QImage>();
    ASSERT_EQ(image.size(), QSize(2, 3));
    EXPECT_EQ(image.pixelColor(1, 2), QColor(200, 50, 50));

    // A header that claims more rows than the data holds: no picture, on
    // load as after a write.
    QTextDocument cut;
    // 40 rows of 8 bytes claim 320 bytes, and the data has 3 * 8 = 24.
    richtext::loadRtf(cut, QStringView(dibPicture(40, 3)));
    EXPECT_EQ(pictureCount(cut), 0);
    EXPECT_EQ(cut.toPlainText(), QStringLiteral("ab"));
    // And one whose rows' size no integer holds.
    QTextDocument huge;
    // One row would take about 6.4 thousand million bytes, and that times 2147483647 rows passes
    // even a signed 64-bit number. A product that wrapped round to something small could make the
    // data look long enough.
    richtext::loadRtf(huge, QStringView(dibPicture(0x7FFFFFFF, 3, 0x7FFFFFFF)));
    EXPECT_EQ(pictureCount(huge), 0);
}

// The last \par closes the inserted text without splitting the host: X\par Y\par leaves one break,
// between X and Y, and def goes on behind Y. With X\par \par the first break remains and def
// starts the new paragraph.
TEST(RtfReader, InsertingAtTheCaretKeepsTheHostParagraph) {
    struct Case {
        const char* rtf;
        const char* result; // paragraphs joined by '|'
    } cases[] = {
        {"{\\rtf1 XY\\par }", "abcXYdef"},
        {"{\\rtf1 XY}", "abcXYdef"},
        {"{\\rtf1 X\\par Y\\par }", "abcX|Ydef"},
        {"{\\rtf1 X\\par \\par }", "abcX|def"},
        {"plain {text}", "abcplain {text}def"},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        doc.setPlainText("abcdef");
        QTextCursor cur(&doc);
        cur.setPosition(3);
        // insertRtf is given only what isRtf accepts; the last case isn't RTF and goes in as
        // typed, braces included.
        if (richtext::isRtf(QByteArrayView(c.rtf)))
            richtext::insertRtf(cur, QString::fromLatin1(c.rtf));
        else
            cur.insertText(QString::fromLatin1(c.rtf));
        EXPECT_EQ(paragraphs(doc).join(u'|'), QString::fromLatin1(c.result)) << c.rtf;
    }

    // Into an empty document, the paragraph's own format comes with it.
    QTextDocument doc;
    QTextCursor cur(&doc);
    richtext::insertRtf(cur, kDefaultRtl);
    EXPECT_EQ(doc.begin().blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(alignmentOf(doc.begin()), 'r');
}
