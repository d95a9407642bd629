#include "report_delivery.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "frm_print.h"
#include "reports_state.h"

#include "message_box/message_box.h"
#include "print/print_preview.h"

#include <QThread>

namespace veltra {
namespace {

SecondsWaiter& waiter() {
    static SecondsWaiter w;
    return w;
}

} // namespace

void ConvertSavePdfRequests(frm_print&) {}
void SendPdfEmails(frm_print&) {}

void SendErrorReportMail(bool, const QString&) {
    // No mail route is built yet: the user is told that nothing went out.
    MsgBox(GetMessage(QStringLiteral("err_mail_not_sent"), QStringLiteral("הדואר לא נשלח")),
           msgbox::Exclamation | msgbox::RightToLeft, QString());
}

bool distribution_pause_due(int distribution_option, int mailed_count, int pages_to_distribute) {
    if (distribution_option != 1 || mailed_count < 2 || pages_to_distribute <= 0)
        return false;
    return (mailed_count - 1) % pages_to_distribute == 0;
}

void WaitSeconds(double seconds) {
    if (waiter()) {
        waiter()(seconds);
        return;
    }
    if (seconds > 0)
        QThread::msleep(static_cast<unsigned long>(seconds * 1000));
}

void setSecondsWaiter(SecondsWaiter w) { waiter() = std::move(w); }

} // namespace veltra
