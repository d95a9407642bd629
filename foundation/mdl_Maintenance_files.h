#pragma once
// Folder paths and work files of the maintenance module: the program's
// folder and its sub-folders, a trailing separator, the stop on a missing
// file the client needs, and the deletion of the report part files and of
// the client's fixed work files; an export's file opened for the user.

#include <QString>
#include <QVariant>

namespace veltra {

// The program's folder with one trailing separator; with a sub-folder that
// is not blank, that folder (as given) and a separator after it.
QString GetCurrentPath(const QString& sub_folder);

// The path with a separator added when it is not blank and ends in none.
// A native path gets "/", a path in the Windows form "\".
QString AddSlashToPath(const QString& path);

// Ends the program through the client fault FILE_NOT_EXIST when no file
// answers the path (a folder does not count; wildcards are allowed).
void check_exist_file(const QVariant& path);

// Deletes the report part files Veltra_report1.vp ... Veltra_reportN.vp
// (N the parts the report preview saved) in the temporary folder.
void report_kill_doc();

// Deletes the fixed work files "c:\Veltra_Z2U.RTF" and "c:\veltra_data*".
void del_files();

// A file an export wrote, handed to the desktop's program for it. When the
// desktop opens none, the user is told that the file was written and where.
void open_written_file(const QString& path);

} // namespace veltra
