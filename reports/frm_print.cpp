#include "frm_print.h"

#include "loaded_forms.h"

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

frm_print::~frm_print() = default;

} // namespace veltra
