#pragma once
// Which host records are answered with "OK" at once (IfToSendOk). The host
// waits for that answer before it goes on, so the rule is the host's, not
// ours to vary.

#include "wire/host_record.h"

#include <QString>

namespace veltra::wire {

// The client's own table, and the socket control's, which also answers the
// end of a special print ("E_PRINT").
enum class AckTable { Client, SocketControl };

// True when the record must be acknowledged at once. loop_kind is the last
// loop-opening operation seen ("PRINT", "MENU", "SHOW", "DISP_LOOP",
// "SHEILTA"); the record may change it. sw_loop tells that the stream is
// inside a host loop. OP is compared exactly, trimmed.
bool IfToSendOk(const host_record& record, QString& loop_kind, bool sw_loop,
                AckTable table = AckTable::Client);

} // namespace veltra::wire
