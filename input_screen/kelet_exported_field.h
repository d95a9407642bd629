#pragma once
// One visible field of the screen as the spreadsheet export writes it: its
// grid column and what each of its values goes through, decided once by the
// field's type.

#include "mdl_Maintenance_text_order.h"
#include "spreadsheet_value_rule.h"

#include <QString>

namespace veltra {

struct ExportedField {
    int col;
    bool display_order; // a Hebrew text, turned into display order
    bool masked;        // a password: its mask, as the grid shows it
    SpreadsheetValueRule rule;
};

// An export that stopped before its end (its screen went, or the program
// ends), told in the error document; the user is told by what stopped it.
void noteExportStopped(const QString& file_name);

// The text a Hebrew text field's value is exported as: in display order.
inline QString displayOrderExportText(const QString& cell) {
    return FixTeur_kelet(FixTeur_kelet(cell, true), false);
}

} // namespace veltra
