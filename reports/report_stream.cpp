#include "report_stream.h"

namespace veltra {

// The report output takes none of the host's records here: the session
// offers every one of them to the active window.
bool nihul_dochot(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA) {
    Q_UNUSED(OP);
    Q_UNUSED(OBJ);
    Q_UNUSED(OBJ_NUM);
    Q_UNUSED(DATA);
    return false;
}

} // namespace veltra
