/*
 * Formats a version: 2, 0 and 13 give "Version 2.0.13".
 */
#include "shell/library_version.h"

namespace veltra::qry {

QString versionText(const LibraryVersion& version) {
    return QStringLiteral("Version %1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision);
}

} // namespace veltra::qry
