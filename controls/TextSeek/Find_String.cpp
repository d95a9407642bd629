/*
 * Builds the find box and turns the state of its widgets into strings and signals. The properties
 * keep no copies: the getters read the widgets and the setters write to them, so what the user
 * enters and what the host assigns are one and the same state. The find button and Return in the
 * text field both raise OkFind, after which the host can read the three properties.
 */
#include "Find_String.h"

#include "dialog_library/dialog_captions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace veltra {
Find_String::Find_String(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(dialog_library::interfaceDirection());
    txt_find_ = new QLineEdit(this);
    txt_find_->setObjectName(QStringLiteral("txt_find"));
    op_down_ = new QRadioButton(dialog_library::caption("FindStringOpDownCaption", "למטה"), this);
    op_up_ = new QRadioButton(dialog_library::caption("FindStringOpUpCaption", "למעלה"), this);
    // Both radio buttons have this widget as parent, so Qt unchecks one when the other is checked.
    op_down_->setChecked(true);
    chk_case_ = new QCheckBox(dialog_library::caption("FindStringChkCaseCaption", "התאמת אותיות גדולות וקטנות"), this);
    cmd_find_ = new QPushButton(dialog_library::caption("FindStringCmdFindCaption", "חפש"), this);
    cmd_find_->setDefault(true);
    cmd_cancel_ = new QPushButton(dialog_library::caption("FindStringCmdCancelCaption", "ביטול"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(txt_find_, 0, 0, 1, 2);
    layout->addWidget(cmd_find_, 0, 2);
    layout->addWidget(op_down_, 1, 0);
    layout->addWidget(op_up_, 1, 1);
    layout->addWidget(cmd_cancel_, 1, 2);
    layout->addWidget(chk_case_, 2, 0, 1, 2);
    connect(cmd_find_, &QPushButton::clicked, this, &Find_String::OkFind);
    connect(txt_find_, &QLineEdit::returnPressed, this, &Find_String::OkFind);
    connect(cmd_cancel_, &QPushButton::clicked, this, &Find_String::CancelFind);
}

QString Find_String::Text() const { return txt_find_->text(); }
void Find_String::setText(const QString& text) { txt_find_->setText(text); }

QString Find_String::Direct_Find() const { return op_up_->isChecked() ? QStringLiteral("UP") : QStringLiteral("DOWN"); }
// Case is ignored and anything but "UP" selects down: "up" gives "UP", "left" gives "DOWN".
void Find_String::setDirect_Find(const QString& direction) {
    (direction.compare(QLatin1String("UP"), Qt::CaseInsensitive) == 0 ? op_up_ : op_down_)->setChecked(true);
}

QString Find_String::DiferentChar() const { return chk_case_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }
// Only the exact text "1" ticks the box; "0" and "true" both clear it.
void Find_String::setDiferentChar(const QString& sw) { chk_case_->setChecked(sw == QLatin1String("1")); }

} // namespace veltra
