#include "folders/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltra::folders {
namespace {

QString& programOverride() {
    static QString s;
    return s;
}
QString& tempOverride() {
    static QString s;
    return s;
}

QString envPath(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

QString ensurePrivate(const QString& path) {
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), 0700);
    return withTrailingSeparator(QDir::cleanPath(path));
}

} // namespace

QString withTrailingSeparator(const QString& path) {
    if (path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString programFolder() {
    if (!programOverride().isEmpty())
        return withTrailingSeparator(programOverride());
    const QString env = envPath("VELTRA_PROGRAM_DIR");
    if (!env.isEmpty())
        return withTrailingSeparator(QDir::cleanPath(env));
    if (QCoreApplication::instance())
        return withTrailingSeparator(QCoreApplication::applicationDirPath());
    return withTrailingSeparator(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath());
}

QString privateTempFolder() {
    if (!tempOverride().isEmpty())
        return ensurePrivate(tempOverride());
    const QString env = envPath("VELTRA_TEMP_DIR");
    if (!env.isEmpty())
        return ensurePrivate(env);
    QString user = userName();
    if (user.isEmpty())
        user = QString::number(::getuid());
    return ensurePrivate(QDir::tempPath() + QStringLiteral("/veltra-") + user);
}

QString userName() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return envPath("USER");
}

QString specialFolder(int csidl) {
    const QString home = withTrailingSeparator(QDir::homePath());
    auto loc = [&](QStandardPaths::StandardLocation l) {
        const QString p = QStandardPaths::writableLocation(l);
        return p.isEmpty() ? home : withTrailingSeparator(p);
    };
    switch (csidl) {
    case 0:
    case 16:
        return loc(QStandardPaths::DesktopLocation);
    case 5:
        return loc(QStandardPaths::DocumentsLocation);
    case 26:
    case 28:
        return loc(QStandardPaths::GenericDataLocation);
    case 36:
    case 37:
    case 38:
        return programFolder();
    default:
        return home;
    }
}

QString toNativePath(const QString& windowsPath) {
    QString p = windowsPath;
    if (p.startsWith(QLatin1Char('/')))
        return p;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p[0].isLetter() && p[1] == QLatin1Char(':')) {
        QString rest = p.mid(2);
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        return privateTempFolder() + rest;
    }
    if (p.startsWith(QLatin1String("//")))
        return QLatin1Char('/') + p.mid(2);
    return p;
}

void setProgramFolder(const QString& path) { programOverride() = path; }
void setPrivateTempFolder(const QString& path) { tempOverride() = path; }

} // namespace veltra::folders
