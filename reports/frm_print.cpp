#include "frm_print.h"

#include "foundation_state.h"
#include "loaded_forms.h"
#include "mdl_arr_doch.h"

#include "print/print_preview.h"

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

void frm_print::print_doc() { print_doch_mult_printers(-1); }

} // namespace veltra
