#pragma once
// The report's page records and its printers array.

#include <QVariant>

namespace veltra {

// The printers array becomes one entry: the station's report printer from
// page 1.
void reset_arr_doch_printers();

// --- Printing the preview document ------------------------------------------

// The report preview window's document, when it has a page: -1 (True) the
// whole document, else that page, on the preview's current printer.
void print_doch_mult_printers(const QVariant& w_num_page_2_print);

} // namespace veltra
