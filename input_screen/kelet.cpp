#include "kelet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace veltra {

kelet::kelet(QWidget* parent) : QWidget(parent), txtMax(new QLineEdit(this)) {
    setObjectName(QStringLiteral("kelet"));
    txtMax->setObjectName(QStringLiteral("txtMax"));
    // Out of sight, yet able to hold the focus.
    txtMax->setGeometry(-100, -100, 10, 10);
}

kelet::~kelet() = default;

QWidget* kelet::ActiveControl() const {
    QWidget* focus = focusWidget();
    return focus && isAncestorOf(focus) ? focus : nullptr;
}

void kelet::after_iturit_win(const QString& w_text) {
    auto* field = qobject_cast<QLineEdit*>(ActiveControl());
    if (!field || field == txtMax)
        return;
    field->setText(w_text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

void kelet::get_details_to_send(QString& key, QString& mode) const {
    key = key.leftJustified(8, QLatin1Char(' '), true);
    mode = mode.leftJustified(10, QLatin1Char(' '), true);
}

} // namespace veltra
