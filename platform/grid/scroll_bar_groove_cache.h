#pragma once
// The grid's scroll bars are drawn by the program's style, with their
// groove kept as a picture and copied back at the next paint. A scroll
// moves only the slider, but the style draws the whole groove again each
// time: a shaded fill and its edges the length of the bar. Qt's raster
// painting also cuts such a fill into many small jobs for its pool of
// threads, as the bar has many rows of pixels (though few columns), and
// waking those threads and waiting for them cost more than the fill. Both
// came at every scroll of every grid.
//
// Only Fusion's groove is kept: it is drawn from the bar's size, direction,
// state and palette alone, under the slider and the buttons, so the picture
// drawn once and the slider drawn on it give the pixels the style draws.
// Any other style draws as it always does.

#include <QProxyStyle>

namespace veltra::grid {

class ScrollBarGrooveCache : public QProxyStyle {
public:
    // The base is a style of the name given (the program's own style's
    // when empty); the style keeps it.
    explicit ScrollBarGrooveCache(const QString& baseName = QString());

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    const bool keepsGroove_;
};

// The one style of every grid's scroll bars, made at the first call; it
// stays for the program's life, as the widgets that use it may.
QStyle* gridScrollBarStyle();

} // namespace veltra::grid
