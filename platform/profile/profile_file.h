#pragma once
// Settings files with the Windows private-profile semantics the system relies
// on: "[section]" and "key=value" lines in code page 1255; section and key
// names compared without letter case, first match wins; blanks around a value
// and one pair of surrounding quotes dropped on reading; values cut to the
// reader's buffer; files and sections created on write, written in place
// keeping every other line of the file; a file that is there but cannot be
// read is never written. Every write holds the file's lock
// (file_lock.h) from its reading to its writing, and writes a new file
// beside the old one that then takes its place, so a reader never sees half
// a file and two writers never lose each other's keys.

#include "profile/file_lock.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace veltra::profile {

// The value of key in section, at most bufferSize - 1 characters (a Windows
// reader with a buffer of bufferSize characters); defaultValue, without its
// trailing blanks and cut the same way, when the file, the section or the key
// is missing.
QString readString(const QString& section, const QString& key, const QString& defaultValue,
                   const QString& path, int bufferSize = 255);

// A settings file read once for many keys: each answer is readString's for
// the file as it was read. Sections are found by name without reading the
// file again or walking it line by line for every key.
class ProfileSnapshot {
public:
    explicit ProfileSnapshot(const QString& path);
    QString readString(const QString& section, const QString& key, const QString& defaultValue,
                       int bufferSize = 255) const;

private:
    QStringList lines_;
    // The first line and the end of the first section of each name (in
    // lower case, trimmed).
    QHash<QString, std::pair<qsizetype, qsizetype>> sections_;
    bool loaded_ = false;
};

// True when the section holds the key (whatever its value).
bool hasKey(const QString& section, const QString& key, const QString& path);

// Writes key=value into section, creating the file and the section as needed.
// A line break inside the section, key or value is written as a blank, so an
// entry stays on its line. Returns false when the file cannot be written
// or its lock not taken.
bool writeString(const QString& section, const QString& key, const QString& value,
                 const QString& path);

// One key of a many-key write.
struct Entry {
    QString section;
    QString key;
    QString value;
};

enum class WriteOutcome {
    Written,
    // Another writer held the lock for all the wait: nothing was written.
    Locked,
    // The file could not be written: nothing was written.
    Failed,
    // The file is there but could not be read: writing it would drop every
    // line it holds, so nothing was written.
    Unreadable,
};

// Writes the entries in their order, as writeString would one after the
// other, in one pass under one lock: the file holds all of them or, when
// the pass fails, stays as it was.
WriteOutcome writeStrings(const std::vector<Entry>& entries, const QString& path,
                          int lockWaitMs = kDefaultLockWaitMs);

// Why a file that is there cannot be read (the system's words); empty when
// it is missing or reads.
QString readFault(const QString& path);

// Removes the key's line (the first match) from the section.
bool deleteKey(const QString& section, const QString& key, const QString& path);

// Removes the section's header and all its lines.
bool deleteSection(const QString& section, const QString& path);

// Section names in file order, as written in the file.
QStringList sectionNames(const QString& path);

// The section's key/value pairs in file order, values read as readString does.
std::vector<std::pair<QString, QString>> sectionEntries(const QString& section,
                                                        const QString& path);

} // namespace veltra::profile
