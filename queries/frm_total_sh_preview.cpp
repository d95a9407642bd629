// The totals window's printed pages: the document built from the grid
// (orientation by its width, the heading blocks of every page, the grid's
// shown rows as a table broken between rows, page numbers, copies), the
// preview that takes the grid's place, and printing through the printer
// dialog or at once.

#include "frm_total_sh.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "grid_table_print.h"
#include "kelet_letters.h"
#include "mdl_flex.h"
#include "station_settings.h"

#include "grid/flex_grid.h"
#include "object_factory/object_factory.h"
#include "print/page_document.h"
#include "print/print_preview.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <memory>

namespace veltra {

// Lays the totals grid out as a paged document, then shows it over the grid or sends it to a
// printer. sh_preview and sh_print both start with preview_operation_result, which rebuilds the
// document from the grid as it stands. The first page gets its heading from a direct call to
// set_page_head; later pages get theirs through vs_sh_NewPage, called back by the document. Page
// numbers are overlaid after EndDoc, because the page total is not known sooner.
void frm_total_sh::preview_operation_result() {
    guarded(QStringLiteral("preview_operation_result --- frm_total_sh"), [&] {
        print::PageDocument& doc = vs_sh->doc();
        doc.StartDoc();
        doc.KillDoc();
        vs_sh->setGeometry(flex_group_sh->geometry());
        const grid::FlexGrid& g = *flex_group_sh;
        // Only shown columns count, so the leading fields that DoGroup has hidden do not add to
        // the width.
        int32_t width = 0;
        for (int c = 0; c < g.Cols(); ++c)
            if (!g.ColHidden(c))
                width += g.ColWidth(c);
        set_flex_property(doc, page_x_shift, width);
        doc.MarginTop = 1000;
        doc.StartDoc();
        set_head_date();
        set_page_head();
        grid_table_to_document(doc, g, foundationState().sw_rtl);
        doc.EndDoc();
        if (sw_num_pages == kelet_letters::kYes) {
            const int n = doc.PageCount();
            doc.ReadingOrder = false;
            doc.TextColor = 0;
            for (int i = 1; i <= n; ++i) {
                doc.StartOverlay(i);
                doc.CurrentX = 100;
                doc.CurrentY = doc.PageHeight() - 500;
                // The total stands first in the string: in a line running left to right, the
                // Hebrew read from the right then gives "page number 2 of 5".
                doc.TextBox(QString::number(n) + QStringLiteral(" דף מספר ") + QString::number(i) +
                                QStringLiteral(" מתוך "),
                            doc.CurrentX, doc.CurrentY, 4000, 0, false, false, false);
                doc.EndOverlay();
            }
        }
        // An empty or zero num_copys leaves the Copies already set on vs_sh.
        const double copies = vb::Val(num_copys);
        if (copies > 0)
            vs_sh->Copies = vb::CInt(copies);
        vs_sh->refresh();
    });
}

void frm_total_sh::vs_sh_NewPage() {
    guarded(QStringLiteral("vs_sh_NewPage --- frm_total_sh"), [&] {
        // preview_operation_result heads page 1 itself; the test keeps that page from getting a
        // second heading.
        if (vs_sh->doc().PageCount() >= 2)
            set_page_head();
    });
}

// Works as a toggle: with the preview showing it drops the document and gives the grid back,
// otherwise it builds and shows one. Escape in the preview and a close request both come here to
// leave it.
void frm_total_sh::sh_preview() {
    guarded(QStringLiteral("sh_preview --- frm_total_sh"), [&] {
        if (!vs_sh->isHidden()) {
            vs_sh->hide();
            vs_sh->doc().KillDoc();
            setCommandLook(f_print_preview, QStringLiteral("t_preview"), QStringLiteral("הצג לפני הדפסה"), false);
            enabled_other_options(true);
            flex_group_sh->setFocus();
            return;
        }
        QApplication::setOverrideCursor(Qt::BusyCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        preview_operation_result();
        enabled_other_options(false);
        vs_sh->setGeometry(flex_group_sh->geometry());
        vs_sh->show();
        vs_sh->raise();
        setCommandLook(f_print_preview, QStringLiteral("t_preview"), QStringLiteral("חזרה למסך"), true);
        vs_sh->setFocus();
    });
}

// The variable line marks the step reached, so the report made in the catch block tells how far
// printing got: 30 is filling the dialog, 60 the print runs.
void frm_total_sh::sh_print() {
    int line = 0;
    try {
        line = 10;
        preview_operation_result();
        line = 20;
        const std::unique_ptr<QObject> dialog(
            ObjectFactory::create(QStringLiteral("TovrelPrinterDialog.PrinterDialogClass")));
        if (!dialog)
            throw vb::VbError(vb::CannotCreateObject);
        line = 30;
        QString printer = vs_sh->Device();
        if (printer.isEmpty())
            printer = stationSettings().g_printer_name;
        const int pages = vs_sh->PageCount();
        dialog->setProperty("PrinterName", printer);
        dialog->setProperty("Max", pages);
        dialog->setProperty("FromPage", 1);
        dialog->setProperty("ToPage", pages);
        dialog->setProperty("Copies", vs_sh->Copies);
        line = 40;
        bool chosen = false;
        if (!QMetaObject::invokeMethod(dialog.get(), "ShowPrinter", Q_RETURN_ARG(bool, chosen)))
            throw vb::VbError(vb::ObjectDoesNotSupport);
        // Cancelling leaves the device and Copies of vs_sh as they were.
        if (!chosen)
            return;
        line = 50;
        vs_sh->setDevice(dialog->property("PrinterName").toString());
        const int runs = dialog->property("Copies").toInt();
        const int from = dialog->property("FromPage").toInt(), to = dialog->property("ToPage").toInt();
        // The dialog's copies are the runs: each run prints the range once.
        const int documentCopies = vs_sh->Copies;
        // Three copies of pages 2 to 4 are three calls of PrintDoc; with Copies left at 3 as well,
        // nine would come out. The guard puts the old value back even when a run throws.
        vs_sh->Copies = 1;
        const auto restore = qScopeGuard([&] { vs_sh->Copies = documentCopies; });
        line = 60;
        for (int run = 0; run < runs; ++run)
            vs_sh->PrintDoc(false, from, to);
    } catch (...) {
        // The rethrow inside the lambda hands guarded the exception still being handled.
        guarded(QStringLiteral("sh_print --- frm_total_sh at line ") + QString::number(line), [] { throw; });
    }
}

} // namespace veltra
