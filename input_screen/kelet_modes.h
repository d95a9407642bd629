#pragma once
// The display modes of an input screen, by the layout they show: the grid
// ("zar", and criteria entry in the grid) or the form ("rahav", and update
// mode in the form).

#include <QString>

namespace veltra {

inline bool gridMode(const QString& mode) { return mode == QLatin1String("zar") || mode == QLatin1String("criteria"); }
inline bool formMode(const QString& mode) { return mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN"); }

} // namespace veltra
