#pragma once
// What the client means to show, written on request, so that a check on
// the X server can hold it against what the server shows.
//
// When the environment names a folder in VELTRA_SCREEN_PROBE, the signal
// SIGUSR1 makes the client write into it, from its event loop, the active
// input screen's grid, the part of it in view, as the grid draws itself
// (grid.png), the screen's window frame as it draws itself (frame.png), and
// probe.txt: where that part, the whole grid, the frame and the work area
// are on the screen, the grid's current, top and bottom rows, its current
// column, frozen and hidden columns and where its captions and current
// row's cells are, the X window of every top-level window, the focus, the
// items of the menus and the tool bars' buttons that show (by command name
// and key, where they are), and the
// report preview's pages' texts and tool buttons when it shows. The grid's
// texts go to grid.tsv, and a query's totals window's to totals.tsv. Every
// top-level window that shows is drawn into look-N.png, with where it is
// and each text it shows, the room that text has and the room it needs.
// probe.txt is written last, in one rename, so a reader that sees it sees
// both.

namespace veltra {

// Arms the probe when VELTRA_SCREEN_PROBE is set; otherwise does nothing.
void installScreenProbe();

} // namespace veltra
