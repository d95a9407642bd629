/*
 * Keeps the dialler's shared objects in function-local statics, each made on its first use, and
 * answers two questions about the serial port. Dial asks deviceOfPort which device to open; the
 * window's timer asks modemLines whether a modem is still there.
 */
#include "mdl_dailer.h"

#include "frm_dailer.h"

#include "registry/registry_store.h"

namespace veltra::modem_call::mdl_dailer {
namespace {

ModemLinesReader& linesReader() {
    static ModemLinesReader reader;
    return reader;
}

} // namespace

const dialog_library::Library& library() {
    static const dialog_library::Library instance(QStringLiteral("ModemCall"), QStringLiteral(" Dll_frm_dailer --- "));
    return instance;
}

dialog_library::DefaultForm<frm_dailer>& form() {
    static dialog_library::DefaultForm<frm_dailer> instance;
    return instance;
}

QString& modemPort() {
    static QString port;
    return port;
}

QString deviceOfPort(int number) {
    if (number < 1)
        return QString();
    const uint32_t key = registry::openKey(registry::kLocalMachine, QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM"));
    const std::optional<QString> named = registry::queryValue(key, QStringLiteral("COM%1").arg(number));
    registry::closeKey(key);
    // A blank entry in the store counts as none.
    if (named && !named->trimmed().isEmpty())
        return named->trimmed();
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

std::optional<QSerialPort::PinoutSignals> modemLines(QSerialPort& port) {
    if (linesReader())
        return linesReader()(port);
    // An older error is cleared first, so that error() below tells of this query alone; clearing
    // it again afterwards keeps a port without lines from looking faulty later.
    port.clearError();
    const QSerialPort::PinoutSignals lines = port.pinoutSignals();
    if (port.error() != QSerialPort::NoError) {
        port.clearError();
        return std::nullopt;
    }
    return lines;
}

void setModemLinesReader(ModemLinesReader reader) { linesReader() = std::move(reader); }

} // namespace veltra::modem_call::mdl_dailer
