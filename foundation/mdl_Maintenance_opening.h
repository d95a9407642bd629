#pragma once
// Around the wait for the host: the one user action held until the host's
// CONTINUE, the opening of an entry (its windows built out of sight below
// the visible area and moved into view at CONTINUE), and the placing of
// windows by the host's REDRAW.

#include <QString>
#include <QVariant>

namespace veltra {

// Offers a user action to the held-action slot carried out at the host's
// CONTINUE. A held key press, find or window confirmation is kept against
// every later offer until a clearing offer (operation, object and data all
// empty) empties the slot.
void update_globals_for_continue(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                                 const QString& header, const QString& win);

// Stage 1 at the host's TEUR_KNISA (an entry starts), stage 2 at its
// CONTINUE; other stages do nothing. With OpeningWindowsMode "0" the
// entry's windows are built a screen height lower and moved up at stage 2,
// the tool bars hidden meanwhile.
void between_teur_knisa_and_continue(const QVariant& stage);
// Moves every input screen in its normal state up by the opening offset.
void refresh_kelet_top();
// The host's REDRAW: the registered window of that name placed at the
// geometry (left, top, width, height in columns of five; five blanks keep
// the current value), scaled to the screen. An unknown window is the fatal
// fault "win_name".
void redraw_form(const QVariant& win_name, const QVariant& geometry);
// Every child window in its normal state moved onto its own place, so the
// main window works out its scroll area again.
void refresh_mdiform_scroll();

} // namespace veltra
