#include "frmSelectPrinter.h"

#include "loaded_forms.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace veltra {

frmSelectPrinter::frmSelectPrinter(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelectPrinter"));
    setWindowTitle(QStringLiteral("מדפסת לדו\"ח"));
    loadedForms().load(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}

frmSelectPrinter::~frmSelectPrinter() { loadedForms().unload(this); }

} // namespace veltra
