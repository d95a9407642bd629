#include "frm_print.h"

#include "foundation_state.h"
#include "loaded_forms.h"

#include "common_dialog/common_dialog.h"

#include <QPrinter>

#include <QVBoxLayout>

namespace veltra {

frm_print::frm_print(QWidget* parent) : QWidget(parent), vp(new Preview(this)) {
    setObjectName(QStringLiteral("frm_print"));
    loadedForms().load(this);
    vp->setObjectName(QStringLiteral("vp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(vp);
}

frm_print::~frm_print() {
    // The screen the user returns to knows that the preview has just
    // closed.
    foundationState().sw_back_from_preview = true;
}

bool frm_print::Preview::PrintDialog() {
    QPrinter printer;
    if (!Device.trimmed().isEmpty())
        printer.setPrinterName(Device.trimmed());
    printer.setCopyCount(Copies);
    commondialog::Request request;
    request.kind = commondialog::Kind::Printer;
    request.printer = &printer;
    const commondialog::Answer answer = commondialog::ask(window(), request);
    if (!answer.accepted)
        return false;
    Device = answer.printerName;
    Copies = answer.copies;
    return true;
}

} // namespace veltra
