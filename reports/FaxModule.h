#pragma once
// Reports by fax: through WinFax when its controller window is open,
// otherwise through the station's fax spool ([CollectionPath] FaxFilePath):
// a folder that takes the PDF and a job file (number, server, document name,
// subject, one a line), or a program given those four and the file, whose
// exit code 0 means the fax was submitted.

#include <QString>

namespace veltra {

namespace print {
class PrintPreview;
}

// The fax button: the whole report as a PDF to WinFax or to the spool.
void SendReportPdfByFax(print::PrintPreview& vp);
// A file faxed by the station's fax route: WinFax when its controller runs,
// else the fax spool, which asks for the number; false when neither took it.
bool SendFileByFax(const QString& file);
bool WinFaxSendFile(const QString& file);
// One file to one number (asked for when empty); the server used (the
// argument, else the station's, else this computer's name) is written back.
bool SendMsFax(const QString& file, const QString& fax_number, QString& fax_server);

// A fax program is waited for this long, then ended and counted as failed.
constexpr int kFaxCommandBoundMs = 60000;

} // namespace veltra
