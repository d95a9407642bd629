// The document's font table: a text's width, added up from its letters'
// advances where it can be, is the width of the text shaped as it is drawn,
// in every family the reports are drawn in, styled or not; and a font is
// made once for the boxes that share it.

#include "print/font_table.h"
#include "print/page_document.h"
#include "print/page_items.h"
#include "print/twips_font.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace veltra;

namespace {

TEST(PrintFontTable, ATextsWidthIsTheWidthOfTheTextShapedAsDrawn) {
    const char* names[] = {"Arial", "Times New Roman", "Courier New", "Veltra_Z2U", "David", "Miriam", "FrankRuehl"};
    const QString texts[] = {
        QStringLiteral("1,234,567.50"),
        QStringLiteral("לקוח 17 שורה 3"),
        QStringLiteral("AVAWATo Ty.,;:"),        // pairs a font kerns
        QStringLiteral("office final fluff"),    // letters a font may join
        QStringLiteral("שָׁלוֹם"),                  // points over the letters
        QStringLiteral("abc ךםןףץ ()[]{}<>"),
        QStringLiteral("‏מחיר‎ 12%"),            // direction marks
        QString(),
    };
    for (const char* name : names)
        for (bool bold : {false, true}) {
            print::PrintFont font;
            font.name = QString::fromLatin1(name);
            font.size = 9;
            font.bold = bold;
            print::FontTable table;
            const print::FontTable::Entry& entry = table.of(font);
            const QFontMetricsF shaped(print::twipsFont(font));
            for (const QString& text : texts) {
                SCOPED_TRACE(std::string(name) + (bold ? " bold: " : ": ") + text.toStdString());
                // Twice: the second time from the letters kept.
                EXPECT_DOUBLE_EQ(print::FontTable::width(entry, text), shaped.horizontalAdvance(print::storedOrder(text)));
                EXPECT_DOUBLE_EQ(print::FontTable::width(entry, text), shaped.horizontalAdvance(print::storedOrder(text)));
            }
        }
}

TEST(PrintFontTable, BoxesInOneFontShareItAndAnotherFontIsItsOwn) {
    print::PageDocument doc;
    doc.StartDoc();
    doc.Font.name = QStringLiteral("Veltra_Z2U");
    doc.Font.size = 8;
    doc.TextBox(QStringLiteral("one"), 100, 100, 2000, 0, false, false, false);
    doc.TextBox(QStringLiteral("two"), 100, 400, 2000, 0, false, false, false);
    doc.Font.bold = true;
    doc.TextBox(QStringLiteral("three"), 100, 700, 2000, 0, false, false, false);
    const auto& items = doc.page(1).items;
    ASSERT_EQ(items.size(), 3u);
    const QFont& first = doc.runFont(std::get<print::TextRun>(items[0]));
    const QFont& second = doc.runFont(std::get<print::TextRun>(items[1]));
    const QFont& third = doc.runFont(std::get<print::TextRun>(items[2]));
    EXPECT_EQ(std::get<print::TextRun>(items[0]).font, std::get<print::TextRun>(items[1]).font);
    EXPECT_NE(std::get<print::TextRun>(items[1]).font, std::get<print::TextRun>(items[2]).font);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first.bold());
    EXPECT_TRUE(third.bold());
    EXPECT_EQ(first.family(), print::twipsFont(doc.Font).family());
    EXPECT_EQ(first.pixelSize(), 160) << "8 points in twips";
}

} // namespace
