/*
 * Empties the saved row and sizes the row lists to one element more than the field count, treating
 * a negative count as zero.
 */
#include "kelet_rows.h"

namespace veltra {

void KeletRows::arr_last_row_ipus() { arr_last_row.clear(); }

void KeletRows::sizeFor(int fields) {
    const int size = qMax(fields, 0) + 1;
    arr_last_row_ipus();
    arr_last_row.resize(size);
    arr_natun.resize(size);
    arr_last_row_data = QStringList(size);
}

} // namespace veltra
