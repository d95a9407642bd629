#pragma once
// What an input-screen window remembers of the column chooser while it is
// open: the two lists of the last confirmed choice per mode, and the
// columns the last analysis totalled with their calculation captions.
// Nothing of it is written to disk.

#include <QList>
#include <QString>

#include <cstdint>

namespace veltra {

// A column to total: its screen grid column and its calculation caption,
// in the fixed widths the record has (10 and 20 characters).
struct sum_col_record {
    QString num_col;
    QString teur_total;
};

struct ColumnChoiceMemory {
    // The grid column numbers of the chooser's two lists, in list order.
    QList<int16_t> arr_last_group_all;
    QList<int16_t> arr_last_group_selected;
    // The chosen list's length when last remembered; 0: nothing yet.
    int16_t num_last_group_selected = 0;
    QList<int16_t> arr_last_print_all;
    QList<int16_t> arr_last_print_selected;
    int16_t num_last_print_selected = 0;
    // Kept from one analysis to the next; an analysis with nothing ticked
    // leaves the records of the one before.
    QList<sum_col_record> arr_sum_cols;
};

} // namespace veltra
