/*
 * Paints a page by walking its display list in order and handing each item to a visitor with one
 * overload per kind of item. Both entry points share one loop and differ only in the test an item
 * must pass: the full page takes everything, the partial one compares an estimated reach with the
 * wanted area. Coordinates go to the painter as they are stored, so the caller's transform decides
 * the scale.
 */
#include "print/page_renderer.h"

#include "print/page_document.h"
#include "print/page_items.h"
#include "print/twips_font.h"

#include <QPainter>

namespace veltra::print {
namespace {

// Red sits in the low byte: 0x0080FF gives red 255, green 128, blue 0.
QColor fromWindows(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

struct ItemPainter {
    QPainter& painter;
    const PageDocument& document;

    void operator()(const TextRun& run) const {
        painter.setFont(document.runFont(run));
        painter.setPen(fromWindows(run.color));
        painter.drawText(run.origin, shownOrder(run));
    }
    void operator()(const RectItem& rect) const {
        QPen pen(fromWindows(rect.penColor));
        // Width 0 is the thinnest line the device draws.
        pen.setWidthF(rect.penWidth);
        // A cosmetic pen keeps its width whatever the painter's scale; other widths are in page
        // units and scale with the page.
        pen.setCosmetic(rect.penWidth == 0);
        painter.setPen(pen);
        painter.setBrush(rect.filled ? QBrush(fromWindows(rect.fillColor)) : QBrush(Qt::NoBrush));
        if (rect.radius > 0)
            painter.drawRoundedRect(rect.rect, rect.radius, rect.radius);
        else
            painter.drawRect(rect.rect);
    }
    void operator()(const PictureItem& picture) const { painter.drawImage(picture.rect, picture.image); }
};

// Where an item may draw: a text run from a font size above its baseline to
// half one below it, and as much again on either side of its width.
QRectF reach(const PageDocument& document, const TextRun& run) {
    const QFont& font = document.runFont(run);
    // A font set in points reports a pixel size of -1, so its points are turned into twips: 10
    // points give 200. With that size and a baseline at 1000, the reach runs from 700 to 1200.
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 20;
    return QRectF(run.origin.x() - size, run.origin.y() - 1.5 * size, run.width + 2 * size, 2.5 * size);
}
QRectF reach(const PageDocument&, const RectItem& rect) {
    // Normalized first, because widening a rectangle of negative width would shrink it. The margin
    // also gives a rectangle without height some extent, as an empty one intersects nothing.
    return rect.rect.normalized().adjusted(-rect.penWidth - 15, -rect.penWidth - 15, rect.penWidth + 15,
                                           rect.penWidth + 15);
}
QRectF reach(const PageDocument&, const PictureItem& picture) { return picture.rect; }

template <typename Wanted>
void paintItems(QPainter& painter, const PageDocument& document, int page, Wanted wanted) {
    if (page < 1 || page > document.PageCount())
        return;
    // The hints, font, pen and brush set below are undone by the restore, so the caller's painter
    // comes back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const ItemPainter paint{painter, document};
    document.page(page).items.forEach([&](const auto& item) {
        if (wanted(item))
            paint(item);
    });
    painter.restore();
}

} // namespace

void paintPage(QPainter& painter, const PageDocument& document, int page) {
    paintItems(painter, document, page, [](const auto&) { return true; });
}

void paintPage(QPainter& painter, const PageDocument& document, int page, const QRectF& area) {
    paintItems(painter, document, page, [&](const auto& item) { return reach(document, item).intersects(area); });
}

} // namespace veltra::print
