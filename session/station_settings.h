#pragma once
// The station's settings as the station settings reader last read them from
// the user's station settings file, for the parts of the client that consult
// them.

namespace veltra {

struct StationSettings {
    // General: the keys typed by the client go the other way (SendKeyOption),
    // and a lone left arrow is typed at all (SendLeftKeyOption).
    bool sw_send_key_option = false;
    bool sw_send_left_key_option = false;

    void reset();
};

StationSettings& stationSettings();

} // namespace veltra
