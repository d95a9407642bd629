/*
 * Shows two modal windows built from the public fields of their objects, and registers both
 * classes so that they can be created by identifier. The fields have to be filled before the show
 * method is called, since they are read only while the window is being built. The show method
 * returns once the window is closed, and only then does RetVal hold the user's answer.
 */
#include "outside_viewers.h"

#include "VORIREV.h"

#include "object_factory/object_factory.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace veltra {

void tipul_show_sql::show_frm_show_sql() {
    QDialog window(VORIREV::loaded());
    window.setObjectName(QStringLiteral("frm_show_sql"));
    auto* text = new QPlainTextEdit(Text, &window);
    text->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Closing the window by Escape or its frame counts as Cancel and gives false, and each showing
    // overwrites the answer before it.
    RetVal = window.exec() == QDialog::Accepted;
}

void draft_line_details::show_frm_unsaved_row() {
    QDialog window(VORIREV::loaded());
    window.setObjectName(QStringLiteral("frm_unsaved_row"));
    auto* layout = new QFormLayout(&window);
    layout->addRow(QStringLiteral("שדה"), new QLabel(sade, &window));
    layout->addRow(QStringLiteral("ערך קודם"), new QLabel(prev_val, &window));
    layout->addRow(QStringLiteral("ערך חדש"), new QLabel(new_val, &window));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    // Qt gives the Close button the reject role, so its click arrives as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addRow(buttons);
    window.exec();
}

void register_outside_viewers() {
    ObjectFactory::registerClass(QStringLiteral("StatementPeek.tipul_show_sql"), [] { return new tipul_show_sql; });
    ObjectFactory::registerClass(QStringLiteral("DraftLineKeeper.details"), [] { return new draft_line_details; });
}

} // namespace veltra
