#pragma once
// The rule for the user names that may name a station settings file, shared
// by the client's reader and the settings program, so both refuse the same
// names.

#include <QString>

namespace veltra::profile {

// Whether a user name can name a station settings file: a name that would
// change a path or an INI section ("/", "\", "..", a control character or
// "]") can have no file.
bool is_station_user_name(const QString& user);

} // namespace veltra::profile
