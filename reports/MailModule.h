#pragma once
// The report's mail: one mail with its attachment through the station's SMTP
// server by the route the settings choose (the batch program, the mail
// component, or the command-line sender), the fixed subjects and bodies,
// the report handed to the desktop's mail client, and the client's error
// files mailed to the support mailbox.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace veltra {

namespace print {
class PrintPreview;
}

bool SendMailBySmtpRoute(const QString& server, const QString& sender, const QString& recipient, bool copy_to_sender,
                         const QString& subject, const QString& body, bool batch, bool sign,
                         const QString& attachment);
// Starts the batch program PdfSealPost with the mail's 22 arguments and does
// not wait for it; the passwords go on its standard input, one line each.
bool SendMailInBatch(const QString& server, const QString& sender, const QString& recipient, bool copy_to_sender,
                     const QString& subject, const QString& body, bool sign, const QString& attachment);
// The arguments of PdfSealPost and the lines of its standard input.
struct BatchMailCall {
    QStringList arguments;
    QStringList secrets;
};
BatchMailCall batchMailArguments(const QString& server, const QString& sender, const QString& recipient,
                                 bool copy_to_sender, const QString& subject, const QString& body, bool sign,
                                 const QString& attachment);
bool SendMailWithSmtpTovrelOcx(const QString& server, const QString& sender, const QString& recipient,
                               bool copy_to_sender, const QString& subject, const QString& body,
                               const QString& attachment);
bool SendMailWithSendMailExe(const QString& server, const QString& sender, const QString& recipient,
                             bool blind_copy_to_sender, const QString& subject, const QString& body,
                             const QString& attachment);
// The command-line sender is waited for this long before its log is read.
constexpr int kSendEmailBoundMs = 60000;
bool IsSendEmailLogOk(const QString& log_path);

QString GetMailSubject(uint8_t kind, const QString& address);
QString GetMailBody(uint8_t kind, const QString& address);

// The report as a PDF in the user's documents to the desktop's mail client.
bool SendReportPdfByMailClient(print::PrintPreview& vp);
bool SendMailByDefaultClient(QString& file);
QString GetDefaultMailClient();
bool GetOutlookApplication();
bool SendMailMo(const QString& file);
bool SendMailLotusNotes(const QString& file);
// The file to the desktop's mail composer (xdg-email --attach).
bool SendMailWithMapiApi(const QString& file);
QString GetMapiErrorText(int32_t code);

// Mails the client's error files to the support mailbox ([Support] Mailbox
// of installation.ini): the error document alone when error_file_only,
// otherwise the fault text file, the socket log and the error document.
void SendErrorReportMail(bool error_file_only, const QString& fault_file);

} // namespace veltra
