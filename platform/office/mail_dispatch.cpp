/*
 * Gathers the positional arguments of one mail into an SmtpMail, hands it to sendSmtpMail, and
 * gives the outcome both as the return value and as text in ErrDesc.
 */
#include "office/mail_dispatch.h"

#include "folders/folders.h"
#include "object_factory/object_factory.h"
#include "office/smtp_mailer.h"

namespace veltra::office {

bool MailDispatchSendEmail::vb6SendEmail(const QString& sender, const QString& senderName, const QString& recipient,
                                         bool copyToSender, const QString& subject, const QString& body,
                                         const QString& attachments, const QString& server, const QString& user,
                                         const QString& password, bool ssl, bool, int port, const QString& replyTo) {
    SmtpMail mail;
    mail.server = server;
    // A port of zero or less stands for the standard SMTP port, 25.
    mail.port = port > 0 ? port : 25;
    mail.tls = ssl;
    mail.user = user;
    mail.password = password;
    mail.from = sender;
    mail.fromName = senderName;
    mail.to = QStringList{recipient};
    if (copyToSender)
        mail.bcc = QStringList{sender};
    mail.replyTo = replyTo;
    mail.subject = subject;
    mail.body = body;
    // Blank pieces are skipped: "a.pdf; ;b.pdf;" gives two attachments, an empty text none.
    for (const QString& path : attachments.split(QLatin1Char(';')))
        if (!path.trimmed().isEmpty())
            mail.attachments << folders::toNativePath(path.trimmed());
    const SmtpResult result = sendSmtpMail(mail);
    // The text is set on success too, so a caller must go by the return value, not by an empty
    // ErrDesc.
    errDesc_ = result.sent ? QStringLiteral("Email was sent successfully") : result.error;
    return result.sent;
}

void register_MailDispatchCom() {
    ObjectFactory::registerClass(QStringLiteral("MailDispatchCom.SendEmail"),
                                 [] { return new MailDispatchSendEmail; });
}

} // namespace veltra::office
