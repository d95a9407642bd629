#pragma once
// What a page holds: its paper and the display list drawn on it, in twips.
// Only the print layer's own files read it.

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace veltra::print {

// A run of text on one line, drawn at its baseline origin. A page holds
// hundreds: the run names its font by its number in the document's font
// table (PageDocument::runFont) rather than holding one.
struct TextRun {
    QPointF origin;
    QString text;
    double width = 0;
    uint32_t color = 0;
    uint16_t font = 0; // twips font, in the document's table
    // Drawn in the order stored (report text); false for rich text, which
    // is in reading order.
    bool stored = true;
    // Laid out by the bidirectional rules on a left-to-right line instead
    // (stored is then false).
    bool bidiLeftToRight = false;
};

struct RectItem {
    QRectF rect;
    uint32_t penColor = 0;
    int penWidth = 0;
    double radius = 0;
    bool filled = false;
    uint32_t fillColor = 0xFFFFFF;
};

struct PictureItem {
    QRectF rect;
    QImage image;
};

using PageItem = std::variant<TextRun, RectItem, PictureItem>;

struct LinkRegion {
    QRectF rect;
    QString tag;
};

struct Page {
    double width = 0;
    double height = 0;
    int orientation = 0;
    std::vector<PageItem> items;
    std::vector<LinkRegion> links;
};

} // namespace veltra::print
