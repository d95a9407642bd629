#include "frmServiceRequests.h"

#include "loaded_forms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {

frmServiceRequests::frmServiceRequests(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmServiceRequests"));
    setWindowTitle(QStringLiteral("פתיחת קריאת שרות"));
    cmbSug = new QComboBox(this);
    cmbSug->setObjectName(QStringLiteral("cmbSug"));
    cmbSug->addItem(QStringLiteral("כללית"), 0);
    cmbSug->addItem(QStringLiteral("בדוח"), 1);
    cmbSug->addItem(QStringLiteral("בקלט"), 2);
    cmbSug->setCurrentIndex(-1);
    txtKnisa = new QLineEdit(this);
    txtKnisa->setObjectName(QStringLiteral("txtKnisa"));
    cmdCancel = new QPushButton(QStringLiteral("ביטול / יציאה"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("בעיה:"), cmbSug);
    form->addRow(QStringLiteral("כניסה בתפריט:"), txtKnisa);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(cmdCancel);
    loadedForms().load(this);
}

frmServiceRequests::~frmServiceRequests() { loadedForms().unload(this); }

frmServiceRequests* frmServiceRequests::loaded() {
    return qobject_cast<frmServiceRequests*>(loadedForms().byName(QStringLiteral("frmServiceRequests")));
}

void frmServiceRequests::ShowControlsAtStart(QString& kind, QString& entry_code) {
    const int index = cmbSug->findData(kind == QLatin1String("0")   ? 0
                                       : kind == QLatin1String("1") ? 1
                                       : kind == QLatin1String("2") ? 2
                                                                    : -1);
    if (index < 0)
        return;
    cmbSug->setCurrentIndex(index);
    if (index > 0)
        txtKnisa->setText(entry_code);
}

void frmServiceRequests::done(int result) {
    QDialog::done(result);
    deleteLater();
}

} // namespace veltra
