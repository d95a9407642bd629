/*
 * Paints the tool bar's pictures on demand. picture() accepts a key only if keys() lists it,
 * prepares a transparent square and lets drawPicture choose the strokes by that key. All
 * coordinates are pixels within the square of kSide. The small helpers change the painter's pen,
 * brush or font and don't restore them, so the order of the calls in a branch matters. Nothing is
 * kept between calls: each one paints anew.
 */
#include "shell/toolbar_images.h"

#include <QPainter>
#include <QPainterPath>

namespace veltra::qry {
namespace {

// Each picture is a few strokes on a transparent square, in the colours the
// tool bar's commands are known by: a door to leave, a disk to save, a
// green tick for a checked statement, grey for what cannot run.
const QColor kInk(40, 40, 40);
const QColor kBlue(30, 80, 180);
const QColor kGreen(20, 140, 40);
const QColor kRed(190, 30, 30);
const QColor kGrey(150, 150, 150);

// Outlines come from the pen the caller has set. The brush is left white afterwards.
void drawDisk(QPainter& p, const QColor& colour) {
    p.setBrush(colour);
    p.drawRect(4, 4, 17, 17);
    p.setBrush(Qt::white);
    p.drawRect(8, 4, 9, 6);
    p.drawRect(7, 14, 11, 7);
}

// Four lines, 4 pixels apart at y 6, 10, 14 and 18, share the left edge; widths holds their
// lengths, not their right ends.
void drawLines(QPainter& p, const int (&widths)[4], int left) {
    for (int i = 0; i < 4; ++i)
        p.drawLine(left, 6 + i * 4, left + widths[i], 6 + i * 4);
}

void drawPage(QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(6, 3, 13, 18);
}

// The thick coloured pen stays set, so anything drawn after the tick has to choose its own.
void drawTick(QPainter& p, const QColor& colour) {
    p.setPen(QPen(colour, 3));
    p.drawPolyline(QPolygon({QPoint(5, 13), QPoint(10, 18), QPoint(20, 6)}));
}

void drawText(QPainter& p, const QString& text, const QColor& colour, int size) {
    QFont font = p.font();
    // A size in pixels keeps the letters in proportion to the fixed square, whatever the screen's
    // resolution.
    font.setPixelSize(size);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, ToolbarImageList::kSide, ToolbarImageList::kSide), Qt::AlignCenter, text);
}

void drawPicture(QPainter& p, const QString& key) {
    // The thin dark pen is the starting point for every branch; the brush is still the painter's
    // default, which fills nothing.
    p.setPen(QPen(kInk, 1.5));
    if (key == QLatin1String("t_save")) {
        drawDisk(p, kBlue);
    } else if (key == QLatin1String("t_save_and_check")) {
        // The disk comes first, so that the tick lies over it.
        drawDisk(p, kBlue);
        drawTick(p, kGreen);
    } else if (key == QLatin1String("t_del_sh")) {
        p.setPen(QPen(kRed, 3));
        p.drawLine(6, 6, 19, 19);
        p.drawLine(19, 6, 6, 19);
    } else if (key == QLatin1String("t_hataka") || key == QLatin1String("t_copy")) {
        p.setBrush(Qt::white);
        p.drawRect(4, 3, 11, 14);
        // The second sheet is drawn later and covers the corner of the first where they overlap.
        p.drawRect(10, 8, 11, 14);
    } else if (key == QLatin1String("t_run_sh") || key == QLatin1String("t_run_sh_dis")) {
        // One triangle serves both keys: green when the statement can run, grey for the "_dis"
        // key.
        p.setBrush(key == QLatin1String("t_run_sh") ? kGreen : kGrey);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(7, 4), QPoint(20, 12), QPoint(7, 21)}));
    } else if (key == QLatin1String("t_edit_sh")) {
        p.setBrush(QColor(230, 190, 70));
        p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(10, 8), QPoint(12, 6), QPoint(21, 6), QPoint(21, 20),
                                QPoint(3, 20)}));
    } else if (key == QLatin1String("t_exit")) {
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(6, 3, 12, 19);
        p.setBrush(kInk);
        p.drawEllipse(QPoint(15, 13), 1, 1);
    } else if (key == QLatin1String("t_search")) {
        p.setPen(QPen(kInk, 2));
        p.drawEllipse(QPoint(10, 10), 6, 6);
        p.setPen(QPen(kInk, 3));
        p.drawLine(15, 15, 21, 21);
    } else if (key == QLatin1String("t_new")) {
        drawPage(p);
        p.setPen(QPen(kGreen, 2));
        p.drawLine(12, 8, 12, 16);
        p.drawLine(8, 12, 16, 12);
    } else if (key == QLatin1String("t_left")) {
        // From x 4 the lines end at 20, 14, 20 and 12, which leaves the right edge ragged.
        drawLines(p, {16, 10, 16, 8}, 4);
    } else if (key == QLatin1String("t_center")) {
        for (int i = 0; i < 4; ++i) {
            // Even lines reach 8 pixels to each side of x 12 and odd ones 5, so they run from 4 to
            // 20 and from 7 to 17.
            const int half = i % 2 ? 5 : 8;
            p.drawLine(12 - half, 6 + i * 4, 12 + half, 6 + i * 4);
        }
    } else if (key == QLatin1String("t_right")) {
        // All four lines end at x 21 and only their starts differ.
        p.drawLine(5, 6, 21, 6);
        p.drawLine(11, 10, 21, 10);
        p.drawLine(5, 14, 21, 14);
        p.drawLine(13, 18, 21, 18);
    } else if (key == QLatin1String("t_cut")) {
        // With no brush set the two handles stay open rings.
        p.drawEllipse(QPoint(8, 18), 3, 3);
        p.drawEllipse(QPoint(17, 18), 3, 3);
        p.drawLine(9, 15, 17, 4);
        p.drawLine(16, 15, 8, 4);
    } else if (key == QLatin1String("t_paste")) {
        p.setBrush(QColor(200, 160, 100));
        p.drawRect(4, 4, 13, 17);
        // The white page is laid over the brown board, whose left edge stays visible.
        drawPage(p);
    } else if (key == QLatin1String("font_big")) {
        drawText(p, QStringLiteral("A+"), kInk, 15);
    } else if (key == QLatin1String("font_sml")) {
        drawText(p, QStringLiteral("a-"), kInk, 11);
    } else if (key == QLatin1String("t_help_old") || key == QLatin1String("t_help")) {
        drawText(p, QStringLiteral("?"), key == QLatin1String("t_help") ? kBlue : kGrey, 20);
    } else if (key == QLatin1String("t_auto")) {
        drawText(p, QStringLiteral("A"), kGreen, 18);
    } else if (key == QLatin1String("t_no_auto")) {
        drawText(p, QStringLiteral("A"), kGrey, 18);
        // drawText has left its grey pen set, so the red one for the stroke is chosen after it.
        p.setPen(QPen(kRed, 2));
        p.drawLine(4, 21, 21, 4);
    } else if (key == QLatin1String("t_duv_list_old") || key == QLatin1String("t_duv_list")) {
        p.setBrush(key == QLatin1String("t_duv_list") ? kBlue : kGrey);
        for (int i = 0; i < 3; ++i)
            p.drawRect(4, 4 + i * 6, 17, 4);
    } else if (key.startsWith(QLatin1String("t_make_sql"))) {
        // Built (plain), hand-edited (_2) and out of step with the grids (_3).
        const QColor colour = key == QLatin1String("t_make_sql") ? kBlue
                              : key == QLatin1String("t_make_sql_2") ? kRed
                                                                     : QColor(220, 140, 0);
        // At 9 pixels the three letters fit the width of the square.
        drawText(p, QStringLiteral("SQL"), colour, 9);
    } else if (key == QLatin1String("t_save_to_file")) {
        drawDisk(p, kGreen);
    } else if (key == QLatin1String("t_color")) {
        const QColor colours[] = {kRed, kGreen, kBlue, QColor(240, 200, 0)};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            p.setBrush(colours[i]);
            // The remainder gives the column and the quotient the row: i = 3 lands at 13, 13, the
            // lower right field.
            p.drawRect(3 + (i % 2) * 10, 3 + (i / 2) * 10, 9, 9);
        }
    } else if (key == QLatin1String("t_about")) {
        p.setBrush(kBlue);
        p.drawEllipse(3, 3, 19, 19);
        drawText(p, QStringLiteral("i"), Qt::white, 15);
    }
}

} // namespace

// A new picture needs its key here and a branch in drawPicture. A key listed without a branch
// would give an empty, transparent square, and a branch without a listed key is not reached
// through picture().
const QStringList& ToolbarImageList::keys() {
    static const QStringList list{
        QStringLiteral("t_save"),       QStringLiteral("t_save_and_check"), QStringLiteral("t_del_sh"),
        QStringLiteral("t_hataka"),     QStringLiteral("t_run_sh"),         QStringLiteral("t_edit_sh"),
        QStringLiteral("t_run_sh_dis"), QStringLiteral("t_exit"),           QStringLiteral("t_search"),
        QStringLiteral("t_new"),        QStringLiteral("t_left"),           QStringLiteral("t_center"),
        QStringLiteral("t_right"),      QStringLiteral("t_cut"),            QStringLiteral("t_copy"),
        QStringLiteral("t_paste"),      QStringLiteral("font_big"),         QStringLiteral("font_sml"),
        QStringLiteral("t_help_old"),   QStringLiteral("t_help"),           QStringLiteral("t_auto"),
        QStringLiteral("t_no_auto"),    QStringLiteral("t_duv_list_old"),   QStringLiteral("t_duv_list"),
        QStringLiteral("t_make_sql"),   QStringLiteral("t_save_to_file"),   QStringLiteral("t_make_sql_2"),
        QStringLiteral("t_make_sql_3"), QStringLiteral("t_color"),          QStringLiteral("t_about")};
    return list;
}

QPixmap ToolbarImageList::picture(const QString& key) const {
    if (!keys().contains(key))
        return {};
    // A QPixmap needs the running GUI application, so pictures can't be asked for during static
    // initialisation.
    QPixmap pixmap(kSide, kSide);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPicture(painter, key);
    return pixmap;
}

} // namespace veltra::qry
