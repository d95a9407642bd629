#pragma once
// The report stream of the communication form: the host's report
// operations inside its print loop (the report's width, its field lines,
// new pages, pauses) that the session's dispatcher hands on, and what the
// end of the stream asks of it.

#include <QString>

namespace veltra {

// True when the record is one of the report stream's (ROHAV, PRINT,
// NEW_PAGE, PAUSE_LOOP) and was handled; false for any other record and when
// handling it failed, so that the active window is offered it.
bool nihul_dochot(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA);

// The report's start: the preview window's orientation and, for a report
// printed or mailed out of sight, its hiding.
void tipul_rohav_doch(int width);
// A new document for a new report (or, inside a special print, a new page of
// the open one); a width text that is not empty chooses the width band.
void start_doc(const QString& width);
void tipul_new_page();
// The first field line of a report in run mode puts the main window into
// run mode; every line resets the preview's drawing settings.
void tipul_enter_bizua_or_not();
// The preview's continue button, on while the stream is paused.
void enable_pause_loop(bool on);
// The user's continue of a paused report: the host is told to send the rest.
void continue_paused_report();
// The end of a paused stream: the pages kept are numbered and the tool bar
// laid out.
void report_build_whole_report();

} // namespace veltra
