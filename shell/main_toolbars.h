#pragma once
// The built-in buttons of the main window's toolbars: Toolbar_main with its
// 45 positions (keyed buttons, separators between their groups, and the
// drop-down items of four of them), and Toolbar_applications with its three
// desk tools.

namespace veltra {

class CommandToolbar;

void buildMainToolbar(CommandToolbar& toolbar);
void buildApplicationsToolbar(CommandToolbar& toolbar);

} // namespace veltra
