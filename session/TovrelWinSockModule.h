#pragma once
// The handing on of each host record once the framing has cut it: the
// message log, the watchdog and the counters, and the dispatch to the
// session's dispatcher, then to the active window, then to the fault window.

#include "wire/host_record.h"

#include <QtGlobal>

namespace veltra {

// The most records written to the error document after a shown fault.
constexpr int kFaultRecordsLogged = 2000;

// One complete record; bytesTotal is the arrival's byte count for its first
// record and 0 for the others.
void DataTreatement(qint64 bytesTotal, host_record& record);

} // namespace veltra
