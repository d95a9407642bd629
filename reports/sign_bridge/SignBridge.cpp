// SignBridge: signs one PDF file for the client. Its five arguments, in
// order: the external-programs exchange file, the user (the section there),
// the answer key, the PDF file, and the signing password, or "-" when the
// password comes as the first line of the standard input (as the client and
// PdfSealPost hand it, so that it never stands on a command line). The key
// and certificate are the PKCS#12 file named by key "SignCertificate" of the
// user's section, opened with the signing password. The answer, "0" when
// the file was signed or the number of what failed, is written under the
// answer key of the user's section; it is the exit code too.

#include "pdf_signature.h"

#include "folders/folders.h"
#include "process/handed_secret.h"
#include "profile/profile_file.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

using veltra::signbridge::SignOutcome;

constexpr int kArgumentCount = 5;
// The starter writes the password at once; a line that does not come is no
// password.
constexpr int kPasswordWaitMs = 10000;
// Paths in the exchange file may be long.
constexpr int kPathBuffer = 1024;

std::string nativeBytes(const QString& path) {
    return QFile::encodeName(veltra::folders::toNativePath(path.trimmed())).toStdString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() != kArgumentCount) {
        std::fprintf(stderr, "SignBridge: expects %d arguments\n", kArgumentCount);
        return int(SignOutcome::BadArguments);
    }
    const QString exchange = veltra::folders::toNativePath(a[0].trimmed());
    const QString section = a[1];
    const QString answerKey = a[2];
    const auto answer = [&](SignOutcome outcome) {
        veltra::profile::writeString(section, answerKey, QString::number(int(outcome)), exchange);
        return int(outcome);
    };

    QString password = a[4];
    if (password == QLatin1String("-")) {
        const std::optional<QString> handed = veltra::process::readHandedSecret(kPasswordWaitMs);
        if (!handed)
            return answer(SignOutcome::BadArguments);
        password = *handed;
    }
    const QString certificate =
        veltra::profile::readString(section, QStringLiteral("SignCertificate"), QString(), exchange, kPathBuffer);
    if (certificate.trimmed().isEmpty())
        return answer(SignOutcome::NoCertificateNamed);
    return answer(veltra::signbridge::signPdfFile(nativeBytes(a[3]), nativeBytes(certificate), password.toStdString()));
}
