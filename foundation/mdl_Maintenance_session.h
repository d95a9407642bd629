#pragma once
// The end of things in the maintenance module: leaving an entry for the
// menu tree, the reset of the session's values for the next entry, the end
// of the session, a fresh menu from the host, and the start of another
// client for another entry.
//
// Another client is started with an argument list, one value a switch, and
// never through a shell; the user's password reaches it once on its
// standard input, never on its command line.

#include "client_launch.h"

#include <QString>
#include <QVariant>

namespace veltra {

// Leaves the current entry and brings the user back to the menu tree; the
// program ends when there is none.
void nituk_tikshoret();
// The session's values back to those of a new entry.
void ipus_globals_parms();
// Empties the table of arrived data.
void ipus_arr_dataarrivel();
// Ends the session (the fault flag goes to sw_takala): on a closed link the
// program ends; on an open one the host is told CLOSE_MENU and ends it.
void end_process(bool fault);
// Closes the link and opens it again, so the login brings a fresh menu.
void start_edit_menu();

// Starts another client for an entry (a node key of the menu tree, an
// entry designation containing "g", or empty for the menu), the extra text
// added to its command line. An entry the menu cache does not know, or one
// that would change the command line, starts nothing and says so.
void open_process_by_shell(const QVariant& entry, const QString& extra);

// Puts another starter of clients in place (an empty one restores the
// real start): the program file started detached with the password
// written to its standard input once, in code page 1255 and ended by CR LF.
void setClientStarter(ClientStarter starter);
bool start_client(const ClientLaunch& launch);

} // namespace veltra
