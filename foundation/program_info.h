#pragma once
// The client's own display names and version.

#include <QString>

namespace veltra {

struct ProgramVersion {
    int major;
    int minor;
    int revision;
};

// The program's title (boxes without a title of their own).
QString programTitle();
// The product name of the program's version information.
QString programProductName();
// The company name of the program's version information.
QString programCompanyName();
ProgramVersion programVersion();

} // namespace veltra
