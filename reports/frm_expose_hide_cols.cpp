#include "frm_expose_hide_cols.h"

#include "loaded_forms.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace veltra {

frm_expose_hide_cols::frm_expose_hide_cols(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_expose_hide_cols"));
    setWindowTitle(QStringLiteral("הצגת עמודות מוסתרות"));
    loadedForms().load(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}

frm_expose_hide_cols::~frm_expose_hide_cols() { loadedForms().unload(this); }

} // namespace veltra
