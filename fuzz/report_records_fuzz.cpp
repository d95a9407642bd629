// The host's report records (LOOP, ROHAV, PRINT field lines with their
// in-band commands, NEW_PAGE, PAUSE_LOOP, LOOP_EOF) through the session's
// dispatch into the report stream.

#include "client_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    veltra::fuzz::playRecords(data, size);
    return 0;
}
