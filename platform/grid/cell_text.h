#pragma once
// One line of cell text drawn at its place in a cell. A page of cells is
// drawn at once when the grid scrolls, so plain texts (Latin letters and
// digits, or Hebrew letters, each in a form whose reading order needs no
// bidirectional reordering) are drawn as ready glyph runs straight from the
// font; every other text goes through Qt's full text layout, which orders
// mixed directions, shapes marks and falls back to other fonts.

#include <QFont>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace veltra::grid {

class CellText {
public:
    // Draws text into area with a visual alignment (left, right or centre
    // physically; top, centre or bottom) in a paragraph of the given
    // direction, clipped to the area.
    void draw(QPainter* painter, const QRect& area, const QString& text, Qt::Alignment align, const QFont& font,
              Qt::LayoutDirection direction);

    // Whether a text can be drawn glyph by glyph in its logical order
    // (reversed for a Hebrew text) in a paragraph of that direction.
    enum class Order { Logical, Reversed, NeedsLayout };
    static Order plainOrder(const QString& text, Qt::LayoutDirection direction);

    // The glyphs of a plain text in drawing order, from the font itself;
    // false when the text needs Qt's layout.
    bool plainGlyphs(const QString& text, const QFont& font, Qt::LayoutDirection direction);
    const std::vector<quint32>& glyphs() const { return glyphs_; }

private:

    QFont font_;
    QRawFont raw_;
    bool rawValid_ = false;
    std::vector<quint32> glyphs_;
    std::vector<QPointF> advances_;
    std::vector<QPointF> positions_;
    qreal width_ = 0;
};

} // namespace veltra::grid
