#pragma once
// A column the user locked from the caption's pop-up menu: its field takes
// no typing, and the focus passes over it (the field goes to the host as it
// stands), though the field's definition would allow entry.

#include "field_table.h"
#include "kelet_letters.h"

namespace veltra {

// Field index f is 0-based, as in the field table.
inline bool column_locked_by_user(const FieldTable& fields, int f) {
    return fields.contains(f) && fields[f].sw_locked_col == kelet_letters::kYes;
}

} // namespace veltra
