#pragma once
// The lock of a file several processes read, change and write (a station
// settings file, the open-entries file): a lock file beside it, held by one
// process at a time for one reading, changing and writing. A lock left by a
// process that ended is taken over.

#include <QLockFile>
#include <QString>

namespace veltra::profile {

// How long a writer waits for another one to finish with the file.
constexpr int kDefaultLockWaitMs = 10000;

// The lock file of a file: beside it, its name followed by ".lock".
QString lockFilePath(const QString& path);

class FileLock {
public:
    // Waits at most waitMs (0: not at all) for the lock.
    explicit FileLock(const QString& path, int waitMs = kDefaultLockWaitMs);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool locked() const { return locked_; }
    // Not locked because another process holds the lock (rather than a lock
    // file that cannot be made).
    bool busy() const { return !locked_ && lock_.error() == QLockFile::LockFailedError; }

private:
    QLockFile lock_;
    bool locked_ = false;
};

} // namespace veltra::profile
