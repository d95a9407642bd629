/*
 * Works on Qt's stack of override pointers: the show functions push a shape unless it is already
 * on top, so repeated calls do not pile up.
 */
#include "screen_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace veltra {

void resetScreenPointer() {
    // One restore takes off one entry, and wait and busy pointers may be stacked.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void showWaitPointer() {
    const QCursor* current = QGuiApplication::overrideCursor();
    if (!current || current->shape() != Qt::WaitCursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void showBusyArrowPointer() {
    const QCursor* current = QGuiApplication::overrideCursor();
    if (!current || current->shape() != Qt::BusyCursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

} // namespace veltra
