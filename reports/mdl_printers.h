#pragma once
// The report printers: whether a printer is installed, the printer chosen
// for a report entry (PrinterToDoch.ini), the printer-choice dialog object,
// switching the client's default printer with save and restore, and
// starting a program and waiting until it ends.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace veltra {

// True when the printer is installed; otherwise message 36 (an empty name)
// or 37 (a name not installed) in a critical box, and False: the caller
// abandons its print.
bool check_print(const QString& printer_name);

// True when the name is an installed printer: its PrinterPorts value holds
// a driver and a port. An empty name is none, without a lookup.
bool check_exist_printer(const QString& printer_name);
// Splits a PrinterPorts value ("driver,port,15,45"): the text before the
// first comma, and the text between the first and the second comma.
void GetDriverAndPort(const QString& value, QString& driver, QString& port);

// The printer chosen for the entry in PrinterToDoch.ini (section: the user
// as held, 20 wide; key: the entry code), else g_printer_name.
QString get_printer_to_doch(const QString& user_section, const QString& entry_code);

// Creates the printer-choice dialog object when the station asks for the
// program's own dialog (g_printer_dialog 0).
void SetPrinterDialog();

// The client's default printer: the named one, after saving the current one
// when asked; and back to the saved one. The system's default printer is
// never changed.
void setWindowsDefaultPrinter(const QString& printer_name, bool save_current);
void restoreWindowsDefaultPrinter();
// What the outside printing component offers: makes the printer the
// client's default for the prints that follow.
void SetPrinterAsDefault(const QString& printer_name);

// Starts the program as a child of the client with its arguments (never
// through a shell), the input written to its standard input, and waits
// until it ends, with no limit: windows repaint and timers run meanwhile,
// but what the user types or clicks waits. False when it could not start.
bool WaitForProcessEnd(const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray());

} // namespace veltra
