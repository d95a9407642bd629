#pragma once
// The folders the client works in. Paths handed back are native and end in
// exactly one separator. Paths kept in stored values or sent to the host keep
// their Windows text form; toNativePath turns one into a path to open.

#include <QString>

namespace veltra::folders {

// The running program's folder (VELTRA_PROGRAM_DIR overrides it).
QString programFolder();

// The per-user private temporary folder (mode 0700) under the system's
// temporary folder; created on first use. Stands for the Windows temporary
// folder, where every work file and log of the client lies
// (VELTRA_TEMP_DIR overrides it).
QString privateTempFolder();

// The signed-in user's name; empty when it cannot be told.
QString userName();

// Windows special folder by its CSIDL number: desktop (0, 16), personal
// documents (5), application data (26, 28), program files (38), Windows (36),
// system (37). Unknown numbers give the user's home folder.
QString specialFolder(int csidl);

// A Windows path as a native path: a drive path ("c:\name") lies in the
// private temporary folder, a UNC or relative path keeps its parts with '/'
// separators, a native path keeps its parts, backslashes becoming '/'.
QString toNativePath(const QString& windowsPath);

// Appends one separator unless the path already ends in one.
QString withTrailingSeparator(const QString& path);

// Test and demo hooks: set the folders explicitly (an empty text restores
// the default).
void setProgramFolder(const QString& path);
void setPrivateTempFolder(const QString& path);

} // namespace veltra::folders
