/*
 * Sends one mail per call over libcurl. sendSmtpMail checks its input, sets up a fresh easy handle
 * for connection, login and envelope, builds headers and MIME parts, then runs the transfer in one
 * blocking call. While it runs, libcurl hands the protocol trace to keepServerReplies, which fills
 * a Transcript used only for the error text. The one setting kept between calls is the CA file
 * path, which is read anew at each send, so it must be set before the mail it is meant for.
 */
#include "office/smtp_mailer.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <vector>
#include <optional>

namespace veltra::office {
namespace {

std::optional<QString>& caFileSetting() {
    static std::optional<QString> path;
    return path;
}

QString caFile() {
    // Both a path never set and one set to empty text fall through to the environment variable.
    if (caFileSetting() && !caFileSetting()->isEmpty())
        return *caFileSetting();
    return qEnvironmentVariable("VELTRA_SMTP_CA_FILE");
}

void initCurlOnce() {
    // A local static runs its initializer once, even when several threads arrive together, so each
    // send can call this freely.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

// Line ends and other control characters also count as not ASCII, so such text gets encoded rather
// than copied into a header; tab is let through.
bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != QLatin1Char('\t')))
            return false;
    return true;
}

// A header's address with its display name.
QByteArray mailboxHeader(const QString& name, const QString& address) {
    const QByteArray addr = QByteArray("<") + address.trimmed().toUtf8() + '>';
    if (name.trimmed().isEmpty())
        return addr;
    if (isAscii(name)) {
        QString quoted = name.trimmed();
        // Backslashes are doubled first; the other order would double those just added before
        // quotes. A name a"b becomes "a\"b".
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return '"' + quoted.toUtf8() + "\" " + addr;
    }
    // The encoded name stands without quotes, since mail readers do not decode an encoded word
    // inside a quoted string.
    return encodedHeaderText(name.trimmed()) + ' ' + addr;
}

// Header values never carry a line end (a subject must not add headers).
QString oneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// Owns a libcurl string list. libcurl copies each line added, so temporaries may be passed, but it
// does not copy the list set as an option, so this object must outlive the transfer.
struct CurlList {
    curl_slist* list = nullptr;
    ~CurlList() { curl_slist_free_all(list); }
    void add(const QByteArray& line) { list = curl_slist_append(list, line.constData()); }
};

struct Transcript {
    // The server's last refusal (a 4xx or 5xx reply), else its last reply,
    // for the error text.
    QByteArray lastReply;
    QByteArray lastRefusal;
};

int keepServerReplies(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    // Only what the server sent: the client's lines hold the login.
    if (type == CURLINFO_HEADER_IN) {
        // The data has no terminating zero, hence the explicit size.
        QByteArray line(data, qsizetype(size));
        line = line.trimmed();
        auto* transcript = static_cast<Transcript*>(user);
        if (!line.isEmpty())
            transcript->lastReply = line;
        // Kept apart from lastReply because a session can go on after a refusal: a 550 for a
        // recipient may be followed by a 221 farewell, which would hide the reason.
        if (line.startsWith('4') || line.startsWith('5'))
            transcript->lastRefusal = line;
    }
    return 0;
}

} // namespace

void setSmtpCaFile(const QString& path) { caFileSetting() = path; }

QByteArray encodedHeaderText(const QString& text) {
    if (isAscii(text))
        return text.toUtf8();
    // Encoded words of whole characters, short enough for a header line.
    QByteArray out;
    QString chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += ' ';
        out += "=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString next = text.mid(i, 1);
        // A surrogate pair is taken as one unit, so a character outside the basic plane is never
        // split between two words.
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            next = text.mid(i++, 2);
        // 45 bytes of UTF-8 give 60 of base64, and with the 12 characters of framing a word is 72
        // long, within the 75 allowed. Readers drop the space between adjacent encoded words, so
        // the text joins up again.
        if ((chunk + next).toUtf8().size() > 45)
            flush();
        chunk += next;
    }
    flush();
    return out;
}

SmtpResult sendSmtpMail(const SmtpMail& mail) {
    initCurlOnce();
    SmtpResult result;
    if (mail.server.trimmed().isEmpty()) {
        result.error = QStringLiteral("No mail server given");
        return result;
    }
    QStringList recipients;
    // The envelope takes both lists, while the To header below is built from mail.to alone; that
    // is what keeps blind recipients unseen.
    for (const QString& r : mail.to + mail.bcc)
        if (!r.trimmed().isEmpty())
            recipients << r.trimmed();
    if (recipients.isEmpty()) {
        result.error = QStringLiteral("No recipient given");
        return result;
    }
    // Checked before any connection is made; a folder fails too.
    for (const QString& file : mail.attachments)
        if (!QFileInfo(file).isFile()) {
            result.error = QStringLiteral("The attachment ") + file + QStringLiteral(" was not found");
            return result;
        }

    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = QStringLiteral("The mail library could not start");
        return result;
    }
    CURL* c = curl.get();
    // On port 465 the tls flag has no effect.
    const bool implicitTls = mail.port == 465;
    const QByteArray url = (implicitTls ? QByteArray("smtps://") : QByteArray("smtp://")) +
                           mail.server.trimmed().toUtf8() + ':' + QByteArray::number(mail.port);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // CURLUSESSL_ALL makes the transfer fail if the server offers no STARTTLS; with
    // CURLUSESSL_NONE the session, login included, stays unencrypted.
    if (!implicitTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(mail.tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host in the URL.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = caFile().toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    const QByteArray user = mail.user.trimmed().toUtf8();
    const QByteArray password = mail.password.toUtf8();
    // Without a user name no login is set up, and the password is ignored.
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // Limits the whole transfer in seconds, attachments included.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 180L);
    // Keeps libcurl from using signals for timeouts, which matters in a program with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const QByteArray from = '<' + mail.from.trimmed().toUtf8() + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    CurlList rcpt;
    for (const QString& r : recipients)
        rcpt.add('<' + r.toUtf8() + '>');
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.list);

    CurlList headers;
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    // The C locale keeps day and month names English, as mail dates require. The offset is in
    // minutes: 330 gives 5 * 100 + 30, written +0530, and -210 gives -0330.
    headers.add("Date: " + QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() +
                (offset < 0 ? '-' : '+') + QByteArray::number(qAbs(offset) / 60 * 100 + qAbs(offset) % 60).rightJustified(4, '0'));
    headers.add("From: " + mailboxHeader(oneLine(mail.fromName), oneLine(mail.from)));
    QByteArray toLine;
    for (const QString& r : mail.to)
        if (!r.trimmed().isEmpty())
            toLine += (toLine.isEmpty() ? "" : ", ") + mailboxHeader(QString(), oneLine(r));
    if (!toLine.isEmpty())
        headers.add("To: " + toLine);
    if (!mail.replyTo.trimmed().isEmpty())
        headers.add("Reply-To: " + mailboxHeader(QString(), oneLine(mail.replyTo)));
    headers.add("Subject: " + encodedHeaderText(oneLine(mail.subject)));
    const QByteArray domain = mail.from.contains(QLatin1Char('@'))
                                  ? mail.from.trimmed().section(QLatin1Char('@'), -1).toUtf8()
                                  : QByteArray("localhost");
    headers.add("Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + domain +
                '>');
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.list);

    std::unique_ptr<curl_mime, void (*)(curl_mime*)> mime(curl_mime_init(c), curl_mime_free);
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray body = mail.body.toUtf8();
    curl_mime_data(text, body.constData(), size_t(body.size()));
    // Leading blanks are skipped, but a body that opens with a doctype goes as plain text.
    const bool html = mail.body.trimmed().startsWith(QLatin1String("<html"), Qt::CaseInsensitive);
    curl_mime_type(text, html ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    std::vector<QByteArray> files;
    files.reserve(size_t(mail.attachments.size()));
    for (const QString& file : mail.attachments) {
        files.push_back(QFile::encodeName(file));
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // The file is read during the transfer, and its base name becomes the attachment's name.
        curl_mime_filedata(part, files.back().constData());
        curl_mime_type(part, file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? "application/pdf"
                                                                                         : "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    Transcript transcript;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, keepServerReplies);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &transcript);
    // libcurl calls the debug function only in verbose mode.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) {
        result.sent = true;
        return result;
    }
    // The buffer can stay empty on failure, so the code's general text stands in.
    result.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
    const QByteArray& reply = transcript.lastRefusal.isEmpty() ? transcript.lastReply : transcript.lastRefusal;
    if (!reply.isEmpty())
        result.error += QStringLiteral(" (the server answered: ") + QString::fromUtf8(reply) + QLatin1Char(')');
    return result;
}

} // namespace veltra::office
