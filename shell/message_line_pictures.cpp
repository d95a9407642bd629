/*
 * Paints the message line's badge pictures on request, one for each key. A key's place in the key
 * list is the number of rings drawn round the dot, so the order of the list decides how the badge
 * grows, and "hodaa_1" has no ring at all.
 */
#include "message_line_pictures.h"

#include <QPainter>

namespace veltra {
namespace {

constexpr int kSize = 16;
constexpr int kPictures = 4;

QPixmap draw(int step) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kSize / 2.0, kSize / 2.0);
    // The rings: the outer ones fade as they widen.
    for (int ring = 0; ring < step; ++ring) {
        QColor colour(220, 120, 0);
        // "hodaa_4" draws rings 0 to 2 with alpha 200, 140 and 80; a ring 4 would come to -40,
        // outside the alpha range.
        colour.setAlpha(200 - ring * 60);
        p.setPen(QPen(colour, 1.2));
        p.setBrush(Qt::NoBrush);
        const qreal r = 4.5 + ring * 1.6;
        p.drawEllipse(centre, r, r);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 90, 0));
    p.drawEllipse(centre, 3.8, 3.8);
    p.setPen(QPen(Qt::white, 1.4));
    p.drawLine(QPointF(8, 5.6), QPointF(8, 8.6));
    p.drawPoint(QPointF(8, 10.4));
    return pixmap;
}

} // namespace

QStringList messageLinePictureKeys() {
    QStringList keys;
    for (int i = 1; i <= kPictures; ++i)
        keys << QStringLiteral("hodaa_%1").arg(i);
    return keys;
}

QPixmap messageLinePicture(const QString& key) {
    const int index = int(messageLinePictureKeys().indexOf(key));
    return index < 0 ? QPixmap() : draw(index);
}

} // namespace veltra
