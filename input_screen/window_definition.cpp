/*
 * Cuts one fixed-column definition line into a window record plus the row limit, title and extra
 * details. Sizes are worked out first by GetWindowDimensions, then the remaining columns are read
 * left to right. Positions count from 1, and the extra part is cut again with positions of its
 * own.
 */
#include "window_definition.h"

#include "GetGlobalsModule.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

QString column(QStringView line, int from, int width) { return vb::Mid(line, from, width); }

} // namespace

window_extra_details cut_extra_details(QStringView extra) {
    window_extra_details d;
    d.Win4glFormat = vb::Trim(column(extra, 1, 49));
    d.WinKodFormat = vb::Trim(column(extra, 50, 49));
    const QString size = vb::Trim(column(extra, 100, 49));
    // Tested before converting, so blank or other text gives 0 instead of a type mismatch.
    d.WinLogicSize = vb::IsNumeric(size) ? vb::CInt(QStringView(size)) : int16_t(0);
    return d;
}

window_definition cut_window_definition(const QString& line) {
    window_definition d;
    window_details& r = d.record;
    window_dimensions size;
    GetWindowDimensions(size, line);
    r.width = size.width;
    r.def_cols11_15 = size.def_cols11_15;
    r.height = size.height;
    r.def_cols6_10 = size.def_cols6_10;

    const QString rows = column(line, 21, 4);
    if (vb::Trim(rows).isEmpty()) {
        d.max_rows = 64000;
        r.max_input_rows = QStringLiteral("64000");
    } else {
        d.max_rows = vb::CLng(QStringView(rows));
        // Written back from the number, so " 50 " is kept as "50".
        r.max_input_rows = QString::number(d.max_rows);
    }

    r.def_col25 = vb::CInt(vb::Val(column(line, 25, 1)));
    r.style = vb::Trim(column(line, 26, 5));
    // Unlike column 25, read through Val, a blank here raises a type mismatch.
    r.def_col31 = vb::CInt(QStringView(column(line, 31, 1)));
    r.sw_modal = column(line, 32, 1);
    r.sw_kod_peula = column(line, 33, 1);
    r.prog_name = column(line, 34, 20);
    // Order is the column order: the first entry takes column 54, the fifteenth column 68.
    QString* letters[] = {&r.sw_new_rec,  &r.del_rec,     &r.sw_copy_rec, &r.sw_insert_rec, &r.sw_copy_fld,
                          &r.sw_show,     &r.sw_idkun,    &r.sw_order,    &r.sw_update,     &r.sw_ishur_win,
                          &r.sw_del_win,  &r.sw_hataka,   &r.sw_undo_row, &r.sw_ishur,      &r.sw_navigation};
    int at = 54;
    for (QString* letter : letters)
        *letter = column(line, at++, 1);
    r.style_2 = column(line, 69, 5);
    QString* tail[] = {&r.sw_hadpasa, &r.sw_close_win, &r.sw_tofes, &r.sw_sgira, &r.sw_col78};
    at = 74;
    for (QString* letter : tail)
        *letter = column(line, at++, 1);

    // Looks to the line's end, so text only from column 500 onward counts too, leaving the title
    // blank.
    d.titleGiven = !vb::Trim(vb::Mid(line, 79)).isEmpty();
    d.title = column(line, 79, 400);
    d.extra = cut_extra_details(column(line, 500, 150));
    return d;
}

} // namespace veltra
