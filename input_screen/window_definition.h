#pragma once
// The window-definition line of OPEN_WIN cut into its parts: the window
// table's record and the values the input screen keeps for itself. Fixed
// columns counted from 1; numbers are read by their leading number (blank
// or other text reads 0), except columns 21-24 when not blank and column 31,
// which must be numbers.

#include "window_registry_state.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace veltra {

// The extra details of columns 500 onward.
struct window_extra_details {
    QString Win4glFormat;
    QString WinKodFormat;
    int16_t WinLogicSize = 0;
};

// Columns 500-649 of the definition (150 characters): the format name
// (1-49), the operation-code format (50-98) and the logical size (100-148,
// 0 when not a number).
window_extra_details cut_extra_details(QStringView extra);

struct window_definition {
    window_details record;
    // The most data rows the window takes; 64000 when columns 21-24 are
    // blank. 0 or less is a fault of the host's definition.
    int32_t max_rows = 64000;
    // The title of columns 79-478 and whether columns 79 onward hold
    // anything at all; the caller decides its text order.
    QString title;
    bool titleGiven = false;
    window_extra_details extra;
};

// Cuts the line; the four sizes come from the session's window dimensions
// (the left position 3780 when a program name is given and the interface is
// left to right). A VbError of type mismatch for columns 21-24 or 31 that
// are no number; the caller then keeps an empty record.
window_definition cut_window_definition(const QString& line);

} // namespace veltra
