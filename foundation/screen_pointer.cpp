#include "screen_pointer.h"

#include <QGuiApplication>

namespace veltra {

void resetScreenPointer() {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace veltra
