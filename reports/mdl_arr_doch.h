#pragma once
// The report's page records and its printers array.

namespace veltra {

// The printers array becomes one entry: the station's report printer from
// page 1.
void reset_arr_doch_printers();

} // namespace veltra
