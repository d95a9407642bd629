/*
 * Gives clients a printer dialog whose properties all read and write one choice shared through
 * PrinterModule, so the object itself stores nothing. Construction resets that choice, the setters
 * adjust it, ShowPrinter runs the shared window and turns its range text into pages, and the
 * getters then give the result. An object created before an earlier one is read back therefore
 * replaces the earlier one's values.
 */
#include "PrinterDialogClass.h"

#include "PrinterModule.h"
#include "frmPrintDialog.h"

#include "object_factory/object_factory.h"

#include <QLineEdit>

#include <exception>

namespace veltra {

void register_TovrelPrinterDialog() {
    ObjectFactory::registerClass(QStringLiteral("TovrelPrinterDialog.PrinterDialogClass"),
                                 [] { return new tovrel_printer_dialog::PrinterDialogClass; });
}

namespace tovrel_printer_dialog {
namespace {

int oneForZero(int value) { return value == 0 ? 1 : value; }

} // namespace

PrinterDialogClass::PrinterDialogClass() { PrinterModule::resetChoice(); }

bool PrinterDialogClass::ShowPrinter() {
    try {
        PrinterModule::form().showModal();
        // Runs after Cancel too, so the page numbers follow the box whichever way the window
        // ended.
        PrinterModule::readPageRange();
        return PrinterModule::choice().printFlag;
    } catch (const std::exception&) {
        return false;
    }
}

int PrinterDialogClass::Copies() const { return PrinterModule::choice().copies; }

void PrinterDialogClass::setCopies(int value) {
    PrinterModule::choice().copies = oneForZero(value);
    // A newly loaded box already reads 1, so setting 1 raises no change; the store above records
    // it.
    PrinterModule::form().get().txtNumCopies->setText(QString::number(PrinterModule::choice().copies));
}

int PrinterDialogClass::ToPage() const { return PrinterModule::choice().toPage; }

void PrinterDialogClass::setToPage(int value) {
    PrinterModule::PrinterChoice& choice = PrinterModule::choice();
    // With max 5, 10 becomes 5 and 0 becomes 1.
    choice.toPage = qMin(oneForZero(value), choice.max);
}

int PrinterDialogClass::FromPage() const { return PrinterModule::choice().fromPage; }

void PrinterDialogClass::setFromPage(int value) { PrinterModule::choice().fromPage = oneForZero(value); }

int PrinterDialogClass::Max() const { return PrinterModule::choice().max; }

void PrinterDialogClass::setMax(int value) { PrinterModule::choice().max = oneForZero(value); }

QString PrinterDialogClass::PrinterName() const { return PrinterModule::choice().printerName; }

void PrinterDialogClass::setPrinterName(const QString& name) { PrinterModule::choice().printerName = name; }

} // namespace tovrel_printer_dialog
} // namespace veltra
