// Plain cell texts are drawn from ready glyph runs; those runs must put the
// glyphs in the order Qt's full text layout puts them, and every text that
// needs reordering must be left to that layout.

#include "grid/cell_text.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>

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

// Each character's glyph and advance are asked of the font once and kept:
// the glyphs and places must be those the font gives the whole text, for
// texts that repeat characters, long texts, and after the font changes
// between texts (a glyph kept from the other font would be drawn).
TEST(GridCellText, PlainGlyphsArePlacedByTheFontsAdvances) {
    QFont small;
    small.setPointSize(9);
    QFont big("Liberation Serif");
    big.setPointSize(21);
    big.setBold(true);
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("item %1-%2 ").arg(i * 7919).arg(i);
    longText += QStringLiteral("end");
    const char* texts[] = {"Hello world", "aaaa", "W.i,W", "1,234.50", "שלום עולם", "אבג דהו זחט"};
    CellText cellText;
    for (const QFont& font : {small, big, small}) {
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        std::vector<QString> all;
        for (const char* t : texts)
            all.push_back(QString::fromUtf8(t));
        all.push_back(longText);
        for (const QString& text : all) {
            const Qt::LayoutDirection direction = text.front() == u'1' ? Qt::RightToLeft : Qt::LeftToRight;
            QList<quint32> expected = raw.glyphIndexesForString(text);
            if (expected.contains(0u)) {
                EXPECT_FALSE(cellText.plainGlyphs(text, font, direction)) << text.toStdString();
                continue; // the font lacks a letter: the layout's fallback draws it
            }
            ASSERT_TRUE(cellText.plainGlyphs(text, font, direction)) << text.toStdString();
            if (CellText::plainOrder(text, direction) == CellText::Order::Reversed)
                std::reverse(expected.begin(), expected.end());
            const QList<QPointF> advances = raw.advancesForGlyphIndexes(expected);
            ASSERT_EQ(cellText.glyphs(), std::vector<quint32>(expected.begin(), expected.end())) << text.toStdString();
            ASSERT_EQ(cellText.positions().size(), size_t(expected.size()));
            qreal x = 0;
            for (qsizetype i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(cellText.positions()[size_t(i)], QPointF(x, 0)) << text.toStdString() << " glyph " << i;
                x += advances[i].x();
            }
        }
    }
}

// Cells' backgrounds wait and go out together where they lie in one row, one
// pixel apart, in one colour (the pixel between is filled too: the grid's
// line goes over it); any other background is filled on its own, and
// nothing is filled before the waiting ones are drawn.
TEST(GridCellText, WaitingBackgroundsJoinOnlyAlongARowInOneColour) {
    const QColor red(200, 0, 0), blue(0, 0, 200), white(Qt::white);
    struct Fill {
        QRect rect;
        QColor color;
    };
    struct Case {
        const char* what;
        std::vector<Fill> fills;
        // Pixels between the cells and what they must show afterwards.
        std::vector<std::pair<QPoint, QColor>> expected;
    };
    const Case cases[] = {
        {"left to right, one colour", {{QRect(0, 0, 9, 5), red}, {QRect(10, 0, 9, 5), red}, {QRect(20, 0, 9, 5), red}},
         {{QPoint(9, 2), red}, {QPoint(19, 2), red}, {QPoint(29, 2), white}, {QPoint(5, 5), white}}},
        {"right to left, one colour", {{QRect(20, 0, 9, 5), red}, {QRect(10, 0, 9, 5), red}},
         {{QPoint(19, 2), red}, {QPoint(9, 2), white}}},
        {"colours change", {{QRect(0, 0, 9, 5), red}, {QRect(10, 0, 9, 5), blue}, {QRect(20, 0, 9, 5), blue}},
         {{QPoint(9, 2), white}, {QPoint(15, 2), blue}, {QPoint(19, 2), blue}}},
        {"two pixels apart", {{QRect(0, 0, 9, 5), red}, {QRect(11, 0, 9, 5), red}},
         {{QPoint(9, 2), white}, {QPoint(10, 2), white}, {QPoint(11, 2), red}}},
        {"touching", {{QRect(0, 0, 9, 5), red}, {QRect(9, 0, 9, 5), red}}, {{QPoint(8, 2), red}, {QPoint(18, 2), white}}},
        {"rows of other heights", {{QRect(0, 0, 9, 5), red}, {QRect(10, 0, 9, 7), red}},
         {{QPoint(9, 2), white}, {QPoint(15, 6), red}}},
        {"the next row", {{QRect(0, 0, 9, 5), red}, {QRect(10, 6, 9, 5), red}},
         {{QPoint(9, 2), white}, {QPoint(9, 8), white}, {QPoint(15, 8), red}}},
        {"an empty cell between", {{QRect(0, 0, 9, 5), red}, {QRect(10, 0, 0, 5), red}, {QRect(11, 0, 9, 5), red}},
         {{QPoint(9, 2), red}, {QPoint(10, 2), red}, {QPoint(15, 2), red}}},
    };
    for (const Case& c : cases) {
        QImage image(40, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(white);
        QPainter painter(&image);
        CellText cellText;
        for (const Fill& f : c.fills)
            cellText.fill(&painter, f.rect, f.color);
        // The last background still waits.
        const Fill& last = c.fills.back();
        EXPECT_EQ(image.pixelColor(last.rect.center()), white) << c.what;
        cellText.drawWaiting(&painter);
        painter.end();
        // (An empty cell's centre is the pixel before it, between its
        // neighbours.)
        for (const Fill& f : c.fills)
            EXPECT_EQ(image.pixelColor(f.rect.center()), f.color) << c.what;
        for (const auto& [at, color] : c.expected)
            EXPECT_EQ(image.pixelColor(at), color) << c.what << " at " << at.x() << "," << at.y();
    }
}
