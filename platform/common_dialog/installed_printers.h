#pragma once
// The printers installed on this machine, by name. Tests may stand in a
// list of their own, as the dialogs' answerer stands in for the person.

#include <QStringList>

#include <optional>

namespace veltra::commondialog {

QStringList installedPrinters();
// A list to answer instead of the system's; none restores the system's.
void setInstalledPrinters(std::optional<QStringList> printers);

} // namespace veltra::commondialog
