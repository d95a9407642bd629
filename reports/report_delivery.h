#pragma once
// The delivery steps of a host report that its stream and the session's
// loop end call: the text file of a text report, the PDF files and e-mails
// of a previewed report (PdfModule), and the mailing of a fault report
// (MailModule); the page numbers and the end of a report's commands come
// with it.

#include "mdl_arr_doch_commands.h"
#include "mdl_arr_doch_pages.h"
#include "mdl_text_file_doch.h"
#include "MailModule.h"
#include "PdfModule.h"
#include "WaitModule.h"

#include <QString>
#include <functional>

namespace veltra {

class frm_print;

// The e-mailed reports of a distribution wait before they are sent: with
// the distribution option 1, the second report and every pages-th one after
// it. A page count of 0 or less means no pause at all.
bool distribution_pause_due(int distribution_option, int mailed_count, int pages_to_distribute);

} // namespace veltra
