/*
 * One painter, draw, turns a table row of key, glyph and colour into a square pixmap in one of
 * three looks. The main toolbar's list receives three callbacks for each row and so paints later,
 * while the applications list is painted as it is built. The callbacks refer back into the table,
 * which has to outlive the list; a constant at namespace scope does.
 */
#include "toolbar_pictures.h"

#include "image_list.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace veltra {
namespace {

struct Picture {
    // Starts with "t_" and has at least one more character, because draw falls back on the letter
    // at position 2.
    const char* key;
    // UTF-8 and not empty: draw looks up its first UTF-16 unit in the font.
    const char* glyph; // a symbol or a short text
    QRgb colour;
};

// Red, green and blue without an alpha byte; QColor ignores the alpha of a QRgb and makes the
// colour opaque.
constexpr QRgb kRed = 0xc62828, kGreen = 0x2e7d32, kBlue = 0x1565c0, kTeal = 0x00796b, kBrown = 0x6d4c41,
               kPurple = 0x6a1b9a, kOrange = 0xef6c00, kNavy = 0x283593;

// The main toolbar's pictures by key; every one of these keys also gets its
// second and disabled looks.
constexpr Picture kMainPictures[] = {
    {"t_exit", "✖", kRed},
    {"t_exit_app", "⏻", kRed},
    {"t_update", "✔", kGreen},
    {"t_new", "✚", kBlue},
    {"t_insert_record", "⇩", kBlue},
    {"t_del", "✘", kRed},
    {"t_copy_prev_line", "⇊", kTeal},
    {"t_copy_field", "⇓", kTeal},
    {"t_undo_row", "↶", kOrange},
    {"t_criteria", "☰", kPurple},
    {"t_sql_st", "▶", kGreen},
    {"t_sql_st_ten", "10", kGreen},
    {"t_sql_st_thirty", "30", kGreen},
    {"t_sql_st_hundred", "100", kGreen},
    {"t_sql_st_all", "∞", kGreen},
    {"t_sql_st_other", "…", kGreen},
    {"t_original_screen", "↺", kPurple},
    {"t_idkun_orech", "✎", kBrown},
    {"t_after_idkun_orech", "✍", kBrown},
    {"t_more_rows", "⋯", kGreen},
    {"t_ascend", "▲", kNavy},
    {"t_descend", "▼", kNavy},
    {"t_sigma", "Σ", kNavy},
    {"t_window", "▦", kTeal},
    {"t_rahav", "▤", kTeal},
    {"t_zar", "☷", kTeal},
    {"t_ishur", "✓", kGreen},
    {"t_sgira", "⊠", kBrown},
    {"t_ishur_win", "⊡", kGreen},
    {"t_del_win", "⊗", kRed},
    {"t_hataka", "❐", kBlue},
    {"t_kod_peula", "⌘", kPurple},
    {"t_tofes", "▭", kBrown},
    {"t_excel", "X", kGreen},
    {"t_bizua", "◉", kNavy},
    {"t_print_doch", "▣", kNavy},
    {"t_direct_bizua", "◎", kNavy},
    {"t_print_doch_tikshoret", "⇄", kNavy},
    {"t_email_doch", "✉", kOrange},
    {"t_next_page", "»", kNavy},
    {"t_prev_page", "«", kNavy},
    {"t_pre_operation", "≡", kPurple},
    {"t_signPdf", "✍", kBlue},
    {"t_pivote_tbl", "⊞", kTeal},
    {"t_operation", "∑", kOrange},
};

// These keys get the normal look alone, with no "1" or "dis_" entries.
constexpr Picture kApplicationPictures[] = {
    {"t_calc", "±", kNavy},
    {"t_calander", "31", kRed},
    {"t_dial", "☎", kGreen},
};

// Second keeps the row's colour and puts a filled frame behind it; Disabled replaces the colour
// with grey and has no frame.
enum class Look { Normal, Second, Disabled };

// The glyph centred on a square, in the font's largest size that fits; a
// symbol the font lacks gives the key's first letter after "t_".
QPixmap draw(int side, const Picture& p, Look look) {
    QPixmap picture(side, side);
    // A new pixmap's pixels are undefined until filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QColor ink = look == Look::Disabled ? QColor(0xa0a0a0) : QColor(p.colour);
    if (look == Look::Second) {
        QPainterPath frame;
        // The half-pixel inset puts the one-pixel outline on pixel centres: at side 25 the path
        // runs from 0.5 to 24.5, so the stroke stays inside the picture.
        frame.addRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), side / 6.0, side / 6.0);
        painter.fillPath(frame, QColor(0xfff3c4));
        painter.setPen(QColor(0xe0b040));
        painter.drawPath(frame);
    }

    QString glyph = QString::fromUtf8(p.glyph);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(side * 2 / 3);
    // Only the first character is tested, so "10" stands or falls by its "1". Without its arrow,
    // "t_copy_field" would show "C".
    if (!QFontMetrics(font).inFont(glyph.at(0)))
        glyph = QString::fromLatin1(p.key).mid(2, 1).toUpper();
    // At side 25 the sizes tried run from 16 down to 7 and the ink must fit 21 by 21. If none
    // fits, the glyph is drawn at 7 anyway.
    for (int px = side * 2 / 3; px > 6; --px) {
        font.setPixelSize(px);
        const QRect bounds = QFontMetrics(font).tightBoundingRect(glyph);
        if (bounds.width() <= side - 4 && bounds.height() <= side - 4)
            break;
    }
    painter.setFont(font);
    // Set after the frame, which leaves its own pen behind.
    painter.setPen(ink);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, glyph);
    return picture;
}

} // namespace

std::unique_ptr<ImageList> makeMainToolbarImages() {
    constexpr int kSide = 25;
    auto list = std::make_unique<ImageList>(QSize(kSide, kSide));
    // Drawn when first asked for: the login window shows two of them.
    for (const Picture& p : kMainPictures) {
        const QString key = QString::fromLatin1(p.key);
        // Capturing p by reference reaches the table row itself, not the loop variable, so it
        // stays valid after the loop.
        list->addDrawn(key, [&p] { return draw(kSide, p, Look::Normal); });
        list->addDrawn(key + QLatin1Char('1'), [&p] { return draw(kSide, p, Look::Second); });
        list->addDrawn(QStringLiteral("dis_") + key, [&p] { return draw(kSide, p, Look::Disabled); });
    }
    return list;
}

// Pixmaps are painted during this call, so the QGuiApplication must already exist.
std::unique_ptr<ImageList> makeApplicationImages() {
    constexpr int kSide = 32;
    auto list = std::make_unique<ImageList>(QSize(kSide, kSide));
    for (const Picture& p : kApplicationPictures)
        list->add(QString::fromLatin1(p.key), draw(kSide, p, Look::Normal));
    return list;
}

} // namespace veltra
