#include "mdl_printers.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"

#include "message_box/message_box.h"
#include "print/printer_registry.h"
#include "process/client_spawn.h"
#include "process/process_wait.h"
#include "vb/vb_values.h"

namespace veltra {

bool check_print(const QString& printer_name) {
    const QStringList printers = print::printerNames();
    FoundationState& f = foundationState();
    const int style = msgbox::Exclamation | (f.sw_rtl ? msgbox::RightToLeft : 0);
    if (printers.isEmpty()) {
        f.g_hodaa_text = GetMessage(QStringLiteral("36"), QStringLiteral("לא מוגדרת מדפסת במחשב"));
        MsgBox(f.g_hodaa_text, style);
        return false;
    }
    const QString name = vb::Trim(printer_name);
    if (!name.isEmpty() && !print::findPrinter(name)) {
        f.g_hodaa_text = GetMessage(QStringLiteral("37"), QStringLiteral("המדפסת $1 אינה מוגדרת במחשב"), name);
        MsgBox(f.g_hodaa_text, style);
        return false;
    }
    return true;
}

bool check_exist_printer(const QString& printer_name) {
    return !vb::Trim(printer_name).isEmpty() && print::findPrinter(vb::Trim(printer_name)).has_value();
}

bool WaitForProcessEnd(const QString& program, const QStringList& arguments) {
    const process::SpawnResult started = process::spawnDetached(program, arguments);
    if (!started.started)
        return false;
    process::waitForProcessEndInEventLoop(started.pid);
    return true;
}

} // namespace veltra
