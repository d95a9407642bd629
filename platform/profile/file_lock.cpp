#include "profile/file_lock.h"

#include <QDir>
#include <QFileInfo>

namespace veltra::profile {

QString lockFilePath(const QString& path) { return path + QStringLiteral(".lock"); }

FileLock::FileLock(const QString& path, int waitMs) : lock_(lockFilePath(path)) {
    // The folder is made here so that the first writer of a new file can
    // lock it too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    locked_ = lock_.tryLock(waitMs < 0 ? 0 : waitMs);
}

} // namespace veltra::profile
