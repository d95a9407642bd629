#include "office/desktop_opener.h"

#include "folders/folders.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace veltra::desktop {
namespace {

Opener& opener() {
    static Opener o;
    return o;
}

bool handOver(const QUrl& url) {
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

// The addresses the client hands to the desktop: web pages and mail.
// Anything else ("file:", custom handlers) could start a program. A mail
// address that names an attachment is refused too: some mail programs take
// it as a local file to send away.
bool isAllowedAddress(const QString& document) {
    const QUrl url(document);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto")) {
        static const QRegularExpression attach(QStringLiteral("[?&]\\s*attach(ment)?\\s*="),
                                               QRegularExpression::CaseInsensitiveOption);
        return !attach.match(QUrl::fromPercentEncoding(document.toUtf8())).hasMatch();
    }
    return isWebAddress(document);
}

} // namespace

int openDocument(const QString& document) {
    const QString name = document.trimmed();
    if (name.isEmpty())
        return kFileNotFound;
    if (isAddress(name)) {
        if (!isAllowedAddress(name))
            return kAccessDenied;
        return handOver(QUrl(name)) ? kOpened : kNoAssociation;
    }
    const QFileInfo file(folders::toNativePath(name));
    if (!file.exists())
        return file.absoluteDir().exists() ? kFileNotFound : kPathNotFound;
    // A document is opened, never run.
    if (isExecutable(name))
        return kAccessDenied;
    return handOver(QUrl::fromLocalFile(file.absoluteFilePath())) ? kOpened : kNoAssociation;
}

// A scheme of two or more letters: one letter and a colon is a Windows
// drive.
bool isAddress(const QString& document) {
    // Most texts have no colon at all: they are no address, without a match.
    if (!document.contains(QLatin1Char(':')))
        return false;
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(document.trimmed()).hasMatch();
}

bool isWebAddress(const QString& document) {
    const QString name = document.trimmed();
    if (!isAddress(name))
        return false;
    const QString scheme = QUrl(name).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isExecutable(const QString& document) {
    const QString name = document.trimmed();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return true;
    if (name.isEmpty() || isAddress(name))
        return false;
    const QFileInfo file(folders::toNativePath(name));
    return file.isFile() && file.isExecutable();
}

void setOpener(Opener o) { opener() = std::move(o); }

} // namespace veltra::desktop
