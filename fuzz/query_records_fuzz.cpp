// The host's query records (SHEILTA: the catalogue's ACCEPT and DELETE, and
// a stored query's READ, READ_KLALI, READ_SADE, READ_WHERE, READ_MIYUN and
// READ_PARM) through the session's dispatch.

#include "client_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    veltra::fuzz::playRecords(data, size);
    return 0;
}
