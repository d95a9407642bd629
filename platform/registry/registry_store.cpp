/*
 * Answers registry-style reads from a settings file. openKey turns a root and a subkey into a
 * section name, looks for it in the file and keeps the name under a new handle. queryValue finds
 * the name by its handle and goes to the file again on each call, so an open key holds a name and
 * no contents. The handles and the path override sit in one Store shared by all callers.
 */
#include "registry/registry_store.h"

#include "profile/profile_file.h"

#include <QHash>
#include <QStandardPaths>

namespace veltra::registry {
namespace {

// Read through a buffer larger than any value a reader keeps, so that a
// reader can tell a value too long for its own buffer.
constexpr int kReadBuffer = 4096;

struct Store {
    QString path;
    QHash<uint32_t, QString> open;
    // Starts at 1 because openKey answers 0 for failure.
    uint32_t next = 1;
};

Store& store() {
    static Store s;
    return s;
}

QString rootName(uint32_t root) {
    switch (root) {
    case kClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case kCurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case kLocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case kUsers:
        return QStringLiteral("HKEY_USERS");
    default:
        return QString();
    }
}

// The key's path as its section names it: separators as backslashes, none
// doubled, none at either end.
QString keyPath(const QString& root, const QString& subKey) {
    QString path = subKey;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Skipping empty parts removes doubled and outer separators: "/Software//Clients/" becomes
    // "Software\Clients" below the root, and an empty subkey names the root itself.
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? root : root + QLatin1Char('\\') + parts.join(QLatin1Char('\\'));
}

bool keyExists(const QString& key) {
    // The closing backslash keeps a sibling from counting: a section "Clients\Mail" proves the key
    // "Clients", a section "ClientsOld" does not.
    const QString below = key + QLatin1Char('\\');
    for (const QString& section : profile::sectionNames(storePath())) {
        if (section.compare(key, Qt::CaseInsensitive) == 0 || section.startsWith(below, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QString storePath() {
    if (!store().path.isEmpty())
        return store().path;
    const QByteArray env = qgetenv("VELTRA_REGISTRY_FILE");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/VeltraPlus/registry.ini");
}

void setStorePath(const QString& path) { store().path = path; }

uint32_t openKey(uint32_t root, const QString& subKey) {
    const QString name = rootName(root);
    if (name.isEmpty())
        return 0;
    const QString key = keyPath(name, subKey);
    if (!keyExists(key))
        return 0;
    Store& s = store();
    const uint32_t handle = s.next++;
    s.open.insert(handle, key);
    return handle;
}

std::optional<QString> queryValue(uint32_t key, const QString& valueName) {
    const auto it = store().open.constFind(key);
    if (it == store().open.constEnd())
        return std::nullopt;
    const QString name = valueName.isEmpty() ? QStringLiteral("@") : valueName;
    const QString path = storePath();
    // Asked first because readString gives its default for a missing value, which would look the
    // same as a value that is there but empty.
    if (!profile::hasKey(*it, name, path))
        return std::nullopt;
    return profile::readString(*it, name, QString(), path, kReadBuffer);
}

void closeKey(uint32_t key) { store().open.remove(key); }

int openKeyCount() { return int(store().open.size()); }

} // namespace veltra::registry
