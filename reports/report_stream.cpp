#include "report_stream.h"

namespace veltra {

// The report output takes none of the host's records here: the session
// offers every one of them to the active window.
bool nihul_dochot(QString&, QString&, QString&, QString&) { return false; }

} // namespace veltra
