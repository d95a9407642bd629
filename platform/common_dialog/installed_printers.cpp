/*
 * Answers from a process-wide optional list when one is set, even an empty one, and otherwise asks
 * Qt's QPrinterInfo on each call.
 */
#include "common_dialog/installed_printers.h"

#include <QPrinterInfo>

namespace veltra::commondialog {
namespace {

std::optional<QStringList>& standIn() {
    static std::optional<QStringList> printers;
    return printers;
}

} // namespace

QStringList installedPrinters() {
    if (standIn())
        return *standIn();
    return QPrinterInfo::availablePrinterNames();
}

void setInstalledPrinters(std::optional<QStringList> printers) { standIn() = std::move(printers); }

} // namespace veltra::commondialog
