/*
 * Tests whether a printer is installed, picks the printer of a report entry, switches the client's
 * default printer and runs a child program to its end. A printer counts as installed when its
 * registered value splits into a driver and a port, and the check with messages rests on that same
 * test. The saved default printer and the dialog object are kept in the reports state, so a
 * restore depends on an earlier switch that saved.
 */
#include "mdl_printers.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"
#include "mdl_system.h"
#include "reports_state.h"
#include "station_settings.h"

#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "print/printer_registry.h"
#include "vb/vb_values.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace veltra {
namespace {

// How long a program is given to start.
constexpr int kProgramStartMs = 30000;

int criticalStyle() {
    return msgbox::Critical | (foundationState().sw_rtl ? msgbox::RightToLeft : 0);
}

} // namespace

bool check_print(const QString& printer_name) {
    if (check_exist_printer(printer_name))
        return true;
    FoundationState& f = foundationState();
    if (printer_name.isEmpty())
        f.g_hodaa_text =
            GetMessage(QStringLiteral("36"), QStringLiteral("שים לב, לא מוגדרת מדפסת במחשב, התהליך בוטל"));
    else
        f.g_hodaa_text =
            GetMessage(QStringLiteral("37"), QStringLiteral("התהליך בוטל, לא מוגדרת מדפסת בשם: $1"), printer_name);
    MsgBox(f.g_hodaa_text, criticalStyle());
    return false;
}

// "winspool,Ne00:,15,45" has commas at 8 and 14, so the driver is the first 8 characters and the
// port the 5 from position 9, "Ne00:". With no comma both stay empty, with one the port does, and
// check_exist_printer then answers false.
void GetDriverAndPort(const QString& value, QString& driver, QString& port) {
    driver.clear();
    port.clear();
    const qsizetype first = value.indexOf(QLatin1Char(','));
    if (first < 0)
        return;
    driver = value.left(first);
    const qsizetype second = value.indexOf(QLatin1Char(','), first + 1);
    if (second >= 0)
        port = value.mid(first + 1, second - first - 1);
}

bool check_exist_printer(const QString& printer_name) {
    if (printer_name.isEmpty())
        return false;
    QString driver, port;
    GetDriverAndPort(print::printerPortsValue(printer_name), driver, port);
    return !driver.isEmpty() && !port.isEmpty();
}

QString get_printer_to_doch(const QString& user_section, const QString& entry_code) {
    const QString path = reportsState().g_printer_to_doch_ini_path;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const QString chosen = general().ReadFromIniFile(user_section, entry_code, path);
        if (!chosen.isEmpty())
            return chosen;
    }
    return stationSettings().g_printer_name;
}

void SetPrinterDialog() {
    if (stationSettings().g_printer_dialog != 0)
        return;
    QObject* dialog = ObjectFactory::create(QStringLiteral("TovrelPrinterDialog.PrinterDialogClass"));
    if (!dialog) {
        write_err_doc_line(429, QStringLiteral("ActiveX component can't create object at function-->SetPrinterDialog"));
        return;
    }
    reportsState().g_printer_dialog_obj.reset(dialog);
}

void SetPrinterAsDefault(const QString& printer_name) { print::setDefaultPrinter(vb::Trim(printer_name)); }

void setWindowsDefaultPrinter(const QString& printer_name, bool save_current) {
    // The current name must be read before the switch; a second saving switch before the restore
    // replaces the name saved first.
    if (save_current)
        reportsState().g_saved_default_printer = print::defaultPrinter();
    if (!print::setDefaultPrinter(printer_name))
        write_err_doc_line(0, QStringLiteral("Error Setting The DefaultPrinter to ") + printer_name +
                                  QStringLiteral(" at function-->setWindowsDefaultPrinter"));
}

void restoreWindowsDefaultPrinter() { setWindowsDefaultPrinter(reportsState().g_saved_default_printer, false); }

bool WaitForProcessEnd(const QString& program, const QStringList& arguments, const QByteArray& input) {
    QProcess child;
    // The child's output goes straight to the client's own, so nothing here has to read it.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(program, arguments);
    if (!child.waitForStarted(kProgramStartMs))
        return false;
    if (!input.isEmpty())
        child.write(input);
    // Ends the child's standard input after the written bytes, so a program that reads to the end
    // of input can finish.
    child.closeWriteChannel();
    // A child's end is told by the event loop; the user's input is held
    // back until then, so no command starts over the one waited for.
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    // A child that ended before the connection was made has already sent its signal; entering the
    // loop then would wait forever.
    if (child.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return true;
}

} // namespace veltra
