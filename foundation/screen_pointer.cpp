#include "screen_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace veltra {

void resetScreenPointer() {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void showWaitPointer() {
    const QCursor* current = QGuiApplication::overrideCursor();
    if (!current || current->shape() != Qt::WaitCursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

} // namespace veltra
