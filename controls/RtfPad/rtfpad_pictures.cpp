/*
 * Paints the control's pictures in code, so no image files are needed. toolbarPicture() prepares a
 * transparent square and lets draw() pick the shapes by key, built from small helpers such as
 * page() and letter(). embeddedFilePicture() reuses the page and its text lines, enlarged, above a
 * file name. The helpers leave their pen and brush set on the painter, so code drawing after one
 * has to set its own.
 */
#include "rtfpad_pictures.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace veltra::rtfpad {
namespace {

// The shapes below use fixed coordinates on this 16 by 16 grid, so changing the size alone would
// not scale them.
constexpr int kSize = 16;

const QColor kInk(40, 40, 40);
const QColor kPaper(250, 250, 250);
const QColor kBlue(30, 90, 190);
const QColor kRed(200, 30, 30);
const QColor kGreen(30, 140, 60);
const QColor kYellow(235, 190, 40);

// Draws a sheet with its top right corner cut off by 3 pixels. QRect's right and bottom are
// inclusive: QRect(3, 1, 10, 14) gives x from 3 to 12 and y from 1 to 14.
void page(QPainter& p, const QRect& r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawPath(path);
}

// Draws count rows, step pixels apart: top 5 and count 3 give rows at 5, 8 and 11.
void lines(QPainter& p, int left, int right, int top, int count, int step = 3) {
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < count; ++i)
        p.drawLine(left, top + i * step, right, top + i * step);
}

void letter(QPainter& p, const QString& text, bool bold, bool italic, bool underline, const QColor& color = kInk) {
    QFont f(QStringLiteral("Sans Serif"));
    // A pixel size, unlike a point size, keeps the letter within the grid at any screen
    // resolution.
    f.setPixelSize(13);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

// The colour alone tells the two save buttons apart: blue for Save, green for SaveRtf.
void disk(QPainter& p, const QColor& color) {
    p.setPen(kInk);
    p.setBrush(color);
    p.drawRect(2, 2, 12, 12);
    p.setBrush(kPaper);
    p.drawRect(4, 2, 8, 5);
    p.setBrush(kInk);
    p.drawRect(5, 10, 6, 4);
}

// The forward arrow mirrors the back one about x = 8, each x becoming 16 - x: the tail moves from
// 13 to 3 and the tip from 2 to 14. A change to one needs the same change in the other.
void arrow(QPainter& p, bool back) {
    p.setPen(QPen(kBlue, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    if (back) {
        path.moveTo(13, 12);
        path.cubicTo(13, 5, 8, 4, 4, 7);
    } else {
        path.moveTo(3, 12);
        path.cubicTo(3, 5, 8, 4, 12, 7);
    }
    p.drawPath(path);
    p.setBrush(kBlue);
    // No pen for the head, or the 2 pixel outline would thicken it.
    p.setPen(Qt::NoPen);
    const QPolygon head = back ? QPolygon({QPoint(2, 4), QPoint(7, 5), QPoint(4, 10)})
                               : QPolygon({QPoint(14, 4), QPoint(9, 5), QPoint(12, 10)});
    p.drawPolygon(head);
}

void alignLines(QPainter& p, int alignment) {
    p.setPen(QPen(kInk, 1));
    const int widths[] = {12, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        const int left = alignment == 0 ? 2 : alignment == 1 ? 14 - w : (kSize - w) / 2;
        p.drawLine(left, 3 + i * 3, left + w, 3 + i * 3);
    }
}

// Keys are compared exactly, case and spaces included. An unknown key draws nothing, which leaves
// the icon fully transparent.
void draw(QPainter& p, const QString& key) {
    if (key == u"New") {
        page(p, QRect(3, 1, 10, 14));
    } else if (key == u"Open") {
        p.setPen(kInk);
        p.setBrush(kYellow);
        p.drawRect(1, 5, 13, 9);
        p.drawRect(1, 3, 5, 2);
        p.setBrush(kYellow.lighter(120));
        // The lighter front is painted last, over the back of the folder.
        p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
    } else if (key == u"Save") {
        disk(p, kBlue);
    } else if (key == u"SaveRtf") {
        disk(p, kGreen);
    } else if (key == u"Iturit") {
        p.setPen(QPen(kInk, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(2, 2, 8, 8);
        p.drawLine(9, 9, 14, 14);
    } else if (key == u"Print") {
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(4, 1, 8, 5);
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(kPaper);
        p.drawRect(4, 10, 8, 5);
    } else if (key == u"Cut") {
        p.setPen(QPen(kInk, 1));
        p.drawLine(5, 1, 10, 10);
        p.drawLine(11, 1, 6, 10);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(2, 10, 4, 4);
        p.drawEllipse(10, 10, 4, 4);
    } else if (key == u"Copy") {
        page(p, QRect(1, 1, 9, 11));
        page(p, QRect(6, 4, 9, 11));
    } else if (key == u"Paste") {
        p.setPen(kInk);
        p.setBrush(QColor(170, 120, 60));
        p.drawRect(2, 2, 10, 13);
        page(p, QRect(6, 5, 9, 10));
    } else if (key == u"FontIncrease" || key == u"FontDecrease") {
        letter(p, QStringLiteral("A"), true, false, false);
        p.setPen(QPen(kGreen, 2));
        p.drawLine(11, 3, 15, 3);
        // Both keys share the letter and the horizontal stroke, a minus; the vertical stroke makes
        // it a plus.
        if (key == u"FontIncrease")
            p.drawLine(13, 1, 13, 5);
    } else if (key == u"Bold") {
        letter(p, QStringLiteral("B"), true, false, false);
    } else if (key == u"Italic") {
        letter(p, QStringLiteral("I"), false, true, false);
    } else if (key == u"Underline") {
        letter(p, QStringLiteral("U"), false, false, true);
    } else if (key == u"Align Left") {
        alignLines(p, 0);
    } else if (key == u"Align Right") {
        alignLines(p, 1);
    } else if (key == u"Center") {
        alignLines(p, 2);
    } else if (key == u"Color") {
        letter(p, QStringLiteral("A"), true, false, false);
        p.fillRect(1, 13, 14, 3, kRed);
    } else if (key == u"Undo") {
        arrow(p, true);
    } else if (key == u"Redo") {
        arrow(p, false);
    } else if (key == u"Picture") {
        p.setPen(kInk);
        p.setBrush(QColor(150, 200, 240));
        p.drawRect(1, 2, 14, 12);
        p.setBrush(kGreen);
        // The pen is dropped after the frame, so the hill and the sun get no outline.
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(2, 14), QPoint(7, 7), QPoint(11, 14)}));
        p.setBrush(kYellow);
        p.drawEllipse(10, 4, 3, 3);
    } else if (key == u"Attach") {
        page(p, QRect(3, 1, 10, 14));
        lines(p, 5, 10, 5, 3);
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(1, 6, 4, 9, 2, 2);
    }
}

} // namespace

// Each key must match one in draw() to the letter. They are not quite the tool bar's button names:
// the tests look up FontSizeIncrease, FontSizeDecrease and AttachFile, where this list has
// FontIncrease, FontDecrease and Attach.
QStringList toolbarPictureKeys() {
    return {"New",  "Open",         "Save",         "SaveRtf", "Iturit",     "Print",
            "Cut",  "Copy",         "Paste",        "FontIncrease", "FontDecrease", "Bold",
            "Italic", "Underline",  "Align Left",   "Center",  "Align Right", "Color",
            "Undo", "Redo",         "Picture",      "Attach"};
}

QIcon toolbarPicture(const QString& key) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined contents, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the icon.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, key);
    }
    return QIcon(pixmap);
}

QImage embeddedFilePicture(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(name, Qt::ElideMiddle, 160);
    // The name is shortened in the middle to 160 pixels, and the picture is 8 pixels wider than it
    // but at least 48: a name of 100 pixels gives 108, one of 20 gives 48.
    const int width = std::max(48, metrics.horizontalAdvance(shown) + 8);
    QImage image(width, 52, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The 16 pixel grid enlarged 1.5 times is 24 pixels wide, so this centres it: a width of 108
    // gives an offset of 42. Translating before scaling keeps the offset in image pixels.
    p.translate((width - 24) / 2, 2);
    p.scale(1.5, 1.5);
    page(p, QRect(3, 1, 10, 14));
    lines(p, 5, 10, 5, 3);
    // The caption is placed in plain image pixels, so the scaling has to go first.
    p.resetTransform();
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRect(0, 34, width, 16), Qt::AlignCenter, shown);
    return image;
}

} // namespace veltra::rtfpad
