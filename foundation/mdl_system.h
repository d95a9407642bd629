#pragma once
// The system module: the client's fault reporters and its four logs, the
// coded user messages of the message line, whether a form is loaded, the
// closing of the stop-process window and the end of the program.

#include <QString>
#include <QVariant>

class QWidget;

namespace veltra {

// --- Fault reporting and logs --------------------------------------------

// A fault the client finds by its own rules: the numbered message in a
// critical box, the error document, the host told; the program then ends.
void display_takala(const QVariant& code, const QVariant& detail = QVariant());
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

// --- Messages on the message line ------------------------------------------

// The coded user message on the main window's message line.
void display_hodaa(const QString& code, const QString& detail = QString());

// --- Forms and the end of the program ----------------------------------------

// True when a loaded form has exactly this name.
bool IsLoaded(const QString& form_name);
// The loaded form of that name, or nullptr.
QWidget* loadedForm(const QString& form_name);
// Unloads a form: closed, no longer counted as loaded, destroyed.
void unloadForm(QWidget* form);

// Stops the wait watchdog and unloads the stop-process window.
void closeFrmStopProccess();

void end_project();

// Connects the communication form's link to the host, when the form is
// loaded; a failed connection may try the next port once.
void tcpclient_Open(const QString& host, const QString& port, bool try_next_port);
void stop_and_end_project();

} // namespace veltra
