#pragma once
// The maintenance module: the fault window's preparation, the main window's
// message line, the end of the session and the start of another client.

#include <QString>
#include <cstdint>
#include <QVariant>
#include <functional>

namespace veltra {

// Collects a fault text in the fault window and offers the window through
// the main window; before the main window shows, the text goes to a box and
// the program ends. A kind other than "vb_err" marks a host or link fault.
void design_frm_buffer_for_takala(const QVariant& text, QString& kind);

// The message line: shows a text, or clears it (unconditionally).
void tipul_hodaa(const QString& source_letter, const QString& text, const QVariant& order_letter);
void force_del_hodaa();

// Ends the session (the fault flag goes to sw_takala).
void end_process(bool fault);

// Starts another client for an entry (empty for the menu).
void open_process_by_shell(const QVariant& entry, const QString& extra);

// What starts another client process: the entry and the extra text of the
// command line. Without one, no client is started.
using ClientStarter = std::function<void(const QString& entry, const QString& extra)>;
void setClientStarter(ClientStarter starter);

// The main window's title for the menu (mode 0: "mdi_caption_0" with the
// user) or for a running entry (mode 1); other modes do nothing.
void set_mdi_caption(int16_t w_mode, const QString& w_code, const QString& w_name);

// The main window's background colour: mode 0 blue-grey, mode 1 pale.
void set_vorirev_backcolor(const QVariant& w_mode);

// Deletes the client's fixed work files in the temporary folder.
void del_files();

} // namespace veltra
