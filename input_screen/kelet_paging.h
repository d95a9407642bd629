#pragma once
// Where an input screen stands in its records: the page's first grid row,
// the current record's offset in it and the current field, how many rows
// fit in view and may be held, the row keys given and the state of the
// host's show requests.

#include <QString>
#include <cstdint>

namespace veltra {

struct KeletPaging {
    // The most records the window may hold.
    int32_t max_rows = 64000;
    // Grid rows that fit the grid's height, less one.
    int16_t num_rows_in_screen = 0;
    // The grid row of the page's first record; the current record is grid
    // row first_row + curr_rec.
    int32_t first_row = 1;
    int32_t curr_rec = 0;
    // The current field's number; 1 when a row is entered.
    int16_t curr_col_sade = 1;
    // The last number given as a row key.
    int32_t num_row_key = 0;
    // 2 after a "MAKE_SHOW" was answered, 1 in criteria, 0 when data arrive.
    int16_t show_request_state = 0;
    // The action held until the next block of records has arrived.
    QString last_request_kind;
    QString last_request_fld;
    QString last_request_row;

    // The position as the host counts it: the rows above the page, and the
    // current record's place in the page from 1.
    int pageOffset() const { return first_row - 1; }
    int positionInPage() const { return curr_rec + 1; }
    void setPage(int offset, int position) {
        first_row = offset + 1;
        curr_rec = position - 1;
    }

    // The current record's grid row.
    int currentRow() const { return first_row + curr_rec; }
    // Back to the first record of the first page.
    void prepare_to_first_row() {
        first_row = 1;
        curr_rec = 0;
    }
};

} // namespace veltra
