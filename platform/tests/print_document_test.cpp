/*
 * Draws into a PageDocument and checks the result twice over: through the document's own answers,
 * such as PageCount, linkAt and FindText, and in a PDF written from it, whose words, page sizes,
 * fonts and pixels are read back. The document measures in twips, 1440 to the inch and 20 to the
 * point, so 1000 in a drawing call is 50 in a PDF word box. Alignment, pen, font and current
 * position are settings of the document that stay in force for later calls.
 */
#include "print/page_document.h"
#include "print/print_job.h"
#include "print/report_picture.h"

#include "print_test_support.h"
#include "testing/test_support.h"

#include <QImage>
#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

using namespace veltra;
using veltra::testing::pdfPageCount;
using veltra::testing::pdfPageSizes;
using veltra::testing::pdfWords;
using veltra::testing::pdfWordTexts;
using veltra::testing::PdfWord;

namespace {

class PrintDocument : public ::testing::Test {
protected:
    veltra::testing::ScratchFolders folders;
    print::PageDocument doc;

    void SetUp() override { doc.StartDoc(); }

    // Writes all pages drawn so far and returns the path. Calls with the default name write to the
    // same file. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QString pdf(const QString& name = QStringLiteral("report.pdf")) {
        const QString path = folders.path(name);
        EXPECT_TRUE(print::writePdf(doc, path, 1, doc.PageCount()));
        return path;
    }
    // Returns the first word with this text. A missing word fails the test, but the empty result
    // lets the remaining checks run.
    static PdfWord word(const QList<PdfWord>& words, const QString& text) {
        for (const PdfWord& w : words) {
            if (w.text == text)
                return w;
        }
        ADD_FAILURE() << "no word " << text.toStdString();
        return {};
    }
    // Draws one plain line of text. The three flags are, in order, wrapping, measuring without
    // drawing, and the frame.
    void box(const QString& text, double x, double y, double w = 3000) {
        doc.TextBox(text, x, y, w, 0, false, false, false);
    }
};

TEST_F(PrintDocument, PagesComeWithDrawingAndNewPagesAndGoWithTheDocument) {
    EXPECT_EQ(doc.PageCount(), 0) << "a started document has no page yet";
    box(QStringLiteral("first"), 1000, 1000);
    EXPECT_EQ(doc.PageCount(), 1);
    doc.NewPage();
    box(QStringLiteral("second"), 1000, 1000);
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.CurrentPage(), 2);
    const QString path = pdf();
    EXPECT_EQ(pdfPageCount(path), 2);
    // A4 is 11906 by 16838 twips, which divided by 20 gives about 595 by 842 points.
    EXPECT_EQ(pdfPageSizes(path), (QStringList{QStringLiteral("595 x 842 pts (A4)"),
                                               QStringLiteral("595 x 842 pts (A4)")}));
    doc.KillDoc();
    EXPECT_EQ(doc.PageCount(), 0);
}

TEST_F(PrintDocument, APageKeepsTheOrientationItWasStartedWith) {
    box(QStringLiteral("portrait"), 1000, 1000);
    // Page 1 has already been started, so the new orientation shows in the document's width and
    // height at once but in the PDF only from page 2.
    doc.setOrientation(print::kLandscape);
    EXPECT_EQ(doc.PageWidth(), 16838);
    EXPECT_EQ(doc.PageHeight(), 11906);
    doc.NewPage();
    box(QStringLiteral("landscape"), 1000, 1000);
    EXPECT_EQ(pdfPageSizes(pdf()), (QStringList{QStringLiteral("595 x 842 pts (A4)"),
                                                QStringLiteral("842 x 595 pts (A4)")}));
}

TEST_F(PrintDocument, TextStandsWhereItsAlignmentPutsIt) {
    box(QStringLiteral("A"), 1000, 100, 2000);
    doc.TextAlign = print::kAlignRight;
    // The right edge of the box is 1000 + 2000 = 3000 twips, or 150 points.
    box(QStringLiteral("Right"), 1000, 2000, 2000);
    doc.TextAlign = print::kAlignCenter;
    // 5953 is half the page width of 11906. Centred text takes CurrentX as its middle, not as its
    // left edge.
    doc.CurrentX = 5953;
    doc.CurrentY = 4000;
    doc.Text(QStringLiteral("Centre"));
    // Text moves CurrentY on by one line, here from 4000 to somewhere between 4150 and 4300.
    EXPECT_GT(doc.CurrentY, 4150) << "below the line";
    EXPECT_LT(doc.CurrentY, 4300);
    doc.TextAlign = print::kAlignLeft;
    // Letters stored with blanks between, in the visual order the host sends.
    box(QStringLiteral("ש ל ו ם"), 1000, 6000);

    const QList<PdfWord> words = pdfWords(pdf());
    EXPECT_NEAR(word(words, QStringLiteral("A")).box.left(), 50.0, 0.2);
    EXPECT_NEAR(word(words, QStringLiteral("Right")).box.right(), 150.0, 0.3);
    const QRectF centre = word(words, QStringLiteral("Centre")).box;
    EXPECT_NEAR(centre.center().x(), 5953 / 20.0, 0.3);
    EXPECT_NEAR(centre.top(), 200.0, 1.0) << "at CurrentY";
    // The blanks make each letter a word of its own in the PDF. If the text were reordered for
    // right-to-left reading, the first letter would stand furthest right and the rising left edges
    // would fail.
    double x = 0;
    for (const QString& letter : {QStringLiteral("ש"), QStringLiteral("ל"), QStringLiteral("ו"), QStringLiteral("ם")}) {
        const QRectF at = word(words, letter).box;
        EXPECT_GT(at.left(), x) << letter.toStdString() << " keeps its stored place, left to right";
        x = at.left();
    }
}

TEST_F(PrintDocument, AWrappedTextMeasuresItsLinesAndAnUnwrappedOneIsDrawnWhole) {
    // Measuring a single letter gives the height of one line, the yardstick for the checks below.
    doc.TextBox(QStringLiteral("x"), 1000, 1000, 2000, 0, false, true, false);
    const double line = doc.TextBoxHeight();
    EXPECT_GT(line, 150);
    const QString longText = QStringLiteral("a report line long enough to need several lines in a narrow box");
    doc.TextBox(longText, 1000, 1000, 2000, 0, true, true, false);
    EXPECT_GE(doc.TextBoxHeight(), 3 * line);
    EXPECT_EQ(doc.PageCount(), 0) << "measuring draws nothing";

    // The box is far narrower than the text, so without wrapping the text has to run past its
    // right edge.
    doc.TextBox(longText, 1000, 1000, 500, 0, false, false, false);
    EXPECT_EQ(doc.TextBoxHeight(), line) << "one line";
    EXPECT_EQ(pdfWordTexts(pdf(), 1), longText.split(QLatin1Char(' '))) << "neither wrapped nor cut";
}

TEST_F(PrintDocument, AFrameIsDrawnInThePensColourAndWidth) {
    // The colour holds red in its lowest byte, so 255 is pure red.
    doc.PenColor = 255;
    // 30 twips are 3 pixels at 144 dpi, wide enough for a single pixel on the edge to show the
    // colour.
    doc.PenWidth = 30;
    doc.TextBox(QStringLiteral("framed"), 1440, 1440, 2880, 1440, false, false, true);
    const QString path = pdf();
    // At 144 dpi a twip is a tenth of a pixel: the left edge is at x 144.
    veltra::testing::runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"),
                                                            QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                            path, folders.path(QStringLiteral("page"))});
    const QImage page(folders.path(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // One point on each side. The box runs from 1440 to 1440 + 2880 = 4320 across and to 2880
    // down, which is pixels 144 to 432 and 144 to 288.
    for (const QPoint at : {QPoint(144, 200), QPoint(432, 200), QPoint(300, 144), QPoint(300, 288)}) {
        const QColor c = page.pixelColor(at);
        EXPECT_TRUE(c.red() > 200 && c.green() < 60 && c.blue() < 60)
            << at.x() << "," << at.y() << ": " << c.name().toStdString();
    }
    // Neither the inside of the frame nor the paper to its left is coloured.
    EXPECT_EQ(page.pixelColor(300, 200), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(130, 200), QColor(Qt::white));
}

TEST_F(PrintDocument, ReportFontsGoThroughTheSubstitutionTable) {
    const struct {
        const char* name;
        const char* embedded;
    } cases[] = {{"Veltra_Z2U", "MiriamMonoCLM"}, {"David", "DavidCLM"},        {"Arial", "LiberationSans"},
                 {"times new roman", "LiberationSerif"}, {"Courier New", "LiberationMono"},
                 {"Miriam", "MiriamCLM"},       {"FrankRuehl", "FrankRuehlCLM"}};
    int y = 1000;
    for (const auto& c : cases) {
        doc.Font.name = QString::fromLatin1(c.name);
        // The Hebrew faces have no Latin letters.
        box(QString::fromLatin1(c.name).remove(QLatin1Char(' ')) + QString::fromUtf8(" שלום"), 1000, y += 500);
    }
    const QString fonts = veltra::testing::runProgram(QStringLiteral("pdffonts"), {pdf()});
    // An embedded subset is listed with a tag and a plus sign before its name, so the name may
    // follow either the line start or a plus. The blank or hyphen after it keeps a longer font
    // name from matching.
    for (const auto& c : cases)
        EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("(^|\\+)%1[ -]").arg(QLatin1String(c.embedded)),
                                                      QRegularExpression::MultilineOption)))
            << c.name << "\n" << fonts.toStdString();
    // Blanks around a name are ignored, and a family without a substitute comes back unchanged.
    EXPECT_EQ(print::substituteFamily(QStringLiteral(" veltra_tbl ")), QStringLiteral("Miriam Mono CLM"));
    EXPECT_EQ(print::substituteFamily(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
}

TEST_F(PrintDocument, APictureCoversItsNaturalSize) {
    QImage bitmap(30, 20, QImage::Format_RGB32);
    bitmap.fill(QColor(0, 0, 255));
    // 3780 dots per metre are 96 dpi, or 15 twips a pixel, so 30 by 20 pixels measure 450 by 300
    // twips. In hundredths of a millimetre the width is 450 / 1440 * 2540 = 793.75, rounded to
    // 794.
    bitmap.setDotsPerMeterX(3780);
    bitmap.setDotsPerMeterY(3780);
    const QString bmp = folders.path(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(bitmap.save(bmp, "BMP"));
    const std::optional<print::ReportPicture> picture = print::loadReportPicture(bmp);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->widthTwips, 450);
    EXPECT_EQ(picture->heightTwips, 300);
    EXPECT_EQ(picture->widthHimetric, 794);
    // A picture that cannot be loaded is refused before it starts a page.
    EXPECT_FALSE(doc.DrawPicture(folders.path(QStringLiteral("missing.bmp")), 270, 300));
    EXPECT_EQ(doc.PageCount(), 0);

    ASSERT_TRUE(doc.DrawPicture(bmp, 270, 300));
    // At 96 dpi a pixel is 15 twips: the picture covers x 18 to 48, y 20 to 40.
    veltra::testing::runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"),
                                                            QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                            pdf(), folders.path(QStringLiteral("page"))});
    const QImage page(folders.path(QStringLiteral("page.png")));
    // The points keep a pixel or more away from the edges, where rendering may blend the colours.
    for (const QPoint inside : {QPoint(19, 21), QPoint(46, 38)})
        EXPECT_TRUE(page.pixelColor(inside).blue() > 240 && page.pixelColor(inside).red() < 15)
            << inside.x() << "," << inside.y();
    for (const QPoint outside : {QPoint(16, 30), QPoint(50, 30), QPoint(30, 18), QPoint(30, 42)})
        EXPECT_EQ(page.pixelColor(outside), QColor(Qt::white)) << outside.x() << "," << outside.y();
}

TEST_F(PrintDocument, AnOverlayDrawsOnItsPageOnlyAndLinksAndTextAreFoundWhereDrawn) {
    box(QStringLiteral("page one"), 1000, 1000);
    doc.NewPage();
    box(QStringLiteral("the second page"), 1000, 1000);
    // This word is stored in visual order, its letters reversed; the search for it below uses the
    // reading order.
    box(QStringLiteral("םולש"), 1000, 2000);
    doc.NewPage();
    doc.StartLink(QStringLiteral("FL|\\docs\\a.doc"));
    doc.TextBox(QStringLiteral("a.doc"), 1000, 3000, 2000, 0, false, false, true);
    doc.EndLink();
    // Drawing goes to page 1 until EndOverlay and then returns to page 3, where "after" must land
    // without a new page being added.
    doc.StartOverlay(1);
    box(QStringLiteral("overlay"), 5000, 3000);
    doc.EndOverlay();
    box(QStringLiteral("after"), 1000, 5000);
    EXPECT_EQ(doc.PageCount(), 3);

    const QString path = pdf();
    EXPECT_EQ(pdfWordTexts(path, 1), (QStringList{QStringLiteral("page"), QStringLiteral("one"), QStringLiteral("overlay")}));
    EXPECT_FALSE(pdfWordTexts(path, 2).contains(QStringLiteral("overlay")));
    EXPECT_EQ(pdfWordTexts(path, 3), (QStringList{QStringLiteral("a.doc"), QStringLiteral("after")}));

    // linkAt takes a page and a point in twips. The first point lies in the box drawn between
    // StartLink and EndLink, the second at the text drawn after it, and the third is the first
    // point on another page.
    EXPECT_EQ(doc.linkAt(3, 1500, 3100), QStringLiteral("FL|\\docs\\a.doc"));
    EXPECT_EQ(doc.linkAt(3, 1500, 5100), QString());
    EXPECT_EQ(doc.linkAt(2, 1500, 3100), QString());

    const print::FindResult second = doc.FindText(QStringLiteral("second"));
    EXPECT_EQ(second.page, 2);
    // The rectangle covers the found word alone and not the whole text, so its left edge lies to
    // the right of 1000, where the text begins.
    EXPECT_GT(second.rect.left(), 1200) << "after \"the \"";
    EXPECT_LT(second.rect.right(), 2500);
    EXPECT_NEAR(second.rect.top(), 1000, 60);
    EXPECT_EQ(doc.FindText(QStringLiteral("שלום")).page, 2) << "typed in reading order";
    // Pages count from 1, so 0 means not found, which is also the answer to an empty search.
    EXPECT_EQ(doc.FindText(QStringLiteral("absent")).page, 0);
    EXPECT_EQ(doc.FindText(QString()).page, 0);
}

TEST_F(PrintDocument, RichTextFlowsInAtTheCurrentPositionOntoNewPagesInOrder) {
    // RTF gives font sizes in half points: \fs24 is 12 points, and every tenth paragraph is bold
    // at 16. The mixed heights keep the page breaks from depending on one fixed line height.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1255{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ");
    QStringList expected;
    for (int i = 1; i <= 120; ++i) {
        rtf += (i % 10 == 0 ? QStringLiteral("{\\b\\fs32 Paragraph %1}\\par ") : QStringLiteral("Paragraph %1\\par "))
                   .arg(i);
        expected << QStringLiteral("Paragraph") << QString::number(i);
    }
    rtf += QLatin1Char('}');
    box(QStringLiteral("Header"), 1000, 1000);
    doc.MarginLeft = doc.MarginRight = doc.MarginTop = doc.MarginBottom = 1000;
    // With a page height of 16838 and a bottom margin of 1000, only 838 twips remain on page 1, so
    // the text must break after a few lines.
    doc.CurrentY = 15000;
    doc.InsertRtf(rtf);
    EXPECT_GE(doc.PageCount(), 3);

    const QString path = pdf();
    QStringList read;
    for (int page = 1; page <= doc.PageCount(); ++page)
        read += pdfWordTexts(path, page);
    // Comparing the words of all pages in sequence shows that no paragraph is lost, repeated or
    // moved at a page break.
    EXPECT_EQ(read, QStringList{QStringLiteral("Header")} + expected);
    const QList<PdfWord> words = pdfWords(path);
    // Word 0 is the header, so word 1 begins the rich text. CurrentY 15000 is 750 points, less
    // half a point of tolerance.
    const PdfWord first = words[1];
    EXPECT_EQ(first.page, 1);
    EXPECT_GE(first.box.top(), 749.5) << "at CurrentY 15000, not above it";
    const auto onPage2 = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.page == 2; });
    ASSERT_NE(onPage2, words.end());
    EXPECT_NEAR(onPage2->box.left(), 50.0, 0.5) << "at the left margin";
    EXPECT_LT(onPage2->box.top(), 65.0) << "at the top margin";

    // The last paragraph must be on the last page, so the flow leaves no empty page behind it.
    const print::FindResult last = doc.FindText(QStringLiteral("Paragraph 120"));
    EXPECT_EQ(last.page, doc.PageCount());
    EXPECT_NEAR(doc.CurrentY, last.rect.bottom(), 80) << "CurrentY ends below the last paragraph";
}

} // namespace
