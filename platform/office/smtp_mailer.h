#pragma once
// One mail through an SMTP server, on libcurl: a sender with a display name,
// recipients (the blind ones only in the envelope), a Reply-To, a subject in
// any script, a plain or HTML body and file attachments. Port 465 is TLS
// from the first byte; on every other port TLS is required through STARTTLS
// when asked, so a password never crosses the wire in the clear. The
// server's certificate is always verified (against the system's authorities,
// or the file of authorities set below).

#include <QString>
#include <QStringList>

namespace veltra::office {

struct SmtpMail {
    QString server;
    int port = 25;
    bool tls = false;
    QString user;
    QString password;

    QString from;
    QString fromName;
    QStringList to;
    QStringList bcc;
    QString replyTo;
    QString subject;
    QString body;
    // A body starting "<html" goes as HTML.
    QStringList attachments;
};

struct SmtpResult {
    bool sent = false;
    // What went wrong, with the server's last reply when it gave one; never
    // a password.
    QString error;
};

SmtpResult sendSmtpMail(const SmtpMail& mail);

// The file of certificate authorities the server's certificate is checked
// against (VELTRA_SMTP_CA_FILE, else the system's); an empty text returns to
// the environment's setting.
void setSmtpCaFile(const QString& path);

// The header value of a text: ASCII as it is, anything else as an RFC 2047
// encoded word.
QByteArray encodedHeaderText(const QString& text);

} // namespace veltra::office
