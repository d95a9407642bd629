#pragma once
// Printing a preview's document as the station chooses its printer: the
// program's printer dialog, preset with the station's printer and the
// document's pages, then one job per copy on the printer chosen, which the
// station keeps as its printer for the prints after it.

#include <QString>

#include <optional>

namespace veltra {
namespace print {
class PrintPreview;
}

struct PrinterChoice {
    QString printer;
    int copies = 1;
    int fromPage = 0, toPage = 0; // 0: the whole document
};

// The program's printer dialog for a document of that many pages; none when
// the user cancelled it. line tells the fault's statement: 10 making the
// dialog, 20 presetting it, 30 showing it.
std::optional<PrinterChoice> choose_station_printer(int pages, int& line);

// Prints every copy as a job of its own on the printer chosen; a printer
// that is not installed prints nothing. line: 10 checking the printer, 20
// choosing it, 30 printing, 40 keeping it for the station.
void print_on_station_printer(print::PrintPreview& preview, const PrinterChoice& choice, int& line);

} // namespace veltra
