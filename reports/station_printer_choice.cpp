/*
 * The first function trades values with a dialog object through named properties; the second feeds
 * the resulting choice to the preview. Both set line before each step, so it still names that step
 * after an exception.
 */
#include "station_printer_choice.h"

#include "mdl_printers.h"
#include "station_settings.h"

#include "object_factory/object_factory.h"
#include "print/print_preview.h"
#include "vb/vb_values.h"

#include <memory>

namespace veltra {

std::optional<PrinterChoice> choose_station_printer(int pages, int& line) {
    line = 10;
    const std::unique_ptr<QObject> dialog(ObjectFactory::create(QStringLiteral("TovrelPrinterDialog.PrinterDialogClass")));
    if (!dialog)
        throw vb::VbError(vb::CannotCreateObject);
    line = 20;
    dialog->setProperty("PrinterName", stationSettings().g_printer_name);
    dialog->setProperty("Max", pages);
    dialog->setProperty("FromPage", 1);
    dialog->setProperty("ToPage", pages);
    line = 30;
    bool chosen = false;
    // False from invokeMethod means the call itself failed; a cancel is a successful call that
    // leaves chosen false.
    if (!QMetaObject::invokeMethod(dialog.get(), "ShowPrinter", Q_RETURN_ARG(bool, chosen)))
        throw vb::VbError(vb::ObjectDoesNotSupport);
    if (!chosen)
        return std::nullopt;
    return PrinterChoice{dialog->property("PrinterName").toString(), dialog->property("Copies").toInt(),
                         dialog->property("FromPage").toInt(), dialog->property("ToPage").toInt()};
}

void print_on_station_printer(print::PrintPreview& preview, const PrinterChoice& choice, int& line) {
    line = 10;
    if (!check_exist_printer(choice.printer))
        return;
    line = 20;
    preview.setDevice(choice.printer);
    line = 30;
    for (int copy = 0; copy < choice.copies; ++copy) {
        // A zero at either end drops the range: 3 to 5 with two copies gives two PrintDoc calls
        // for those pages, 0 to 5 prints everything.
        if (choice.fromPage != 0 && choice.toPage != 0)
            preview.PrintDoc(false, choice.fromPage, choice.toPage);
        else
            preview.PrintDoc(false);
    }
    // Reached even with zero copies, but not after an uninstalled printer or an exception.
    line = 40;
    stationSettings().g_printer_name = preview.Device();
}

} // namespace veltra
