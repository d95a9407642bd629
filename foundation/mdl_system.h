#pragma once
// The system module: the client's fault reporters and its four logs, the
// coded user messages of the message line and the host's questions, whether
// a form is loaded, the showing of forms beside the stop-process window, the
// busy window and the end of the program. The criteria check and the small
// services (export names, document values, base-folder paths, the unlikely
// year), the optional components and the formula parser have headers of
// their own, included here.

#include "mdl_system_components.h"
#include "mdl_system_criteria.h"
#include "mdl_system_services.h"

#include <QString>
#include <QVariant>
#include <Qt>
#include <cstdint>

class QWidget;

namespace veltra {

// --- Fault reporting and logs --------------------------------------------

// A fault the client finds by its own rules: the numbered message in a
// critical box, the error document, the host told; the program then ends.
void display_takala(const QVariant& code, const QVariant& detail = QVariant());
// The same fault in its box and the error document where the session and
// the user's work go on (a fault of the station, not of the program): the
// host is not told and nothing ends.
void display_takala_and_go_on(const QVariant& code, const QVariant& detail = QVariant());
// The one handler of every trapped run-time error of the client.
void tipul_vb_err(const QVariant& err_number, const QVariant& err_description, const QVariant& proc_text,
                  bool fatal);

// Error document err_veltra_Z2U.z2u: user, date, time, entry, number, text.
// A number is written bare, a text quoted; every error is ignored.
void write_err_doc_line(const QVariant& err_number, const QVariant& err_text);
void write_to_err_doc(const QVariant& err_number, const QVariant& err_text);
// Fast-find log VeltraFastFindLog.txt.
void write_to_fast_find_log(const QString& format, const QString& field, const QString& sql1,
                            const QString& sql2, const QString& err);
// Socket log aaaa.z2u (switch /F): with end_record the field "|" + text ends
// the record, otherwise the field is followed by the field separator.
void write_to_socket_log(const QString& text, bool end_record);
// Message log VeltraTik.txt (switch /Z).
void write_to_msg_log(const QString& text, bool end_record);

// --- Messages to the user ---------------------------------------------------

// The coded user message on the main window's message line.
void display_hodaa(const QString& code, const QString& detail = QString());
// The host's MSG question: the text (in the host message layout when
// long_form is "כ") in the program's message box with the host's style; the
// answer goes back to the host.
void tipul_msg(const QString& long_form, const QString& style, const QString& text);
// A box's answer to the host: its answer word, forced, or for Cancel on a
// question with a details key ("SH" and the key) the details query.
void send_msg_answer(int16_t answer, const QString& from, const QVariant& extra);
// The host message window goes when the host's next record arrives; the
// keys typed meanwhile go where the user was.
void frm_msg_unload();
// The end of a report shown in the preview: the text the host asked for,
// else a cleared line (nothing is printed yet).
void hodaa_sof_bizua();
// The end-of-printing notice, once pages of the preview's report are printed.
void hodaa_print_ended(int pages);
// Opens a document or address with its program; false when there is none
// to open or it is not found.
bool open_doc_file(const QString& path, const QString& kind);
// The beep of a message kind ("HODAA", "LOCKED", any other).
void sound(const QString& kind);

// --- Forms and the end of the program ----------------------------------------

// True when a loaded form has exactly this name.
bool IsLoaded(const QString& form_name);
// The loaded form of that name, or nullptr.
QWidget* loadedForm(const QString& form_name);
// Unloads a form: closed, no longer counted as loaded, destroyed.
void unloadForm(QWidget* form);
// Unloads every loaded form but the main window, the input screens' window
// records freed, from the last form loaded to the first: what the end of
// the program does.
void unloadEveryForm();

// Stops the wait watchdog and unloads the stop-process window.
void closeFrmStopProccess();
// Loads and shows a form (modal or not; owned by w_owner unless it is the
// form itself; enabled as w_enabled when given) so that the stop-process
// window stays above the forms shown modelessly and goes for a modal one.
// A form is loaded when it is made: callers pass it made.
void show_frm_keep_stop_process(QWidget* w_form, bool w_load, bool w_show, QWidget* w_owner, bool w_modal,
                                const QVariant& w_enabled = QVariant());
// Shows a form modally (a dialog through its own loop) and returns once it
// is hidden or gone.
void show_form_modal(QWidget* form);
// The busy window over the main window while the client waits for the host.
void show_frm_animation();

// The main window watches the application's activation: leaving it stops
// type-ahead recording; coming back to an input screen while the client
// waits for nothing tells the host ACTIVATE. Hook installs the watch (while
// the input locking mode is 1), Unhook removes it unless type-ahead is on.
void Hook();
void Unhook();
bool isHooked();
// One change of the application's activation.
void WindowProc(Qt::ApplicationState state);

// Ends the program; when the session of an entry has ended
// (sw_nituk_tikshoret), a fresh client is started for the menu first, once.
void end_project();

// Connects the communication form's link to the host, when the form is
// loaded; a failed connection may try the next port once.
void tcpclient_Open(const QString& host, const QString& port, bool try_next_port);
// Removes the current entry from the open-entries file and ends.
void stop_and_end_project();

} // namespace veltra
