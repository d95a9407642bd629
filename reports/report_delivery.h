#pragma once
// The delivery steps of a host report that its stream and the session's
// loop end call: the text file of a text report, the PDF files and e-mails
// of a previewed report, and the mailing of a fault report (the page
// numbers and the end of a report's commands come with it). What the report
// subsystem has not built yet does the least: nothing is produced, and a
// mailing tells the user that no mail was sent.

#include "mdl_arr_doch_commands.h"
#include "mdl_arr_doch_pages.h"
#include "mdl_text_file_doch.h"

#include <QString>
#include <functional>

namespace veltra {

class frm_print;

void ConvertSavePdfRequests(frm_print& preview);
void SendPdfEmails(frm_print& preview);

// Mails a fault report to the support mailbox: with from_menu the client's
// error document, otherwise the given file, the raw socket log and the
// error document, each when it exists.
void SendErrorReportMail(bool from_menu, const QString& path);

// The e-mailed reports of a distribution wait before they are sent: with
// the distribution option 1, the second report and every pages-th one after
// it. A page count of 0 or less means no pause at all.
bool distribution_pause_due(int distribution_option, int mailed_count, int pages_to_distribute);

// Waits the seconds without handling window events; replaceable so that a
// run is not held up where the wait is only observed.
using SecondsWaiter = std::function<void(double seconds)>;
void WaitSeconds(double seconds);
void setSecondsWaiter(SecondsWaiter waiter);

} // namespace veltra
