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

// A run of text on one line, drawn at its baseline origin.
struct TextRun {
    QPointF origin;
    QString text;
    QFont font; // twips font
    uint32_t color = 0;
    // Drawn in the order stored (report text); false for rich text, which
    // is in reading order.
    bool stored = true;
    // Laid out by the bidirectional rules on a left-to-right line instead
    // (stored is then false).
    bool bidiLeftToRight = false;
    double width = 0;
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
