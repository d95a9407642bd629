// Plain cell texts are drawn from ready glyph runs; those runs must put the
// glyphs in the order Qt's full text layout puts them, and every text that
// needs reordering must be left to that layout.

#include "grid/cell_text.h"

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace veltra::grid;

namespace {

// The glyphs of Qt's own layout of a text, left to right on the screen.
std::vector<quint32> layoutGlyphs(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<std::pair<qreal, quint32>> placed;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            placed.emplace_back(positions[i].x(), glyphs[i]);
    }
    std::sort(placed.begin(), placed.end());
    std::vector<quint32> out;
    for (const auto& p : placed)
        out.push_back(p.second);
    return out;
}

} // namespace

TEST(GridCellText, TextsThatNeedReorderingAreLeftToTheLayout) {
    using Order = CellText::Order;
    struct Case {
        const char* text;
        Qt::LayoutDirection direction;
        Order order;
    };
    const Case cases[] = {
        {"Hello world", Qt::LeftToRight, Order::Logical},
        {"-12.50", Qt::LeftToRight, Order::Logical},
        {"(3)", Qt::LeftToRight, Order::Logical},
        {"Hello world", Qt::RightToLeft, Order::Logical},
        {"abc 123", Qt::RightToLeft, Order::Logical},
        {"1,234.50", Qt::RightToLeft, Order::Logical},
        {"123 abc", Qt::RightToLeft, Order::NeedsLayout},  // the number comes last on the screen
        {"abc!", Qt::RightToLeft, Order::NeedsLayout},     // the mark moves to the left
        {"-12.50", Qt::RightToLeft, Order::NeedsLayout},
        {"(3)", Qt::RightToLeft, Order::NeedsLayout},
        {"שלום עולם", Qt::RightToLeft, Order::Reversed},
        {"שלום עולם", Qt::LeftToRight, Order::Reversed},
        {"מספר 123", Qt::RightToLeft, Order::NeedsLayout},
        {"שלום.", Qt::RightToLeft, Order::NeedsLayout},
        {"שָׁלוֹם", Qt::RightToLeft, Order::NeedsLayout}, // points are placed by shaping
        {"café", Qt::LeftToRight, Order::NeedsLayout},
        {"", Qt::LeftToRight, Order::NeedsLayout},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellText::plainOrder(QString::fromUtf8(c.text), c.direction), c.order)
            << c.text << " " << c.direction;
}

TEST(GridCellText, PlainGlyphsComeInTheLayoutsOrder) {
    const QFont font;
    struct Case {
        const char* text;
        Qt::LayoutDirection direction;
    };
    const Case cases[] = {
        {"Hello world", Qt::LeftToRight}, {"abc 123", Qt::RightToLeft}, {"1,234.50", Qt::RightToLeft},
        {"שלום עולם", Qt::RightToLeft},   {"אבג", Qt::LeftToRight},
    };
    CellText cellText;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (!cellText.plainGlyphs(text, font, c.direction)) {
            // Only a font without these letters may refuse: the layout then
            // draws them from a fallback font.
            EXPECT_NE(CellText::plainOrder(text, c.direction), CellText::Order::NeedsLayout);
            continue;
        }
        EXPECT_EQ(cellText.glyphs(), layoutGlyphs(text, font, c.direction)) << c.text;
    }
}
