// A page's display list keeps its text runs as compact records and their
// letters in one text of the page: every item reads back as it was given,
// in the order given, whatever the mix of kinds, colours and lengths, and
// after the page has given back its room and been drawn on again.

#include "print/page_items.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace veltra;
using print::PageItem;
using print::PageItems;
using print::PictureItem;
using print::RectItem;
using print::TextRun;

namespace {

TextRun run(double x, double y, const QString& text, uint32_t color, uint16_t font, bool stored = true,
            bool bidi = false) {
    TextRun r;
    r.origin = QPointF(x, y);
    r.text = text;
    r.width = x / 3 + 0.125;
    r.color = color;
    r.font = font;
    r.stored = stored;
    r.bidiLeftToRight = bidi;
    return r;
}

// What an item reads as, for comparing one given with one read back.
std::string described(const PageItem& item) {
    if (const auto* r = std::get_if<TextRun>(&item))
        return "text " + std::to_string(r->origin.x()) + "," + std::to_string(r->origin.y()) + " w" +
               std::to_string(r->width) + " c" + std::to_string(r->color) + " f" + std::to_string(r->font) +
               (r->stored ? " stored" : "") + (r->bidiLeftToRight ? " bidi" : "") + " [" + r->text.toStdString() +
               "]" + (r->text.isEmpty() ? "" : " " + std::to_string(r->text.size()));
    if (const auto* r = std::get_if<RectItem>(&item))
        return "rect " + std::to_string(r->rect.x()) + " " + std::to_string(r->penColor) + " " +
               std::to_string(r->penWidth) + " " + std::to_string(r->radius) + (r->filled ? " filled " : " ") +
               std::to_string(r->fillColor);
    const auto& p = std::get<PictureItem>(item);
    return "picture " + std::to_string(p.rect.x()) + " " + std::to_string(p.image.width());
}

std::vector<std::string> readBack(const PageItems& items) {
    std::vector<std::string> read;
    items.forEach([&](const auto& item) { read.push_back(described(PageItem(item))); });
    return read;
}

// A page of items of every kind: runs that change colour, kind of order and
// font from one to the next or keep them, empty and Hebrew letters, a run
// too long for a record, rectangles and a picture between runs.
std::vector<PageItem> mixedPage(int salt) {
    QImage image(3 + salt, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return {
        run(100 + salt, 340.75, QStringLiteral("לקוח 1 שורה 2"), 0, 0),
        run(1800.5, 340.75, QStringLiteral("1010.50"), 0, 0),
        run(3600, 340.75, QString(), 0, 1),
        RectItem{QRectF(10, 20, 30, 40), 255, 20, 0, false, 0xFFFFFF},
        run(200, 580, QStringLiteral("red"), 255, 1),
        run(400, 580, QStringLiteral("red too"), 255, 1),
        run(600, 580, QStringLiteral("‎bidi שורה‎"), 255, 2, false, true),
        run(800, 580, QStringLiteral("rich"), 255, 2, false),
        PictureItem{QRectF(5, 6, 7, 8), image},
        run(1000, 820, QString(70000, QChar(u'א')), 0x00FF00, 3),
        run(1200, 820, QStringLiteral("after the long one"), 0x00FF00, 3),
        RectItem{QRectF(1, 2, 3, 4), 0, 0, 30, true, 0xC0C0C0},
        run(1400, 1060, QStringLiteral("last"), 0, 0),
    };
}

TEST(PrintPageItems, ItemsReadBackAsGivenInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<int> salts; // a page of mixedPage for each
        bool squeezeBetween;
    };
    const Case cases[] = {
        {"one page", {0}, false},
        {"drawn on again after giving back its room", {0, 1}, true},
        {"three pages' worth without squeezing", {0, 1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageItems items;
        std::vector<std::string> given;
        for (int salt : c.salts) {
            for (const PageItem& item : mixedPage(salt)) {
                std::visit([&](const auto& i) { items.push_back(i); }, item);
                given.push_back(described(item));
            }
            if (c.squeezeBetween)
                items.squeeze();
        }
        ASSERT_EQ(items.size(), given.size());
        EXPECT_EQ(readBack(items), given);
        std::vector<std::string> inOrder;
        for (const PageItem& item : items)
            inOrder.push_back(described(item));
        EXPECT_EQ(inOrder, given);
        for (size_t i = 0; i < given.size(); ++i)
            EXPECT_EQ(described(items[i]), given[i]) << "item " << i;
    }
}

TEST(PrintPageItems, AnItemReadByIndexKeepsItsTextWhenThePageGrows) {
    PageItems items;
    items.push_back(run(1, 2, QStringLiteral("first"), 0, 0));
    const PageItem first = items[0];
    for (int i = 0; i < 1000; ++i)
        items.push_back(run(i, 3, QStringLiteral("grows %1").arg(i), 0, 0));
    items.squeeze();
    EXPECT_EQ(std::get<TextRun>(first).text, QStringLiteral("first"));
    EXPECT_TRUE(std::get<TextRun>(first).text.isDetached()) << "its own letters, not the page's";
    EXPECT_EQ(std::get<TextRun>(items[1000]).text, QStringLiteral("grows 999"));
}

} // namespace
