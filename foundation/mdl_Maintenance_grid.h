#pragma once
// Grid routines of the maintenance module: the rows a sort may touch, the
// widths and layout values of the form view, and a row delete or insert
// told to the host.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace veltra {

// The new-record switch of window w_win and the active screen's records;
// the empty new-record row ("כ") does not count.
void before_sort(QString& w_sw_new_rec, int32_t& w_count, int16_t w_win);
// The width in twips of a form-view label for that many characters: 100 a
// character (and 200 more when wide) right to left, always 2000 left to
// right.
int32_t rohav_kot_according_to_num_char(int32_t w_chars, bool& w_wide);
// The three layout values of the form view for 1 to 4 columns a row; other
// counts leave them.
void set_val_according_to_num_cols(const QVariant& w_cols, int16_t& w_a, int16_t& w_b, int32_t& w_c);
// Tells the host the row operation ("DELETE", "INSERT") for the active
// input screen's current row.
void send_del_or_insert(const QString& w_op);

} // namespace veltra
