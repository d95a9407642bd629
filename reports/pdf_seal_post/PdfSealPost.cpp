// PdfSealPost: mails one report PDF on its own, after the client has gone
// on: signs it first when asked (through the signing program), sends it
// through the SMTP server, and prints it on the report's printer when the
// mail cannot go. Its 22 arguments, in order: the PDF; "true" to sign; the
// signing program, the exchange file, the user, the answer key and the
// signing password; a flag; the server, user and password; the port; "True"
// for TLS; the sender, a blank, the recipient, a blank; "True" for a blind
// copy to the sender; a flag; the subject, the body and the printer. A
// password's place holds "-" and the password comes on the standard input,
// one line each in argument order; no password is ever written anywhere.

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "office/smtp_mailer.h"
#include "print/print_job.h"
#include "process/process_wait.h"
#include "profile/profile_file.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr int kArgumentCount = 22;
constexpr int kSignerBoundMs = 120000;

QString nextSecretLine() {
    std::string line;
    if (!std::getline(std::cin, line))
        return QString();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return veltra::codepage::decode(QByteArray::fromStdString(line));
}

bool signPdf(const QStringList& a, const QString& pdf, const QString& password) {
    const QString exchange = veltra::folders::toNativePath(a[3]);
    // A stale answer of an earlier signing must not pass for this one.
    veltra::profile::deleteKey(a[4], a[5], exchange);
    const veltra::process::BoundedRun run =
        veltra::process::runToEndBlocking(veltra::folders::toNativePath(a[2]), {a[3], a[4], a[5], pdf, QStringLiteral("-")},
                                          veltra::codepage::encode(password) + '\n', kSignerBoundMs);
    if (!run.ended)
        return false;
    const QString answer = veltra::profile::readString(a[4], a[5], QString(), exchange);
    return answer.trimmed() == QLatin1String("0");
}

void tell(const QString& text) { std::fprintf(stderr, "PdfSealPost: %s\n", text.toLocal8Bit().constData()); }

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() != kArgumentCount) {
        tell(QStringLiteral("expects %1 arguments").arg(kArgumentCount));
        return 2;
    }
    const bool sign = a[1] == QLatin1String("true");
    const QString signPassword = sign && a[6] == QLatin1String("-") ? nextSecretLine() : QString();
    const QString mailPassword = a[10] == QLatin1String("-") ? nextSecretLine() : QString();
    const QString pdf = veltra::folders::toNativePath(a[0]);
    const QString printer = a[21].trimmed();

    bool done = true;
    if (sign && !signPdf(a, pdf, signPassword)) {
        tell(QStringLiteral("the PDF could not be signed: ") + pdf);
        done = false;
    }
    if (done) {
        veltra::office::SmtpMail mail;
        mail.server = a[8].trimmed();
        mail.user = a[9].trimmed();
        mail.password = mailPassword;
        mail.port = a[11].toInt() > 0 ? a[11].toInt() : 25;
        mail.tls = a[12].compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        mail.from = a[13].trimmed();
        mail.to = QStringList{a[15].trimmed()};
        if (a[17].compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            mail.bcc = QStringList{mail.from};
        mail.subject = a[19];
        mail.body = a[20];
        mail.attachments = QStringList{pdf};
        const veltra::office::SmtpResult result = veltra::office::sendSmtpMail(mail);
        if (result.sent)
            return 0;
        tell(QStringLiteral("the mail to ") + mail.to.first() + QStringLiteral(" was not sent: ") + result.error);
    }
    if (!veltra::print::printPdfFile(pdf, printer)) {
        tell(QStringLiteral("the PDF could not be printed on ") + printer);
        return 3;
    }
    return 1;
}
