#pragma once
// The mail component "MailDispatchCom.SendEmail": one mail with its
// attachments through an SMTP server (the office layer's mailer), the text
// of the last failure in ErrDesc.

#include <QObject>
#include <QString>

namespace veltra::office {

class MailDispatchSendEmail : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ErrDesc READ ErrDesc)
public:
    using QObject::QObject;

    // Sender and its display name; the recipient, and a blind copy to the
    // sender when asked; subject and body (HTML when it starts "<html");
    // attachment paths separated by ";"; server, user, password, TLS (port
    // 465 TLS from the start, else STARTTLS); the port; a Reply-To address.
    // The unnamed flag is accepted and has no use here.
    Q_INVOKABLE bool vb6SendEmail(const QString& sender, const QString& senderName, const QString& recipient,
                                  bool copyToSender, const QString& subject, const QString& body,
                                  const QString& attachments, const QString& server, const QString& user,
                                  const QString& password, bool ssl, bool flag, int port, const QString& replyTo);

    QString ErrDesc() const { return errDesc_; }

private:
    QString errDesc_;
};

void register_MailDispatchCom();

} // namespace veltra::office
