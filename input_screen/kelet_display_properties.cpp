// The looks of the form view's fields, the more-rows label over the grid,
// and the column pop-up's preparation on a press on a column header.

#include "kelet.h"
#include "kelet_letters.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "main_commands.h"
#include "mdl_Maintenance_values.h"
#include "station_settings.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QFont>
#include <QLineEdit>

namespace veltra {
namespace {

using namespace kelet_letters;

// Host types read right to left.
bool rightToLeftType(const QString& type) {
    // Types are compared as numbers, so the text's padding or leading zeros don't matter: " 014 "
    // gives 14 and matches. Text that is no whole number, the empty string included, counts as
    // left to right.
    const QString t = type.trimmed();
    bool number = false;
    const int code = t.toInt(&number);
    if (!number)
        return false;
    for (int rtl : {141, 384, 128, 14, 999})
        if (code == rtl)
            return true;
    return false;
}

// The item must name an action of the main menu, as the returned pointer is used at once.
void enable(const char* item, bool on) { mainMenuItem(QString::fromLatin1(item))->setEnabled(on); }

} // namespace

// Sets the whole look anew from the station settings, so that nothing an earlier definition left
// on the same widget shows through.
void kelet::set_sadot_property(QLineEdit& field, int number, const QString& type, const QString&,
                               const QString& table, const sade_details& record) {
    guarded(QStringLiteral("set_sadot_property"), [&] {
        const StationSettings& s = stationSettings();
        field.setLayoutDirection(rightToLeftType(type) ? Qt::RightToLeft : Qt::LeftToRight);
        field.setProperty("Tag", QString::number(number));
        // Undoes the read-only state that tipul_locked_row may have left; state.sw_locked_row
        // itself is not touched here.
        field.setReadOnly(false);
        // Starts from the widget's own font: an empty font name or a size of zero or less in the
        // settings keeps what it has.
        QFont font = field.font();
        if (!s.g_font_name.isEmpty())
            font.setFamily(s.g_font_name);
        if (const double size = vb::Val(s.g_font_size); size > 0)
            font.setPointSizeF(size);
        font.setBold(s.sw_font_bold);
        font.setItalic(s.sw_font_italic);
        font.setUnderline(s.sw_font_underline);
        field.setFont(font);
        // The Hebrew character set with a right-to-left interface.
        field.setProperty("Charset", foundationState().sw_rtl ? 177 : 0);
        field.setFrame(true);
        // Works on a copy of the palette and changes the text colour alone, so a background colour
        // set earlier stays.
        QPalette palette = field.palette();
        palette.setColor(QPalette::Text, vb::colorFromNumber(qint64(colour("vbBlack"))));
        field.setPalette(palette);
        field.setEchoMode(QLineEdit::Normal);
        if (s.sw_display_menu_tooltip) {
            field.setToolTip(table.trimmed() + QLatin1Char('.') + record.name.trimmed());
        } else {
            // The tooltip is made from the text held at this moment and does not follow later
            // values.
            QString text = field.text();
            field.setToolTip(get_reverse_str(text, type));
        }
    });
}

// Lays the label exactly over the grid's top left cell. The grid's own position is not added, so
// the label's parent must share the grid's origin, and a later resize of that cell needs another
// call.
void kelet::set_lbl_more_rows(grid::FlexGrid& grid, QWidget& label) {
    guarded(QStringLiteral("set_lbl_more_rows"), [&] {
        const int top = grid.Cell(grid::cell::Top, 0, 0).toInt();
        const int left = grid.Cell(grid::cell::Left, 0, 0).toInt();
        const int width = grid.Cell(grid::cell::Width, 0, 0).toInt();
        const int height = grid.Cell(grid::cell::Height, 0, 0).toInt();
        label.setGeometry(twips::toPixels(left, top, width, height));
    });
}

// Returns whether the pop-up may open. Any other button or mode leaves the menu items as they were
// and gives false.
bool kelet::tipul_PopupMenu_kot(const sade_details& record, int button, const QString& mode) {
    bool open = false;
    guarded(QStringLiteral("tipul_PopupMenu_kot"), [&] {
        const bool form = mode == QLatin1String("rahav");
        if (button != 2 || !(form || mode == QLatin1String("zar")))
            return;
        nihul_file_locked_col(record);
        // A key column cannot be hidden, and nothing is hidden in form view.
        enable("f_col_hide", !(record.key == kYes || form));
        // Set last, once the menu items fit this column.
        open = true;
    });
    return open;
}

// At most one of the two items is enabled: an ordinary locked column offers only the cancelling,
// an unlocked one only the locking, and a key column neither, even if marked as locked.
void kelet::nihul_file_locked_col(const sade_details& record) {
    guarded(QStringLiteral("nihul_file_locked_col"), [&] {
        const bool neverLocked = record.hova == QStringLiteral("ה") || record.key == kYes ||
                                 record.bdika == QStringLiteral("ל") || record.bdika == QStringLiteral("ע");
        const bool locked = record.sw_locked_col == kYes;
        enable("f_cancel_col_locked", !neverLocked && locked);
        enable("f_col_locked", !neverLocked && !locked);
    });
}

} // namespace veltra
