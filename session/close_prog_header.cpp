/*
 * Pads constant fields with blanks and joins them in order, the last one unpadded.
 */
#include "close_prog_header.h"

namespace veltra {

QString close_prog_sets_header() {
    return QStringLiteral("סטים").rightJustified(20) + QStringLiteral("gcg05").leftJustified(20) +
           QStringLiteral("1").leftJustified(8) + QStringLiteral("rahav");
}

} // namespace veltra
