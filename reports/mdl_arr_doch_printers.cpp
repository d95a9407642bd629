// Printing the report preview window's document on the report's printers:
// the whole document range by range, one page on the printer of its range,
// or a range whose delivery failed.

#include "mdl_arr_doch.h"

#include "foundation_state.h"
#include "frm_print.h"
#include "mdl_printers.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "reports_state.h"
#include "screen_pointer.h"
#include "station_settings.h"

#include "message_box/message_box.h"
#include "print/print_preview.h"
#include "vb/vb_values.h"

#include "MsgBoxModule.h"

#include <QScopeGuard>

#include <algorithm>

namespace veltra {
namespace {

// A document that has nothing to print is left alone; an unloaded preview
// has no pages either.
frm_print::Preview* pagesToPrint() {
    frm_print* window = frm_print::loaded();
    if (!window || window->vp->PageCount() < 1)
        return nullptr;
    return window->vp;
}

// The entry whose range holds the page: the last one starting at or before
// it; -1 when none does.
qsizetype rangeOfPage(const QList<doch_printer>& printers, int page) {
    for (qsizetype i = printers.size() - 1; i >= 0; --i)
        if (printers[i].from_page <= page)
            return i;
    return -1;
}

// A printer the preview refused: told once, and the ranges after it stay
// unprinted.
void deviceNotFound(const vb::VbError& e, const QString& printer, int line) {
    write_err_doc_line(e.number(), e.description() + QStringLiteral(" at mdl_arr_doch:print_doch_mult_printers, Line no.") +
                                       QString::number(line));
    unlocked_mouse_and_key_board();
    resetScreenPointer();
    MsgBox(QStringLiteral("Device Not Found !!! Printer \"") + printer + QStringLiteral("\", Please Check Print setting."),
           msgbox::Critical, QStringLiteral("Device not found"));
}

} // namespace

bool several_doch_printers() {
    const ReportsState& r = reportsState();
    return !(r.arr_doch_printers.size() == 1 &&
             r.arr_doch_printers[0].printer_name == stationSettings().g_printer_name);
}

void print_doch_mult_printers(const QVariant& w_num_page_2_print) {
    int line = 0;
    QString printer;
    // The pages that went out, told once the print is over.
    int printed = 0;
    const auto told = qScopeGuard([&] {
        if (printed > 0)
            hodaa_print_ended(printed);
    });
    try {
        frm_print::Preview* vp = pagesToPrint();
        if (!vp)
            return;
        const auto print = [&](int from, int to) {
            const int first = from > 0 ? from : 1;
            const int last = to > 0 ? to : vp->PageCount();
            if (vp->PrintDoc(false, from, to))
                printed += (last - first + 1) * std::max(1, vp->Copies);
        };
        const ReportsState& r = reportsState();
        const QList<doch_printer> printers = r.arr_doch_printers;
        const QString station = stationSettings().g_printer_name;
        const int page = w_num_page_2_print.toInt();
        if (page == vb::True) {
            if (several_doch_printers()) {
                for (qsizetype i = 0; i < printers.size(); ++i) {
                    line = 10;
                    printer = printers[i].printer_name;
                    vp->setDevice(printer);
                    line = 11;
                    const int to = i + 1 < printers.size() ? printers[i + 1].from_page - 1 : vp->PageCount();
                    print(printers[i].from_page, to);
                }
                line = 12;
                printer = station;
                vp->setDevice(station);
                return;
            }
            line = 20;
            if (foundationState().sw_locked) {
                unlocked_mouse_and_key_board();
                print(0, 0);
                locked_mouse_and_key_board(false);
            } else {
                print(0, 0);
            }
            return;
        }
        if (several_doch_printers()) {
            const qsizetype range = rangeOfPage(printers, page);
            line = 30;
            printer = range >= 0 ? printers[range].printer_name : QString();
            vp->setDevice(printer);
            line = 31;
            print(page, page);
            line = 32;
            printer = station;
            vp->setDevice(station);
            return;
        }
        line = 40;
        print(page, page);
    } catch (const vb::VbError& e) {
        if (e.number() == 380) {
            deviceNotFound(e, printer, line);
            return;
        }
        tipul_vb_err(e.number(), e.description(),
                     QStringLiteral("mdl_arr_doch:print_doch_mult_printers, w_num_page_2_print = ") +
                         w_num_page_2_print.toString(),
                     false);
    }
}

void printReportMultiPrinters(int32_t from_page, int32_t to_page, const QString& status) {
    int line = 0;
    try {
        frm_print::Preview* vp = pagesToPrint();
        if (!vp)
            return;
        const ReportsState& r = reportsState();
        const QString pdfPrinter = stationSettings().g_pdf_printer_name;
        // Pages whose PDF could not be made never go to the PDF printer; a
        // station that names none has no such printer to avoid.
        const bool pdfFailed = (status == QLatin1String("emailErr") || status == QLatin1String("pdfErr")) &&
                               !vb::Trim(pdfPrinter).isEmpty();
        line = 1;
        if (!several_doch_printers()) {
            if (pdfFailed && r.arr_doch_printers[0].printer_name == pdfPrinter)
                return;
            line = 2;
            vp->PrintDoc(false, from_page, to_page);
            return;
        }
        const qsizetype range = rangeOfPage(r.arr_doch_printers, from_page);
        const QString printer = range >= 0 ? r.arr_doch_printers[range].printer_name : QString();
        if (pdfFailed && printer == pdfPrinter)
            return;
        line = 3;
        SetPrinterAsDefault(printer);
        line = 4;
        vp->setDevice(QString());
        line = 5;
        vp->PrintDoc(false, from_page, to_page);
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(),
                     QStringLiteral("printReportMultiPrinters---mdl_arr_doch at line ") + QString::number(line), false);
    }
}

} // namespace veltra
