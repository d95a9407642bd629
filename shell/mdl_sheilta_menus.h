#pragma once
// The query menus as the command state sets them for the active window.

namespace veltra {

// The query menu enabled; the designer items shown while the general
// dictionary file exists (left alone while the designer is open).
void enabled_sheilta();
// The query menu enabled, and the pop-up's query lists shown, or neither.
void sw_visible_sh_list(bool visible);

} // namespace veltra
