#include "folders/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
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

// A folder named explicitly (by a test or the environment) is used as given.
QString ensurePrivate(const QString& path) {
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), 0700);
    return withTrailingSeparator(path);
}

// The shared system temporary folder is writable by everyone: the per-user
// folder there is used only when it is a real folder (not a link) owned by
// this user, so no other account can read or plant the client's work files.
bool makeOwnPrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace

QString withTrailingSeparator(const QString& path) {
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    if (p.endsWith(QLatin1Char('/')))
        return p;
    return p + QLatin1Char('/');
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
    const QString shared = QDir::tempPath() + QStringLiteral("/veltra-") + user;
    if (makeOwnPrivateFolder(shared))
        return withTrailingSeparator(shared);
    // Someone else holds that name: fall back to a folder under the user's home.
    const QString own = QDir::homePath() + QStringLiteral("/.cache/veltra-tmp");
    QDir().mkpath(QDir::homePath() + QStringLiteral("/.cache"));
    if (makeOwnPrivateFolder(own))
        return withTrailingSeparator(own);
    // That one fails the same test too: a fresh private folder for the run,
    // made by the system under a name nobody could have planted.
    static QString fresh;
    if (fresh.isEmpty() || !makeOwnPrivateFolder(fresh)) {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/veltra-") + user +
                                               QStringLiteral("-XXXXXX"));
        if (::mkdtemp(pattern.data()) == nullptr)
            return QString();
        fresh = QFile::decodeName(pattern);
    }
    return withTrailingSeparator(fresh);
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
    const bool native = p.startsWith(QLatin1Char('/'));
    // A native folder the client has joined a Windows-style part to
    // ("/opt/veltra/help_files\h1.htm") gets its separators too.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (native)
        return p;
    const QChar drive = p.isEmpty() ? QChar() : p[0].toLower();
    if (p.size() >= 2 && drive >= QLatin1Char('a') && drive <= QLatin1Char('z') &&
        p[1] == QLatin1Char(':')) {
        // Relative to the drive's root, where ".." goes no higher than the
        // root itself, as on the drive.
        QStringList parts;
        for (const QString& part : p.mid(2).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part == QLatin1String(".."))
                {
                if (!parts.isEmpty())
                    parts.removeLast();
            }
            else if (part != QLatin1String("."))
                parts.append(part);
        }
        QString rest = parts.join(QLatin1Char('/'));
        if (!rest.isEmpty() && p.endsWith(QLatin1Char('/')))
            rest += QLatin1Char('/');
        return privateTempFolder() + rest;
    }
    if (p.startsWith(QLatin1String("//")))
        return QLatin1Char('/') + p.mid(2);
    return p;
}

void setProgramFolder(const QString& path) { programOverride() = path; }
void setPrivateTempFolder(const QString& path) { tempOverride() = path; }

} // namespace veltra::folders
