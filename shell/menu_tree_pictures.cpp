#include "menu_tree_pictures.h"

#include "image_list.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <functional>

namespace veltra {
namespace {

// Drawn on a 16 by 16 design square and scaled to the picture's side.
using Drawing = std::function<void(QPainter&)>;

const QColor kOutline(0x37, 0x47, 0x4f);
const QColor kFolder(0xf2, 0xb6, 0x3c);
const QColor kFolderFront(0xf8, 0xd0, 0x6a);
const QColor kPage(0xff, 0xff, 0xff);
const QColor kLines(0x78, 0x90, 0x9c);
const QColor kSteel(0x60, 0x7d, 0x8b);
const QColor kWood(0x8d, 0x5a, 0x2b);
const QColor kBlue(0x15, 0x65, 0xc0);

QPen outline(double width = 1.0) { return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void closedFolder(QPainter& p) {
    QPainterPath back;
    back.moveTo(1.5, 4);
    back.lineTo(6, 4);
    back.lineTo(7.5, 5.5);
    back.lineTo(14.5, 5.5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(outline());
    p.setBrush(kFolder);
    p.drawPath(back);
    p.setBrush(kFolderFront);
    p.drawRect(QRectF(1.5, 7, 13, 6.5));
}

void openFolder(QPainter& p) {
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(outline());
    p.setBrush(kFolder);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(3.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(13.5, 13.5);
    front.lineTo(1.5, 13.5);
    front.closeSubpath();
    p.setBrush(kFolderFront);
    p.drawPath(front);
}

// A page with a folded corner and text lines.
void page(QPainter& p, int lines = 3) {
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(10, 1.5);
    sheet.lineTo(13, 4.5);
    sheet.lineTo(13, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    p.setPen(outline());
    p.setBrush(kPage);
    p.drawPath(sheet);
    p.drawPolyline(QPolygonF({QPointF(10, 1.5), QPointF(10, 4.5), QPointF(13, 4.5)}));
    p.setPen(QPen(kLines, 1.0));
    for (int i = 0; i < lines; ++i)
        p.drawLine(QPointF(5.5, 7 + 2.2 * i), QPointF(11, 7 + 2.2 * i));
}

void plainRow(QPainter& p) {
    p.setPen(outline());
    p.setBrush(QColor(0xe3, 0xf2, 0xfd));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (double y : {5.5, 8.0, 10.5})
        p.drawLine(QPointF(5, y), QPointF(11, y));
}

void wheel(QPainter& p) {
    p.setPen(outline(0.8));
    p.setBrush(kSteel);
    QPainterPath gear;
    constexpr int kTeeth = 8;
    for (int i = 0; i < 2 * kTeeth; ++i) {
        const double a = M_PI * i / kTeeth;
        const double r = i % 2 == 0 ? 7.0 : 5.2;
        const QPointF at(8 + r * std::cos(a), 8 + r * std::sin(a));
        if (i == 0)
            gear.moveTo(at);
        else
            gear.lineTo(at);
    }
    gear.closeSubpath();
    gear.addEllipse(QPointF(8, 8), 2.2, 2.2);
    gear.setFillRule(Qt::OddEvenFill);
    p.drawPath(gear);
}

void hammer(QPainter& p) {
    p.setPen(outline(0.8));
    p.setBrush(kWood);
    p.save();
    p.translate(8, 8);
    p.rotate(-45);
    p.drawRoundedRect(QRectF(-1.2, -3, 2.4, 10.5), 1, 1);
    p.setBrush(kSteel);
    p.drawRoundedRect(QRectF(-5, -6.5, 10, 3.8), 0.8, 0.8);
    p.restore();
}

void printer(QPainter& p) {
    p.setPen(outline());
    p.setBrush(kPage);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(kSteel);
    p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1.5, 1.5);
    p.setBrush(kPage);
    p.drawRect(QRectF(4.5, 10, 7, 4.5));
    p.setPen(QPen(kLines, 0.9));
    p.drawLine(QPointF(6, 12), QPointF(10, 12));
}

void glass(QPainter& p) {
    p.setPen(QPen(kOutline, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    p.setPen(outline(1.4));
    p.setBrush(QColor(0xb3, 0xe5, 0xfc));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
}

QPixmap draw(int side, const Drawing& drawing) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 16.0, side / 16.0);
    drawing(painter);
    return picture;
}

} // namespace

std::unique_ptr<ImageList> makeMenuTreeImages(int side) {
    side = std::max(16, side);
    auto list = std::make_unique<ImageList>(QSize(side, side));
    const struct {
        const char* key;
        Drawing drawing;
    } pictures[] = {
        {"MenuImg", plainRow},
        {"MenuWheel", wheel},
        {"MenuHammer", hammer},
        {"MenuPrint", printer},
        {"MenuGlass", glass},
        {"MenuPaper", [](QPainter& p) { page(p); }},
        {"img_open_folders", openFolder},
        {"img_close_folders", closedFolder},
    };
    for (const auto& picture : pictures)
        list->add(QString::fromLatin1(picture.key), draw(side, picture.drawing));
    return list;
}

} // namespace veltra
