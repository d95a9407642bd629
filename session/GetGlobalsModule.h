#pragma once
// The station settings reader: the user's station settings file, read key by
// key into the session's values, with the two small helpers of its module.

#include "profile/station_user_name.h"

#include <QString>
#include <cstdint>

namespace veltra {

// The four size numbers of a window definition line.
struct window_dimensions {
    int32_t width = 0;
    int16_t def_cols11_15 = 0;
    int16_t height = 0;
    int16_t def_cols6_10 = 0;
};

// The rule for the names that can have a station settings file, shared with
// the settings program.
using profile::is_station_user_name;

// The station settings file of a user: the folder "veltra_ws" of the program
// folder, the name without its trailing blanks and "_details.ini". Empty for
// a name that can have no file.
QString station_settings_path(const QString& user);

// The settings folder of the program folder, where the station files and
// the installation's key lie.
QString station_settings_folder();

// Reads the user's station settings into the session's values; false, with
// nothing read or changed, when the user has no file. Faults of the reading
// (a value that does not convert) reach the caller.
bool ReadStationSettings(const QString& user);

// The folder with one trailing separator when something of that name exists,
// otherwise the fallback with one trailing separator; an empty text stays
// empty. A path in Windows form keeps its form and gets a backslash.
QString CheckDirectory(const QString& path, const QString& fallback);

// The four size numbers of a window definition: height from columns 1-5,
// columns 6-10, columns 11-15 (3780 when columns 34-53 name a program and the
// interface is left to right) and width from columns 16-20, each the leading
// number of its columns.
void GetWindowDimensions(window_dimensions& record, const QString& open_win_def);

} // namespace veltra
