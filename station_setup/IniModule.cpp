/*
 * Forwards to the profile layer. Both readers pass the same limit of 255, so a value is cut alike
 * whether it comes from the file or from a snapshot.
 */
#include "IniModule.h"

namespace veltra::station {

QString read_ini(const QString& section, const QString& key, const QString& default_value, const QString& file) {
    return profile::readString(section, key, default_value, file, 255);
}

QString read_ini(const QString& section, const QString& key, const QString& default_value,
                 const profile::ProfileSnapshot& file) {
    return file.readString(section, key, default_value, 255);
}

bool write_ini(const QString& section, const QString& key, const QString& value, const QString& file) {
    return profile::writeString(section, key, value, file);
}

// Returns the layer's own outcome instead of a bool, and passes the lock wait through unchanged.
profile::WriteOutcome write_ini_keys(const std::vector<profile::Entry>& entries, const QString& file,
                                     int lock_wait_ms) {
    return profile::writeStrings(entries, file, lock_wait_ms);
}

} // namespace veltra::station
