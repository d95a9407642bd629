/*
 * Paints the program icon in code at six sizes and returns them as one shared icon.
 */
#include "program_icon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace veltra {
namespace {

// A blue tile with a white V and an orange plus, drawn on a 64-unit square.
QPixmap drawIcon(int side) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on all coordinates are in 64ths of the side, so the same numbers serve 16 and 128
    // pixels.
    p.scale(side / 64.0, side / 64.0);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QLinearGradient shade(0, 0, 0, 64);
    shade.setColorAt(0, QColor(0x1e, 0x63, 0xb8));
    shade.setColorAt(1, QColor(0x0d, 0x3c, 0x78));
    p.fillPath(tile, shade);

    QPainterPath v;
    v.moveTo(12, 14);
    v.lineTo(22, 14);
    v.lineTo(30, 40);
    v.lineTo(38, 14);
    v.lineTo(48, 14);
    v.lineTo(35, 52);
    v.lineTo(25, 52);
    v.closeSubpath();
    p.fillPath(v, Qt::white);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0x98, 0x00));
    // Both bars are centred on (51, 38.25), which makes them a plus; moving one means moving the
    // other.
    p.drawRoundedRect(QRectF(44, 36, 14, 4.5), 1.5, 1.5);
    p.drawRoundedRect(QRectF(48.75, 31.25, 4.5, 14), 1.5, 1.5);
    return picture;
}

} // namespace

QIcon programIcon() {
    // Built on the first call and then reused. Pixmaps need a running GUI application, so that
    // call must not come before one exists.
    static const QIcon icon = [] {
        QIcon made;
        for (int side : {16, 24, 32, 48, 64, 128})
            made.addPixmap(drawIcon(side));
        return made;
    }();
    return icon;
}

} // namespace veltra
