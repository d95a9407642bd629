#pragma once
// One line of cell text drawn at its place in a cell. A page of cells is
// drawn at once when the grid scrolls, so plain texts (Latin letters and
// digits, or Hebrew letters, each in a form whose reading order needs no
// bidirectional reordering) are drawn as ready glyph runs straight from the
// font; every other text goes through Qt's full text layout, which orders
// mixed directions, shapes marks and falls back to other fonts.
//
// A plain text whose ink lies inside its cell may wait and be drawn with the
// other waiting texts of its font and colour as one glyph run, and a text
// cut at its cell's sides with the others cut in its column under one clip
// (each clip costs the painter work over the whole window's height at the
// first glyph it cuts; the cell's own clip cost more than its glyphs).
// Nothing else is drawn over such a text's cell once it waits, and its
// glyphs keep the places and the cut they would have had alone, so the
// pixels are the same.

#include <QColor>
#include <QFont>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

class QPainter;

namespace veltra::grid {

class CellText {
public:
    // Draws text into area with a visual alignment (left, right or centre
    // physically; top, centre or bottom) in a paragraph of the given
    // direction, clipped to the area.
    // With a cell given, a plain text whose ink lies within it waits for
    // drawWaiting (the caller draws nothing more over that cell).
    void draw(QPainter* painter, const QRect& area, const QString& text, Qt::Alignment align, const QFont& font,
              Qt::LayoutDirection direction, const QRect* cell = nullptr);
    // Draws what waits: the backgrounds first (see fill), then the texts, in
    // the painter's state but for the pen's colour, which is theirs while
    // they are drawn.
    void drawWaiting(QPainter* painter);

    // A cell's background may wait as its text does, to be filled with the
    // backgrounds beside it in the row when they are of one colour: one fill
    // over cells one pixel apart and the pixel between them, which the
    // caller draws over afterwards in an opaque grid line. Whatever else is
    // drawn waits for them (drawWaiting, or drawWaitingFills before a drawing
    // that cannot reach a waiting text).
    void fill(QPainter* painter, const QRect& rect, const QColor& color);
    void drawWaitingFills(QPainter* painter);

    // Whether a text can be drawn glyph by glyph in its logical order
    // (reversed for a Hebrew text) in a paragraph of that direction.
    enum class Order { Logical, Reversed, NeedsLayout };
    static Order plainOrder(const QString& text, Qt::LayoutDirection direction);

    // The glyphs of a plain text in drawing order, from the font itself;
    // false when the text needs Qt's layout.
    bool plainGlyphs(const QString& text, const QFont& font, Qt::LayoutDirection direction);
    const std::vector<quint32>& glyphs() const { return glyphs_; }
    // Their places from the text's start, on its baseline.
    const std::vector<QPointF>& positions() const { return positions_; }

private:
    // The pixels the glyphs of the text in hand, drawn from origin, may
    // cover (a pixel spare around each glyph's outline); empty for blanks.
    QRect inkAt(const QPointF& origin);
    // The text in hand waits, drawn from origin, cut at the sides of
    // cutAt when given.
    void wait(QPainter* painter, const QPointF& origin, const QRect* cutAt);

    QFont font_;
    QRawFont raw_;
    bool rawValid_ = false;
    std::vector<quint32> glyphs_;
    std::vector<QPointF> advances_;
    std::vector<QPointF> positions_;
    qreal width_ = 0;
    // Each glyph's outline box in raw_, by glyph index, found as met
    // (a negative width: not yet found).
    std::vector<QRectF> inkBoxes_;
    // Each plain character's glyph in raw_ and its advance, asked of the
    // font as met (glyph 0: the font lacks it); ASCII first, then the Hebrew
    // letters.
    struct CharGlyph {
        quint32 glyph = 0;
        QPointF advance;
        bool looked = false;
    };
    static constexpr char16_t kFirstHebrew = 0x05D0;
    static size_t charSlot(char16_t c) { return c < 0x80 ? c : size_t(c - kFirstHebrew) + 0x80; }
    std::array<CharGlyph, 0x80 + 27> charGlyphs_{};

    // The texts that wait, one run for each font, colour and, for texts cut
    // at their sides, column (clip: the areas of its texts).
    struct Waiting {
        QRawFont font;
        QColor color;
        bool cut = false;
        QRect clip;
        std::vector<quint32> glyphs;
        std::vector<QPointF> positions;
    };
    static constexpr size_t kMostWaitingRuns = 64;
    std::vector<Waiting> waiting_;
    // The backgrounds that wait: one rectangle of one colour.
    QRect fillRect_;
    QColor fillColor_;
    bool fillWaits_ = false;
};

} // namespace veltra::grid
