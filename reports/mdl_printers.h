#pragma once
// The report printers: whether printing can go on, and starting a program
// and waiting until it ends.

#include <QString>
#include <QStringList>

namespace veltra {

// True when printing can go on; with no printer installed (message 36) or
// the named printer not installed (message 37) the message shows and the
// answer is False. A blank name asks only that some printer is installed.
bool check_print(const QString& printer_name);

// True when the printer of that name is installed.
bool check_exist_printer(const QString& printer_name);

// Starts the program with its arguments (never through a shell) and waits,
// the event loop running, until it ends. False when it could not start.
bool WaitForProcessEnd(const QString& program, const QStringList& arguments);

} // namespace veltra
