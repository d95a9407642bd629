/*
 * Draws the field's three pictures in code and finds them by number or by pixmap. The table is
 * built on first use, which needs a running QGuiApplication, and is then kept, so copies handed
 * out share the cache key that the reverse search compares.
 */
#include "vlp_pictures.h"

#include <QHash>
#include <QPainter>

namespace veltra::vlp {
namespace {

QPixmap magnifier(const QColor& glass) {
    QPixmap p(16, 16);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(glass.darker(130), 1.5));
    g.setBrush(glass.lighter(170));
    g.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    g.setPen(QPen(glass, 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(10, 10), QPointF(14, 14));
    return p;
}

QPixmap calendarPage() {
    QPixmap p(24, 21);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(QColor(0, 0, 128));
    g.setBrush(Qt::white);
    g.drawRect(2, 3, 19, 16);
    g.fillRect(3, 4, 18, 4, QColor(192, 0, 0)); // the month's band
    g.setPen(Qt::black);
    g.drawLine(7, 1, 7, 5);
    g.drawLine(16, 1, 16, 5);
    // Day squares of 2 × 2 pixels: col / 2 widens every second gap, giving x = 4, 7, 11, 14, 18,
    // and rows at y = 10, 13, 16.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col)
            g.fillRect(4 + col * 3 + col / 2, 10 + row * 3, 2, 2, QColor(0, 0, 128));
    return p;
}

const QHash<int, QPixmap>& pictures() {
    static const QHash<int, QPixmap> all{
        {kAutoCompletePicture, magnifier(QColor(0, 0, 139))},
        {kLookupPicture, magnifier(QColor(120, 170, 230))},
        {kDatePicture, calendarPage()},
    };
    return all;
}

} // namespace

QPixmap picture(int number) { return pictures().value(number); }

int pictureNumber(const QPixmap& shown) {
    if (shown.isNull())
        return 0;
    // Compares identity, not pixels: a separately drawn look-alike gives 0.
    for (auto it = pictures().begin(); it != pictures().end(); ++it)
        if (it.value().cacheKey() == shown.cacheKey())
            return it.key();
    return 0;
}

} // namespace veltra::vlp
