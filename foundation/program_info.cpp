/*
 * Returns fixed names and version 1.0.0, built into the program rather than read from a resource.
 */
#include "program_info.h"

namespace veltra {

QString programTitle() { return QStringLiteral("VeltraPlus"); }

QString programProductName() { return QStringLiteral("VeltraPlus"); }

QString programCompanyName() { return QStringLiteral("Veltra"); }

ProgramVersion programVersion() { return {1, 0, 0}; }

} // namespace veltra
