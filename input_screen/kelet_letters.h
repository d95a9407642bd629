#pragma once
// The host's yes and no letters, as field definitions, window switches and
// yes/no values carry them.

#include <QString>

namespace veltra::kelet_letters {

inline const QString kYes = QStringLiteral("כ");
inline const QString kNo = QStringLiteral("ל");

} // namespace veltra::kelet_letters
