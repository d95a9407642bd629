/*
 * Paints one frame of the bead ring on a white pixmap, working out each bead's place and opacity
 * from the frame index alone, so frames can be drawn in any order.
 */
#include "busy_frames.h"

#include <QPainter>
#include <QtMath>

namespace veltra::busyticker {

QPixmap busyFrame(int index, int frames, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF centre(size.width() / 2.0, size.height() * 0.55);
    const qreal radius = qMin(size.width(), size.height()) * 0.30;
    const qreal bead = radius * 0.30;
    const QColor lit(0, 90, 170);
    for (int i = 0; i < frames; ++i) {
        // Steps behind the lit bead: 0 for the lit one.
        const int behind = (index - i + frames) % frames;
        QColor colour = lit;
        // Opacity falls 160, 120, 80, 40 behind the lit bead, then stays at 40 so the oldest beads
        // remain visible.
        colour.setAlpha(behind == 0 ? 255 : qMax(40, 200 - behind * 40));
        // Bead 0 sits at the top; y grows downwards, so the beads run clockwise.
        const qreal angle = -M_PI / 2 + 2 * M_PI * i / frames;
        const QPointF at(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const qreal r = behind == 0 ? bead * 1.15 : bead;
        p.drawEllipse(at, r, r);
    }
    return pixmap;
}

} // namespace veltra::busyticker
