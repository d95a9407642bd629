// Tables of the page document, read back from the PDF: columns by the
// format and the width setting, cells aligned, coloured and bold as set,
// the rows going on to new pages with the header row at the top of each;
// and the page header line and a first page started by its first item.

#include "print/page_document.h"
#include "print/print_job.h"

#include "print_test_support.h"
#include "testing/test_support.h"

#include "vb/vb_values.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace veltra;
using veltra::testing::pdfPageCount;
using veltra::testing::pdfPageImage;
using veltra::testing::pdfPageSizes;
using veltra::testing::pdfWords;
using veltra::testing::PdfWord;

namespace {

class PrintTable : public ::testing::Test {
protected:
    veltra::testing::ScratchFolders folders;
    print::PageDocument doc;

    void SetUp() override {
        doc.MarginLeft = 1440;
        doc.MarginTop = 1440;
        doc.StartDoc();
    }
    QString pdf() {
        doc.EndDoc();
        const QString path = folders.path(QStringLiteral("table.pdf"));
        EXPECT_TRUE(print::writePdf(doc, path, 1, doc.PageCount()));
        return path;
    }
    static QList<PdfWord> named(const QList<PdfWord>& words, const QString& text) {
        QList<PdfWord> found;
        for (const PdfWord& w : words)
            if (w.text == text)
                found << w;
        return found;
    }
    // The body rows are "r1", "r2", ... in column 1 and "v1", ... in 2.
    void table(int rows, uint32_t shade = 0xFFFFFF) {
        doc.StartTable();
        doc.AddTable(QStringLiteral("2300|2300"), QStringLiteral("Name|Value"), QString(), shade);
        doc.setTableCell(print::kTableRows, 0, 0, rows);
        for (int r = 1; r <= rows; ++r) {
            doc.setTableCell(print::kTableCellText, r, 1, QStringLiteral("r%1").arg(r));
            doc.setTableCell(print::kTableCellText, r, 2, QStringLiteral("v%1").arg(r));
        }
    }
};

TEST_F(PrintTable, ColumnsStandByTheFormatAndTheWidthSettingAndCellsByTheirAlignment) {
    table(2);
    EXPECT_EQ(doc.TableCell(print::kTableCols).toInt(), 2);
    EXPECT_EQ(doc.TableCell(print::kTableRows).toInt(), 2);
    doc.setTableCell(print::kTableColWidth, 1, 1, 2, 1, 4000);
    doc.setTableCell(print::kTableColAlign, 1, 2, 2, 2, print::kTableAlignRight);
    EXPECT_EQ(doc.TableCell(print::kTableColWidth, 1, 2).toDouble(), 2300) << "the format's width stays";
    EXPECT_THROW(doc.setTableCell(print::kTableCellText, 3, 1, QStringLiteral("x")), vb::VbError);
    doc.setTableCell(print::kTableColAlign, 1, 1, 0, 1, print::kTableAlignRight); // an empty range sets nothing
    doc.EndTable();
    const QList<PdfWord> words = pdfWords(pdf());
    // Points are twips / 20: column 1 from 72 to 272, column 2 to 387.
    ASSERT_EQ(named(words, "r1").size(), 1);
    EXPECT_NEAR(named(words, "r1")[0].box.left(), 72 + 3, 1.5) << "left, past the cell's room";
    EXPECT_NEAR(named(words, "Value")[0].box.left(), 272 + 3, 1.5) << "the header keeps the default";
    EXPECT_NEAR(named(words, "v2")[0].box.right(), 387 - 3, 1.5) << "right-aligned";
    EXPECT_LT(named(words, "Name")[0].box.bottom(), named(words, "r1")[0].box.top());
    EXPECT_LT(named(words, "r1")[0].box.bottom(), named(words, "r2")[0].box.top());
}

TEST_F(PrintTable, RowsGoOnToNewPagesWithTheHeaderRowAtTheTopOfEach) {
    doc.TextBox(QStringLiteral("Title"), 1440, 700, 4000, 0, false, false, false);
    doc.CurrentY = 1440;
    table(150);
    doc.EndTable();
    EXPECT_GT(doc.CurrentY, 1440);
    const QString path = pdf();
    const int pages = pdfPageCount(path);
    ASSERT_GE(pages, 2);
    const QList<PdfWord> words = pdfWords(path);
    EXPECT_EQ(named(words, "Title").size(), 1);
    const QList<PdfWord> headers = named(words, "Name");
    ASSERT_EQ(headers.size(), pages);
    for (int p = 1; p <= pages; ++p) {
        EXPECT_EQ(headers[p - 1].page, p);
        // The header is the page's first table row: above every row there.
        for (const PdfWord& w : words) {
            if (w.page == p && w.text.startsWith(QLatin1Char('r'))) {
                EXPECT_LT(headers[p - 1].box.top(), w.box.top()) << w.text.toStdString();
            }
        }
    }
    // Every row once, in order, inside the bottom margin.
    int next = 1;
    for (const PdfWord& w : words)
        if (w.text.startsWith(QLatin1Char('r')) && w.text.mid(1).toInt() > 0) {
            EXPECT_EQ(w.text, QStringLiteral("r%1").arg(next));
            EXPECT_LE(w.box.bottom(), (16838 - 1440) / 20.0);
            ++next;
        }
    EXPECT_EQ(next, 151);
}

TEST_F(PrintTable, TheHeaderShadeCellColoursBoldAndLines) {
    doc.TableBorder = print::kTableBorderAll;
    table(2, 0xEFD0BC); // RGB(188, 208, 239)
    doc.setTableCell(print::kTableCellBackColor, 1, 2, 1, 2, 0x00FF00);
    doc.setTableCell(print::kTableCellForeColor, 2, 1, 0x0000FF);
    doc.setTableCell(print::kTableCellBold, 0, 1, 0, 2, true);
    EXPECT_TRUE(doc.TableCell(print::kTableCellBold, 0, 2).toBool());
    EXPECT_FALSE(doc.TableCell(print::kTableCellBold, 1, 2).toBool());
    doc.EndTable();
    const QString path = pdf();
    // 72 dpi: a point a pixel. Rows are about 17 points tall from y 72;
    // the columns 115 points wide from x 72.
    const QImage page = pdfPageImage(path, 1, 72);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixelColor(150, 74), QColor(188, 208, 239)) << "the header shade";
    const PdfWord v1 = named(pdfWords(path), "v1").value(0);
    EXPECT_EQ(page.pixelColor(250, int(v1.box.center().y())), QColor(0, 255, 0)) << "the cell's back colour";
    EXPECT_EQ(page.pixelColor(250, 74), QColor(188, 208, 239));
    // A line between the two columns, dark, down the table.
    int darkest = 3 * 255;
    for (int x = 185; x <= 189; ++x) {
        const QColor c = page.pixelColor(x, int(v1.box.center().y()) + 10);
        darkest = std::min(darkest, c.red() + c.green() + c.blue());
    }
    EXPECT_LT(darkest, 3 * 160);
    const QString fonts = veltra::testing::runProgram(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(fonts.contains(QLatin1String("Bold"))) << fonts.toStdString();
}

TEST_F(PrintTable, APageHeaderHeadsEveryPageAndAFirstLandscapePageKeepsItsTitle) {
    doc.KillDoc();
    doc.setOrientation(print::kLandscape);
    doc.StartDoc();
    doc.setPageHeader(QStringLiteral("16/12/2026"));
    doc.TextBox(QStringLiteral("Heading"), 9000, 700, 4000, 0, false, false, false);
    doc.CurrentY = 1440;
    table(80);
    doc.EndTable();
    const QString path = pdf();
    const int pages = pdfPageCount(path);
    ASSERT_GE(pages, 2);
    for (const QString& size : pdfPageSizes(path))
        EXPECT_EQ(size, QStringLiteral("842 x 595 pts (A4)"));
    const QList<PdfWord> words = pdfWords(path);
    ASSERT_EQ(named(words, "Heading").size(), 1);
    EXPECT_NEAR(named(words, "Heading")[0].box.left(), 450, 1.5);
    const QList<PdfWord> dates = named(words, "16/12/2026");
    ASSERT_EQ(dates.size(), pages);
    for (const PdfWord& d : dates)
        EXPECT_LT(d.box.bottom(), 72) << "above the top margin";
    doc.KillDoc();
    EXPECT_TRUE(doc.PageHeader().isEmpty()) << "the header goes with the document";
}

TEST_F(PrintTable, TextInReadingOrderIsDrawnAsARightToLeftLineReads) {
    doc.ReadingOrder = true;
    doc.TextAlign = print::kAlignRight;
    doc.TextBox(QStringLiteral("12  חברה"), 1440, 1440, 4000, 0, false, false, false);
    doc.ReadingOrder = false;
    doc.TextBox(QStringLiteral("הרבח  12"), 1440, 2440, 4000, 0, false, false, false);
    EXPECT_GT(doc.FindText(QStringLiteral("חברה")).page, 0);
    const QList<PdfWord> words = pdfWords(pdf());
    // Both show the Hebrew word on the left of the number, right-aligned.
    for (int line = 0; line < 2; ++line) {
        QList<PdfWord> row;
        for (const PdfWord& w : words)
            if (std::abs(w.box.top() - (line == 0 ? 72 : 122)) < 4)
                row << w;
        QStringList texts;
        for (const PdfWord& w : row)
            texts << w.text + "@" + QString::number(w.box.left()) + "," + QString::number(w.box.top());
        ASSERT_EQ(row.size(), 2) << line << ": " << texts.join(' ').toStdString();
        const PdfWord& number = row[0].text == QLatin1String("12") ? row[0] : row[1];
        const PdfWord& word = row[0].text == QLatin1String("12") ? row[1] : row[0];
        EXPECT_LT(word.box.left(), number.box.left()) << line;
        EXPECT_NEAR(number.box.right(), 272, 1.5) << line;
    }
}

// Lines in reading order, as the PDF's words read from the left. In a
// right-to-left line a name of letters joined by a mark, letters followed by
// a number and a number in brackets each keep their own order and shape; in
// a left-to-right line only its Hebrew words are turned to read from the
// right.
TEST_F(PrintTable, ALineInReadingOrderShowsEachPartInItsOwnDirection) {
    const struct {
        const char* line;
        bool leftToRight;
        QStringList fromTheLeft;
    } cases[] = {
        {" חלון:   W_ORDERS", false, {"W_ORDERS", ":ןולח"}},
        {"קוד abc 123", false, {"abc", "123", "דוק"}},
        {"סכום (12)", false, {"(12)", "םוכס"}},
        {"12  חברה", false, {"הרבח", "12"}},
        {"Window: הזמנות לקוח", true, {"Window:", "חוקל", "תונמזה"}},
        {"00011 הזמנות - Concern: 1", true, {"00011", "תונמזה", "-", "Concern:", "1"}},
    };
    doc.ReadingOrder = true;
    int top = 1440;
    for (const auto& c : cases) {
        doc.LeftToRightLine = c.leftToRight;
        doc.TextAlign = c.leftToRight ? print::kAlignLeft : print::kAlignRight;
        doc.TextBox(QString::fromUtf8(c.line), 1440, top, 6000, 0, false, false, false);
        top += 500;
    }
    const QList<PdfWord> words = pdfWords(pdf());
    top = 72;
    for (const auto& c : cases) {
        QList<PdfWord> row;
        for (const PdfWord& w : words)
            if (std::abs(w.box.top() - top) < 4)
                row << w;
        std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const PdfWord& w : row)
            texts << w.text;
        EXPECT_EQ(texts, c.fromTheLeft) << c.line;
        top += 25;
    }
}

} // namespace
