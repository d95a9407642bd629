#pragma once
// The rules criteria entry and the WHERE builder share: the host's SQL
// dialect, the criteria no literal of that dialect can carry, and the field
// types whose criteria are checked as numbers and dates.

#include "station_settings.h"
#include "vb/vb_values.h"

#include <QString>

namespace veltra::kelet_criteria {

// The station's Platform setting: 0 the MATCHES dialect, 1 the LIKE one.
inline int dialect() { return int(vb::Val(stationSettings().g_platform)); }

// The MATCHES dialect quotes a text holding a single quote in double quotes;
// a text holding both quote characters has no literal there.
inline bool refusedQuotes(const QString& value, int dialect) {
    return dialect == 0 && value.contains(QLatin1Char('\'')) && value.contains(QLatin1Char('"'));
}

// Numbers (1, 5, 261) and dates (7, 263) are checked as criteria.
inline bool checkedType(const QString& type) {
    for (const char* t : {"1", "5", "7", "261", "263"})
        if (type == QLatin1String(t))
            return true;
    return false;
}

// Dates (7, 263) come back from the check in their field's format.
inline bool dateType(const QString& type) { return type == QLatin1String("7") || type == QLatin1String("263"); }

// "=" followed by one of these opens no criterion.
inline bool illegalAfterEquals(QChar c) {
    return c == QLatin1Char('!') || c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('<');
}

} // namespace veltra::kelet_criteria
