/*
 * Builds a fixed-column close header; the padding lengthens short text but never cuts it.
 */
#include "sets_header.h"

namespace veltra {

QString sets_header_close_prog() {
    return QStringLiteral("סטים").rightJustified(20) + QStringLiteral("gcg05").leftJustified(20) +
           QStringLiteral("1").leftJustified(8) + QStringLiteral("rahav");
}

} // namespace veltra
