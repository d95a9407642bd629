#pragma once
// The records an input screen keeps beside its grid: the grid-bound values
// and the host's display code of each value (fields by rows), the values
// the host last filled the current row with, the current row as last saved
// (the reference of the unsaved-row test and of undo) and the cell texts
// taken when the row's dialogue started.

#include "grid/field_row_table.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace veltra {

// The width of the display code (the colours) ahead of a value in the
// host's "SHOW" (a field's value), "DISP_LOOP" and "DISP_COLOR" records.
constexpr int kDisplayCodeWidth = 18;

// One cell of the saved row: its grid text and its display code.
struct last_row_cell {
    QString value;
    QString data;
};

struct KeletRows {
    // Fields 0 to the field count by grid rows.
    grid::FieldRowTable arrbind;
    grid::FieldRowTable arr_records;
    // The row arrays have been made for the current definition.
    bool sw_arrays_created = false;
    // The grid's drawing waits while a stream of rows is handled: its views
    // learn of the rows a moment later, or when the screen does anything
    // else.
    bool drawing_held = false;
    // While it is held: the back colours by state that new rows take, made
    // for the first row and kept for the rest.
    QList<QColor> new_row_colours;
    QList<int> special_font_columns;
    bool special_font_columns_read = false;
    // The first grid row the block's values were written into (0: none
    // yet): those cells took their colours as they were written.
    int block_first_row = 0;

    // Element i - 1: field i's value as the host last filled the row.
    QStringList arr_natun;
    // The saved row, its position then, and whether one is saved.
    QList<last_row_cell> arr_last_row;
    int last_row_first_row = 0;
    int last_row_curr_rec = 0;
    bool sw_last_row_saved = false;
    // The row's cell texts when its "BEFORE_ROW" went out.
    QStringList arr_last_row_data;
    // The criteria grid's cell texts kept by the last WHERE build.
    grid::FieldRowTable arr_last_criteria;
    // The text of the current grid cell when it was entered (also the value
    // last written into it).
    QString cell_text_at_entry;

    // Empties the saved row.
    void arr_last_row_ipus();
    // Sizes the row values for a definition of that many fields: the saved
    // row emptied, arr_natun resized keeping its values, arr_last_row_data
    // emptied; each holds elements 0 to fields.
    void sizeFor(int fields);
};

} // namespace veltra
