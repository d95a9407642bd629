// Printing the report preview window's document. The report's printers
// array (page ranges to several printers) is not read yet: the document goes
// whole, or the one page asked for, to the preview's current printer.

#include "mdl_arr_doch.h"

#include "frm_print.h"
#include "mdl_system.h"

#include "print/print_preview.h"

namespace veltra {

void print_doch_mult_printers(const QVariant& w_num_page_2_print) {
    auto* window = qobject_cast<frm_print*>(loadedForm(QStringLiteral("frm_print")));
    if (!window || window->vp->PageCount() < 1)
        return;
    const int page = w_num_page_2_print.toInt();
    if (page == -1)
        window->vp->PrintDoc(false);
    else
        window->vp->PrintDoc(false, page, page);
}

void printReportMultiPrinters(int16_t from_page, int16_t to_page, const QString&) {
    auto* window = qobject_cast<frm_print*>(loadedForm(QStringLiteral("frm_print")));
    if (!window || window->vp->PageCount() < 1)
        return;
    window->vp->PrintDoc(false, from_page, to_page);
}

} // namespace veltra
