#pragma once
// The open-entries file veltra_enter.Z2U: the entry codes that the station's
// client processes are running, kept so that starting a running entry asks
// first. Records of 5 characters in code page 1255: record 1 the count,
// then one entry code each ("000" the menu). Kept only for the platform
// "0". Several client processes share the file: each reading, changing and
// writing of it holds the lock file beside it.

namespace veltra {

// Whether the entry curr_knisa may run. Listed already: the menu ("000")
// runs after its record is removed; any other entry asks message 23, and
// Yes removes one record of it. Not listed, or another platform: yes.
bool check_exist_enter();

// Registers curr_knisa (blank: the menu) as running: the count grows by one
// and the code goes after the last record.
void add_enter_to_file();

// Removes one record of curr_knisa; the file goes when its count reaches 0.
void del_enter_from_file();

} // namespace veltra
