#include "VeltraButton.h"

#include "object_factory/object_factory.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPalette>

namespace veltra {

void register_VeltraButton() {
    ObjectFactory::registerClass(QStringLiteral("VeltraButtonProject.VeltraButton"),
                                 [] { return new VeltraButton; });
}

} // namespace veltra

VeltraButton::VeltraButton(QWidget* parent)
    : QPushButton(parent), backColor_(QApplication::palette().color(QPalette::Button)) {
    setCaption(QStringLiteral("Z2UCommand"));
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(b2kReasonMouse); });
}

void VeltraButton::setCaption(const QString& caption) {
    caption_ = caption;
    setText(caption);
}

void VeltraButton::setDefault(bool value) {
    default_ = value;
    if (value)
        setFocus(Qt::OtherFocusReason);
}

void VeltraButton::setFont(const QFont& font) { QPushButton::setFont(font); }

void VeltraButton::setBackColor(const QColor& color) {
    backColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Button, color);
    setPalette(p);
}

void VeltraButton::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    emit GotFocus();
}

void VeltraButton::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    emit LostFocus();
}
