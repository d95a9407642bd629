#pragma once
// Where a report's host-named output files may go: inside the folders the
// station names for them, never elsewhere.

#include <QString>

namespace veltra {

// The path (in the host's Windows form) of a file the host names for a
// report's output: a drive name as it stands, any other name in the station
// folder (word_get_file_name: the temporary folder when the station names
// none). Empty when the name would leave the station's folders (its folder,
// its own files' folder and the temporary folder, where drive names lie): a
// share, a path from this system's root, "..", or a link out of them; the
// user is then told the name on the message line, and the error document
// holds it with the command that named it.
QString doch_output_file_name(const QString& name, const QString& command);

// True, after telling the user and the error document as above, when the
// name climbs out with ".." or its path does not lie inside the station's
// folders once its links are followed.
bool doch_output_path_refused(const QString& name, const QString& path, const QString& command);

} // namespace veltra
