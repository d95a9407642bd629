#pragma once
// The settings program's reading and writing of INI keys, over the
// profile layer.

#include "profile/profile_file.h"

#include <QString>

namespace veltra::station {

// One key, at most 254 characters (a buffer of 255); the default when the
// key is missing.
QString read_ini(const QString& section, const QString& key, const QString& default_value, const QString& file);
// The same, from a file read once for all its keys.
QString read_ini(const QString& section, const QString& key, const QString& default_value,
                 const profile::ProfileSnapshot& file);

// One key, under the file's lock.
bool write_ini(const QString& section, const QString& key, const QString& value, const QString& file);

// Every entry in its order, in one pass under the file's lock.
profile::WriteOutcome write_ini_keys(const std::vector<profile::Entry>& entries, const QString& file,
                                     int lock_wait_ms);

} // namespace veltra::station
