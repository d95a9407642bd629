/*
 * Keeps one process-wide settings object, which reset returns to its declared defaults.
 */
#include "station_settings.h"

namespace veltra {

void StationSettings::reset() { *this = StationSettings(); }

StationSettings& stationSettings() {
    static StationSettings settings;
    return settings;
}

} // namespace veltra
