#pragma once
// The open-entries file: the entry codes that the station's client
// processes are running, kept so that starting a running entry asks first.
// Kept only for the platform "0".

namespace veltra {

// Whether the entry curr_knisa may run. Listed already: the menu ("000")
// runs after its record is removed; any other entry asks message 23, and
// Yes removes one record of it. Not listed, or another platform: yes.
bool check_exist_enter();

// Removes one record of curr_knisa; the file goes when its count reaches 0.
void del_enter_from_file();

} // namespace veltra
