#pragma once
// The printer dialog library's module: its one window and the choice that
// every printer dialog object of the run shares: copies, printer, pages and
// whether the window ended with Print. Each new object starts it afresh.
// The library has no error box: what fails makes the show answer False.

#include "dialog_library/dialog_library.h"

#include <QString>

namespace veltra::tovrel_printer_dialog {

class frmPrintDialog;

namespace PrinterModule {

dialog_library::DefaultForm<frmPrintDialog>& form();

struct PrinterChoice {
    int copies = 1;
    QString printerName;
    int toPage = 1;
    int fromPage = 1;
    int max = 1;
    // What the range box holds, as typed.
    QString pageRangeText;
    bool printFlag = false;
};
PrinterChoice& choice();

// The defaults of a new object: pages 1 to 1 of 1, one copy, the client's
// default printer.
void resetChoice();

// Turns the range text into the first and last page: a single page, a
// range "from-to", or every page when the text is empty, no number, or
// beyond the highest page; a text with two or more "-" leaves the pages.
void readPageRange();

// False for a range that would print no page: a page below 1, or a range
// that ends before it starts. The window refuses it and stays open.
bool pageRangeAccepted(const QString& text);

} // namespace PrinterModule
} // namespace veltra::tovrel_printer_dialog
