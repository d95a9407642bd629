/*
 * Keeps the dialog's window and choice as single instances built on first use, and judges and
 * converts the typed page range. The window calls pageRangeAccepted before it ends with Print, and
 * readPageRange runs once it has ended, writing the pages into the shared choice. Text that is no
 * number passes the first, because the second turns it into every page.
 */
#include "PrinterModule.h"

#include "frmPrintDialog.h"

#include "print/printer_registry.h"
#include "vb/vb_values.h"

namespace veltra::tovrel_printer_dialog::PrinterModule {

dialog_library::DefaultForm<frmPrintDialog>& form() {
    static dialog_library::DefaultForm<frmPrintDialog> instance;
    return instance;
}

PrinterChoice& choice() {
    static PrinterChoice state;
    return state;
}

// Leaves printFlag alone; the window's constructor clears it.
void resetChoice() {
    PrinterChoice& c = choice();
    c.fromPage = 1;
    c.toPage = 1;
    c.pageRangeText.clear();
    c.printerName = print::defaultPrinter();
    c.copies = 1;
    c.max = 1;
}

void readPageRange() {
    PrinterChoice& c = choice();
    const auto everyPage = [&c] {
        c.fromPage = 1;
        c.toPage = c.max;
    };
    try {
        const QString& text = c.pageRangeText;
        if (vb::Trim(text).isEmpty()) {
            everyPage();
            return;
        }
        const QStringList parts = text.split(QLatin1Char('-'));
        if (parts.size() == 1) {
            if (vb::IsNumeric(text)) {
                const int page = vb::CInt(QStringView(text));
                if (page > c.max) {
                    everyPage();
                } else {
                    c.fromPage = page;
                    c.toPage = page;
                }
            } else {
                everyPage();
            }
        } else if (parts.size() == 2) {
            // A first page already stored does not survive a failure in the second: "a-b" raises
            // at once, "2-b" after storing 2, and both end as every page.
            c.fromPage = vb::CInt(QStringView(parts[0]));
            c.toPage = vb::CInt(QStringView(parts[1]));
        }
        if (c.fromPage > c.max || c.toPage > c.max)
            everyPage();
    } catch (const vb::VbError&) {
        everyPage();
    }
}

bool pageRangeAccepted(const QString& text) {
    const auto page = [](const QString& part, int* number) {
        if (!vb::IsNumeric(part))
            return false;
        try {
            *number = vb::CInt(QStringView(part));
            return true;
        } catch (const vb::VbError&) {
            return false;
        }
    };
    const QStringList parts = text.split(QLatin1Char('-'));
    int from = 0, to = 0;
    // "0" is refused, but "abc" is accepted.
    if (parts.size() == 1)
        return !page(text, &from) || from >= 1;
    if (parts.size() == 2 && page(parts[0], &from) && page(parts[1], &to))
        return from >= 1 && to >= from;
    return true;
}

} // namespace veltra::tovrel_printer_dialog::PrinterModule
