#include "print/page_renderer.h"

#include "print/page_document.h"
#include "print/page_items.h"
#include "print/twips_font.h"

#include <QPainter>

namespace veltra::print {
namespace {

QColor fromWindows(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

struct ItemPainter {
    QPainter& painter;

    void operator()(const TextRun& run) const {
        painter.setFont(run.font);
        painter.setPen(fromWindows(run.color));
        painter.drawText(run.origin, shownOrder(run));
    }
    void operator()(const RectItem& rect) const {
        QPen pen(fromWindows(rect.penColor));
        // Width 0 is the thinnest line the device draws.
        pen.setWidthF(rect.penWidth);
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

} // namespace

void paintPage(QPainter& painter, const PageDocument& document, int page) {
    if (page < 1 || page > document.PageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem& item : document.page(page).items)
        std::visit(ItemPainter{painter}, item);
    painter.restore();
}

} // namespace veltra::print
