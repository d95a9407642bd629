#pragma once
// The designer library's own version, as its build gives it.

#include <QString>

namespace veltra::qry {

struct LibraryVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

LibraryVersion qryComposerVersion();

// "Version " and the three numbers joined by points, as the about frame
// shows them.
QString versionText(const LibraryVersion& version);

} // namespace veltra::qry
