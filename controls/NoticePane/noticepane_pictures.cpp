/*
 * Draws the 32 by 32 pictures in code instead of loading them. picture looks a key up in the fixed
 * table from entries and passes its kind and colour to draw, which prepares a transparent pixmap
 * and lets drawSign paint the shape. Nothing is cached, so a repeated key is painted afresh.
 */
#include "noticepane_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace veltra::noticepane {
namespace {

// The coordinates in drawSign are written for 32; changing this alone resizes the canvas but not
// the shapes.
constexpr int kSize = 32;

enum class Kind { Stop, Question, Warning, Info };

// An octagon sign for a stop, a round badge for a question or a notice, a
// rounded triangle for a warning; a bevelled rim gives them depth.
void drawSign(QPainter& p, Kind kind, const QColor& face) {
    const QColor rim = face.darker(150);
    p.setPen(QPen(rim, 1.5));
    p.setBrush(face);
    switch (kind) {
    case Kind::Stop: {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees and stepping by 45 puts flat edges at the top, bottom and
            // sides. The first corner lies at about (29.4, 21.5).
            const qreal a = M_PI / 8 + i * M_PI / 4;
            octagon << QPointF(16 + 14.5 * qCos(a), 16 + 14.5 * qSin(a));
        }
        p.drawPolygon(octagon);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
        return;
    }
    case Kind::Warning: {
        QPainterPath triangle;
        triangle.moveTo(16, 2.5);
        triangle.lineTo(30, 28.5);
        triangle.lineTo(2, 28.5);
        triangle.closeSubpath();
        p.drawPath(triangle);
        p.setPen(QPen(QColor(30, 30, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 11), QPointF(16, 19.5));
        // The round cap makes this single point a dot as wide as the pen.
        p.drawPoint(QPointF(16, 24.5));
        return;
    }
    case Kind::Question:
    case Kind::Info: {
        p.drawEllipse(QRectF(2, 2, 28, 28));
        QFont f(QStringLiteral("Serif"));
        f.setBold(true);
        // A pixel size, unlike a point size, does not change with the screen's resolution, so the
        // glyph keeps fitting the badge.
        f.setPixelSize(22);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter,
                   kind == Kind::Question ? QStringLiteral("?") : QStringLiteral("i"));
        return;
    }
    }
}

QPixmap draw(Kind kind, const QColor& face) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined contents; without the fill, the corners round the sign could show
    // garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawSign(p, kind, face);
    return pixmap;
}

struct Entry {
    const char* key;
    Kind kind;
    QColor face;
};

// Built on the first call and kept, so the returned reference stays valid. Its order is the order
// of pictureKeys.
const QList<Entry>& entries() {
    static const QList<Entry> list = {
        {"p_info", Kind::Info, QColor(40, 120, 200)},
        {"p_stop", Kind::Stop, QColor(200, 40, 40)},
        {"p_question_1", Kind::Question, QColor(60, 140, 80)},
        {"p_1", Kind::Warning, QColor(250, 200, 40)},
        {"p_2", Kind::Warning, QColor(240, 140, 30)},
        {"vbCritical", Kind::Stop, QColor(210, 30, 30)},
        {"vbQuestion", Kind::Question, QColor(30, 90, 190)},
        {"vbExclamation", Kind::Warning, QColor(250, 210, 30)},
        {"vbInformation", Kind::Info, QColor(30, 90, 190)},
    };
    return list;
}

} // namespace

QStringList pictureKeys() {
    QStringList keys;
    for (const Entry& e : entries())
        keys << QString::fromLatin1(e.key);
    return keys;
}

// Compares keys exactly, including case.
QPixmap picture(const QString& key) {
    for (const Entry& e : entries())
        if (key == QLatin1String(e.key))
            return draw(e.kind, e.face);
    return {};
}

} // namespace veltra::noticepane
