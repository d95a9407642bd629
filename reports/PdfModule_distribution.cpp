// The distribution of a report to the recipients its lines named: a PDF of
// each recipient's pages, mailed or faxed, and the pages printed for every
// recipient that cannot be served.

#include "PdfModule.h"

#include "CaptionModule.h"
#include "MailModule.h"
#include "WaitModule.h"
#include "delivery_messages.h"
#include "foundation_state.h"
#include "frm_print.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_doch.h"
#include "mdl_system.h"
#include "report_delivery.h"
#include "reports_state.h"
#include "session_state.h"
#include "station_settings.h"

#include "vb/vb_values.h"

namespace veltra {
namespace {

// One blank value is enough, since a mail needs both the server and the sender; values made only
// of spaces count as blank.
bool mailSettingsMissing() {
    const StationSettings& s = stationSettings();
    return vb::Trim(s.g_gateway).isEmpty() || vb::Trim(s.g_my_mail).isEmpty();
}

// Mails one recipient's file. A blank address, missing settings or a refused send each show a
// message and print the same page range instead. The address is taken by value because a subject
// in front of it may be cut off below.
void mailRecipient(QString address, const QString& file_name, int32_t from_page, int32_t to_page, bool batch,
                   bool sign) {
    const StationSettings& s = stationSettings();
    if (vb::Trim(address).isEmpty()) {
        delivery_message("80", QStringLiteral("לא הוגדר Email , הדואר יישלח למדפסת"));
        printReportMultiPrinters(from_page, to_page, QStringLiteral("emailErr"));
        return;
    }
    if (mailSettingsMissing()) {
        delivery_message("69", QStringLiteral("לא הוגדרו פרמטרים ל Email בהגדרת תחנת עבודה, הדואר יישלח למדפסת"));
        printReportMultiPrinters(from_page, to_page, QStringLiteral("emailErr"));
        return;
    }
    QString subject = GetMailSubject(1, address);
    const QString body = GetMailBody(4, address);
    // An address may carry its own subject before "##". "March list##recipient" has the mark at
    // 10, so the subject becomes "March list" and the address starts at 12. The body keeps the
    // text made above.
    const qsizetype mark = address.indexOf(QLatin1String("##"));
    if (mark >= 0) {
        subject = address.left(mark);
        address = address.mid(mark + 2);
    }
    // Option 1 asks for a copy to the sender within this mail. Options 2 and 3 are handled further
    // down, and only after this send has succeeded.
    if (!SendMailBySmtpRoute(s.g_gateway, s.g_my_mail, address, s.g_sending_email_options == 1, subject, body, batch,
                             sign, file_name)) {
        delivery_message("79", QStringLiteral("תקלה בשליחת ה EMAIL, הדואר יישלח למדפסת"));
        printReportMultiPrinters(from_page, to_page, QStringLiteral("emailErr"));
        return;
    }
    // Option 2 sends the station's own mailbox a separate notice without attachment. Its result is
    // not used, because the recipient's mail has already gone and nothing needs printing.
    if (s.g_sending_email_options == 2)
        SendMailBySmtpRoute(s.g_gateway, s.g_my_mail, s.g_my_mail, false, GetMailSubject(2, address),
                            GetMailBody(3, address), false, false, QString());
    if (s.g_sending_email_options == 3) {
        // Option 3 gathers the recipients in the shared state over the whole run, and
        // SendPdfEmails mails the text at the end. The heading is written once, so recipients A
        // and B give one "Sent from" line and two "Sent to" lines.
        QString& collected = reportsState().g_collected_mail_text;
        if (collected.isEmpty())
            collected = QStringLiteral("Sent from knisa-") + sessionState().curr_knisa + QStringLiteral("\r\nSent to ") +
                        vb::Trim(address);
        else
            collected += QStringLiteral("\r\nSent to ") + vb::Trim(address);
    }
}

} // namespace

// Routes one recipient by send_kind: 1 is mail, 2 is fax, and other values print the pages. A
// VbError is reported here and goes no further, so SendPdfEmails moves on to the next recipient.
void send_pdf_email_or_fax(uint8_t send_kind, const QString& address, const QString& file_name, int32_t from_page,
                           int32_t to_page, bool batch, bool sign) {
    try {
        closeFrmStopProccess();
        switch (send_kind) {
        case 1:
            mailRecipient(address, file_name, from_page, to_page, batch, sign);
            break;
        case 2:
            if (!vb::Trim(address).isEmpty()) {
                // Starts as false so that the pages are printed when no preview window is loaded
                // to send the fax.
                bool sent = false;
                if (frm_print* window = frm_print::loaded())
                    window->send_doch_by_fax(address, file_name, sent);
                if (!sent) {
                    delivery_line(QStringLiteral("Error sending fax to ") + address +
                                     QStringLiteral(", The fax will be printed "));
                    printReportMultiPrinters(from_page, to_page, QStringLiteral("faxErr"));
                }
            }
            break;
        default:
            printReportMultiPrinters(from_page, to_page, QStringLiteral("emailErr"));
            break;
        }
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(), QStringLiteral("send_pdf_email_or_fax--PdfModule"), false);
    }
}

bool SendPdfEmails(frm_print& preview) {
    // Marks the step reached, from 1 to 5, so that the error report in the handler can name it.
    int line = 0;
    try {
        ReportsState& r = reportsState();
        const StationSettings& s = stationSettings();
        // Entries are numbered from 1, like the save requests, and the array's size limits a count
        // that is too large.
        for (int i = 1; i <= r.g_num_email_pdf && i < r.arr_email_pdf.size(); ++i) {
            line = 1;
            if (distribution_pause_due(s.g_distribution_option, i, s.g_number_of_pages_to_distribute)) {
                delivery_line(QStringLiteral("Waiting ") + QString::number(s.g_distribute_standby_time) +
                                 QStringLiteral(" Seconds By User Definition"));
                WaitSeconds(s.g_distribute_standby_time, false);
                delivery_line(QString());
            }
            line = 2;
            // This must stay a reference: ConvertToPdf replaces the file name with the path really
            // written, and the send below attaches that one.
            email_pdf_rec& entry = r.arr_email_pdf[i];
            if (ConvertToPdf(*preview.vp, entry.file_name, false, entry.sw_sign, s.sw_send_mail_in_batch,
                             entry.from_page, entry.to_page)) {
                line = 3;
                send_pdf_email_or_fax(entry.send_kind, entry.address, entry.file_name, entry.from_page, entry.to_page,
                                      s.sw_send_mail_in_batch, entry.sw_sign);
            } else {
                // A PDF that was not made or not signed sends the pages to the printer, whatever
                // the entry's send kind, and the loop goes on.
                line = 4;
                delivery_message("40", QStringLiteral("נכשלה פעולת יצירת קובץ PDF !!!"));
                printReportMultiPrinters(entry.from_page, entry.to_page, QStringLiteral("pdfErr"));
            }
        }
        line = 5;
        if (!r.g_collected_mail_text.isEmpty() && s.g_sending_email_options == 3) {
            if (!mailSettingsMissing())
                SendMailBySmtpRoute(s.g_gateway, s.g_my_mail, s.g_my_mail, false, GetMailSubject(3, QString()),
                                    r.g_collected_mail_text, false, false, QString());
            // Cleared even when the settings were missing or the summary was not sent, so the next
            // run does not list these recipients again.
            r.g_collected_mail_text.clear();
        }
        delivery_line(QString());
        return true;
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(),
                     QStringLiteral("SendPdfEmails--PdfModule at line ") + QString::number(line), false);
        return false;
    }
}

} // namespace veltra
