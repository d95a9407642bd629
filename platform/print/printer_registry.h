#pragma once
// The printers the client may print on; every printer question goes here.
// Two backends: the system's printers, or, when the environment setting
// VELTRA_FILE_PRINTERS names a folder, file printers in its place: each
// subfolder is a printer of its name, and each job printed on it is one PDF
// file written into that subfolder, numbered in order.
//
// The registry keeps the client's own default printer, which starts as the
// system's; the system's default printer is never changed.

#include <QString>
#include <QStringList>

#include <optional>

namespace veltra::print {

// The folder of file printers: the one set here, else VELTRA_FILE_PRINTERS;
// empty when the system's printers are in use.
QString filePrintersFolder();
// An empty text returns to the environment's setting.
void setFilePrintersFolder(const QString& folder);

struct Printer {
    QString name;
    // A file printer: its jobs are PDF files in this folder.
    bool file = false;
    QString folder;
};

// Every printer, in name order for file printers, in the system's order
// otherwise.
QStringList printerNames();
// The printer of a name, its letter case ignored as device names are
// compared; none for an empty or unknown name.
std::optional<Printer> findPrinter(const QString& name);

// The printer's value in the form of the PrinterPorts list of printers:
// driver, port and the two time-outs, comma separated ("CUPS,cups:,15,45",
// "Veltra PDF,FILE:,15,45"); empty for an unknown printer.
QString printerPortsValue(const QString& name);

// Where the next job of a file printer is written: its folder and the next
// number after the jobs already there ("0001.pdf", "0002.pdf", ...); empty
// for any other printer.
QString nextJobPath(const QString& name);

// The system's default printer: the system's own, or the first file printer
// by name; empty when there is none.
QString systemDefaultPrinter();
// The client's default printer.
QString defaultPrinter();
// Makes a known printer the client's default (false, and no change, for an
// unknown name); an empty name returns to the system's default.
bool setDefaultPrinter(const QString& name);

} // namespace veltra::print
