#pragma once
// The dialler library's module: its name and error box, its one window, the
// modem's COM port number, which every dialler object of the run shares,
// and where that port is on this machine.

#include "dialog_library/dialog_library.h"

#include <QSerialPort>
#include <QString>

#include <functional>
#include <optional>

namespace veltra::modem_call {

class frm_dailer;

namespace mdl_dailer {

const dialog_library::Library& library();
dialog_library::DefaultForm<frm_dailer>& form();

// The COM port number as text, as the caller set it; empty until set.
QString& modemPort();

// The device of COM n: the one the machine's registry store names for it
// (key HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM, value "COM<n>"),
// else the n-th serial port /dev/ttyS<n-1>; empty for no port number.
QString deviceOfPort(int number);

// The modem lines an open port reports; none when the port cannot report
// them (a pseudo-terminal has none), which counts as a modem present.
std::optional<QSerialPort::PinoutSignals> modemLines(QSerialPort& port);

// A stand-in for the port's own report of its lines (a test's modem on a
// pseudo-terminal); an empty function restores the port's own.
using ModemLinesReader = std::function<std::optional<QSerialPort::PinoutSignals>(QSerialPort&)>;
void setModemLinesReader(ModemLinesReader reader);

} // namespace mdl_dailer
} // namespace veltra::modem_call
