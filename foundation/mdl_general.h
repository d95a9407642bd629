#pragma once
// The general module: a forced file delete and the path of a shell special
// folder.

#include <QString>
#include <cstdint>

namespace veltra {

// Deletes one file, read-only files included. A failure (a missing file
// among them) is written to the error document; nothing is shown.
void DeleteAFile(const QString& path);

// The path of a shell special folder by its number (5 the user's
// documents, 26 the application data...), without a trailing separator.
QString GetSpecialFolderPath(int32_t folder_id);

} // namespace veltra
