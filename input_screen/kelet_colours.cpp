// The colours that tell the user what a field is (a key, closed to entry, a
// column the user locked, a criteria entry, a plain field), the host's own
// colours of single cells kept in the grid, and their return after a column
// is repainted by state.
//
// Each record cell's data value keeps the host colours last applied to it:
// the background's number in characters 1-10 and the text colour's in
// 11-20, a part blank when the host gave none; the header cell's data value
// counts the column's host colour commands.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"
#include "inner_parts.h"

#include "kelet_fault.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_grid_layout.h"
#include "kelet_widget_colours.h"
#include "mdl_system.h"
#include "station_settings.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"
#include "z2u_func/host_constants.h"

#include <QLineEdit>
#include <optional>

namespace veltra {
namespace {

using kelet_widgets::setBackColor;
using kelet_widgets::setForeColor;

using namespace kelet_letters;

bool notEnterable(const sade_details& r) { return closed_by_letters(r); }
bool isKey(const sade_details& r) { return r.key == kYes; }
bool lockedColumn(const sade_details& r) { return r.sw_locked_col == kYes; }
bool yesNo(const sade_details& r) { return r.type == QLatin1String("502") || r.type == QLatin1String("504"); }

QColor colorOf(int32_t number) { return vb::colorFromNumber(qint64(number)); }

// A part of the kept colour data: a colour number, or none. A negative
// number (the editing look's "-1") is no colour.
std::optional<QColor> keptColour(const QString& part) {
    if (vb::Trim(part).isEmpty())
        return std::nullopt;
    const double number = vb::Val(part);
    if (number < 0)
        return std::nullopt;
    return vb::colorFromNumber(qint64(number));
}

} // namespace

using kelet_widgets::formField;
using kelet_widgets::setBackColor;
using kelet_widgets::setForeColor;

int32_t kelet::colour(const char* word) {
    // The helper object's conversion of a word, without making a text of
    // the word: the screen names a colour for every cell it paints.
    const auto& general = foundationState().g_general;
    return general ? z2u::hostConstant(QLatin1StringView(word)) : 0;
}

void kelet::flex_set_original_color_2_col_or_cell(int16_t n, int r) {
    reported("flex_set_original_color_2_col_or_cell", [&] {
        if (n < 1 || n - 1 > arr_sade.upperBound()) {
            write_err_doc_line(0, QStringLiteral("kelet:flex_set_original_color_2_col_or_cell, color_col = ") +
                                      QString::number(n) + QStringLiteral(", w_row = ") + QString::number(r));
            return;
        }
        const sade_details& rec = arr_sade[n - 1];
        const int c = kelet_grid::fieldColumn(n);
        const int first = r == -1 ? kelet_grid::kFirstRecordRow : r;
        const int last = r == -1 ? flex->Rows() - 1 : r;
        if (last < first)
            return;
        auto paint = [&](const char* word) {
            flex->setCell(grid::cell::BackColor, first, c, qint64(colour(word)), last, c);
        };
        if (r >= 1 && lockedColumn(rec))
            paint("locked_col");
        else if (notEnterable(rec))
            paint("enabled_col");
        else if (isKey(rec))
            paint("key_col");
        else if (yesNo(rec)) {
            const QColor special = colorOf(colour("special_chk"));
            const QColor regular = colorOf(colour("regular_col"));
            for (int row = first; row <= last; ++row)
                flex->setCellBackColor(row, c,
                                       vb::Trim(flex->TextMatrix(row, c)) == QStringLiteral("ס") ? special : regular);
        } else
            paint("regular_col");
    });
}

void kelet::flex_paint_col_to_regular_color() {
    reported("flex_paint_col_to_regular_color", [&] {
        for (int c = 1; c < flex->Cols(); ++c)
            flex_set_original_color_2_col_or_cell(int16_t(c), -1);
    });
}

void kelet::flex_set_color_key_or_enabled(int16_t i) { paint_column_by_state(i, kelet_grid::kCaptionRow); }

void kelet::paint_column_by_state(int16_t i, int first_row) {
    reported("flex_set_color_key_or_enabled", [&] {
        const int c = kelet_grid::fieldColumn(i + 1);
        const sade_details& rec = arr_sade[i];
        const int last = flex->Rows() - 1;
        set_color_num_neg_zar(last, c, flex->TextMatrix(last, c));
        const char* word = notEnterable(rec) ? "enabled_col"
                           : isKey(rec)      ? "key_col"
                           : lockedColumn(rec) ? "locked_col"
                                               : "regular_col";
        if (first_row <= last)
            flex->setCell(grid::cell::BackColor, first_row, c, qint64(colour(word)), last, c);
        if (vb::Val(flex->CellData(kelet_grid::kCaptionRow, c).toString()) > 0)
            for (int r = qMax(first_row, kelet_grid::kFirstRecordRow); r <= last; ++r)
                set_special_cell_color(r, -1, c);
        // Rows added below painted ones leave the caption and the first
        // record row as they were painted.
        if (first_row == kelet_grid::kCaptionRow) {
            const bool gray = vb::Val(stationSettings().g_background) == 1;
            flex->setCellBackColor(kelet_grid::kCaptionRow, c, colorOf(colour(gray ? "vbgray" : "kot_color")));
        }
        if (first_row <= kelet_grid::kFirstRecordRow && vb::Trim(state.sw_constr) == QLatin1String("CONSTR_Z") &&
            last >= kelet_grid::kFirstRecordRow)
            flex->setCellBackColor(kelet_grid::kFirstRecordRow, c, colorOf(colour("criteria_color")));
    });
}

void kelet::paint_new_rows_by_state(int first_row, int last_row) {
    reported("flex_set_color_key_or_enabled", [&] {
        // What paint_column_by_state does besides the back colour (a host
        // colour kept in a cell, a value's colour by its sign, the caption
        // and criteria rows) has nothing to act on in rows so made.
        const int columns = std::min(flex->Cols() - 2, int(arr_sade.upperBound())) + 1;
        if (columns <= 0 || first_row > last_row)
            return;
        // The four colours are looked up once for the row, not once a cell.
        std::optional<QColor> looked[4];
        auto colourOf = [&](int kind, const char* word) {
            if (!looked[kind])
                looked[kind] = colorOf(colour(word));
            return *looked[kind];
        };
        // A stream of rows takes them for its first row and keeps them
        // while the grid's drawing waits (nothing else changes the fields
        // meanwhile).
        QList<QColor>& kept = rows.new_row_colours;
        if (rows.drawing_held && kept.size() == columns) {
            flex->setRowsBackColors(first_row, last_row, kelet_grid::fieldColumn(1), kept);
            return;
        }
        QList<QColor> colours;
        colours.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            const sade_details& rec = arr_sade[i];
            colours.append(notEnterable(rec)    ? colourOf(0, "enabled_col")
                           : isKey(rec)         ? colourOf(1, "key_col")
                           : lockedColumn(rec)  ? colourOf(2, "locked_col")
                                                : colourOf(3, "regular_col"));
        }
        flex->setRowsBackColors(first_row, last_row, kelet_grid::fieldColumn(1), colours);
        if (rows.drawing_held)
            kept = std::move(colours);
    });
}

void kelet::set_special_col_color(int c) {
    reported("set_special_col_color", [&] {
        if (vb::Val(flex->CellData(kelet_grid::kCaptionRow, c).toString()) <= 0)
            return;
        for (int r = kelet_grid::kFirstRecordRow; r < flex->Rows(); ++r)
            set_special_cell_color(r, -1, c);
    });
}

void kelet::set_special_cell_color(int r, int current_row, int c) {
    reported("set_special_cell_color", [&] {
        const QString data = flex->CellData(r, c).toString();
        if (vb::Trim(data).isEmpty())
            return;
        const std::optional<QColor> back = keptColour(vb::Mid(data, 1, 10));
        const std::optional<QColor> fore = keptColour(vb::Mid(data, 11, 10));
        if (state.sw_show == QLatin1String("rahav") && r == current_row) {
            QLineEdit* field = formField(sadot, c);
            if (back)
                setBackColor(field, *back);
            if (fore)
                setForeColor(field, *fore);
        }
        if (back)
            flex->setCellBackColor(r, c, *back);
        if (fore)
            flex->setCellForeColor(r, c, *fore);
    });
}

void kelet::keep_host_cell_colors(int row, int col, int32_t back, int32_t fore) {
    reported("keep_host_cell_colors", [&] {
        auto part = [](int32_t number) {
            return number >= 0 ? vb::Fixed(QString::number(number), 10) : QString(10, QLatin1Char(' '));
        };
        const QString data = part(back) + part(fore);
        if (vb::Trim(data).isEmpty()) {
            flex->setCellData(row, col, QString());
            return;
        }
        flex->setCellData(row, col, data);
        const int count = int(vb::Val(flex->CellData(kelet_grid::kCaptionRow, col).toString()));
        flex->setCellData(kelet_grid::kCaptionRow, col, QString::number(count + 1));
        set_special_cell_color(row, paging.currentRow(), col);
    });
}

void kelet::set_sade_color(const sade_details& record, int i) {
    reported("set_sade_color", [&] {
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("criteria"))
            setBackColor(formField(sadot, i), colorOf(colour("criteria_color")));
        else if (mode == QLatin1String("zar") || mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN"))
            set_color_key_or_enabled(record, int16_t(i));
    });
}

void kelet::set_color_key_or_enabled(const sade_details& record, int16_t i) {
    reported("set_color_key_or_enabled", [&] {
        QLineEdit* field = formField(sadot, i);
        if (notEnterable(record)) {
            setBackColor(field, colorOf(colour("enabled_col")));
            setSadotPictureProperty(i, false);
        } else if (isKey(record)) {
            setBackColor(field, colorOf(colour("key_col")));
        } else if (!lockedColumn(record)) {
            setBackColor(field, colorOf(colour("regular_col")));
            setSadotPictureProperty(i, true);
        } else {
            setBackColor(field, colorOf(colour("locked_col")));
            setSadotPictureProperty(i, false);
        }
        if (vb::Trim(state.sw_constr) == QLatin1String("CONSTR_R"))
            setBackColor(field, colorOf(colour("criteria_color")));
        const int current = paging.currentRow();
        set_special_cell_color(current, current, i);
    });
}

void kelet::set_obj_color(QList<QWidget*> controls, int i, int j) {
    reported("set_obj_color", [&] {
        if (j < 0 || j >= controls.size() || !controls[j])
            throw vb::VbError(vb::ControlNotFound);
        const QColor back = formField(sadot, i)->palette().color(QPalette::Base);
        setBackColor(controls[j], back);
        const QColor closed1 = colorOf(colour("locked_row"));
        const QColor closed2 = colorOf(colour("enabled_col"));
        controls[j]->setEnabled(back != closed1 && back != closed2);
    });
}

} // namespace veltra
