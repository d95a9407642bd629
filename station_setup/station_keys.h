#pragma once
// Every key the settings program writes to a station settings file, in the
// order it writes them, with the value a window that was never loaded holds
// and the value a file without the key gives. The window holds its values by
// these keys (StationValues), and saving writes them in this order.

#include <QHash>
#include <QString>

#include <vector>

namespace veltra::station {

struct StationKey {
    QString section;
    QString key;
    // What the window shows and writes when started for a name without a file.
    QString no_file;
    // The reading default of a file without the key.
    QString missing;
};

// In writing order. The rows of Shortcut1 to Shortcut6 are included.
const std::vector<StationKey>& station_keys();

// The entry of a key; nullptr for a key the program does not know.
const StationKey* find_station_key(const QString& section, const QString& key);

// The window's values by "Section/Key".
using StationValues = QHash<QString, QString>;
QString value_id(const QString& section, const QString& key);

// The section of shortcut row n (0 to 5).
QString shortcut_section(int row);

// The fast-find address a host gives when the file holds none.
QString default_ws_url(const QString& host);

// The settings file of a name in a settings folder.
QString settings_file_path(const QString& settings_folder, const QString& name);

// The name part of a settings file's path: between its last separator and
// the first "_details"; the file name when it has no "_details".
QString name_of_settings_file(const QString& path);

} // namespace veltra::station
