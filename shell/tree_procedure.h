#pragma once
// The name the menu tree window's handlers report a fault under.

#include <QString>

namespace veltra {

inline QString treeProcedure(const char* name) { return QStringLiteral("Tree_") + QString::fromLatin1(name); }

} // namespace veltra
