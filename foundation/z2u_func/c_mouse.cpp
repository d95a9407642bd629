/*
 * Both getters take a fresh reading of the pointer inside trapped() and return one field of the
 * shared library record, whose X and Y are overwritten together on every call.
 */
#include "z2u_func/c_mouse.h"

#include "z2u_func/Module1.h"

#include <QCursor>

namespace veltra::z2u {
namespace {

// Reads the pointer into the library's record.
POINTAPI& readPointer() {
    const QPoint p = QCursor::pos();
    POINTAPI& record = libraryState().pointer;
    record.X = p.x();
    record.Y = p.y();
    return record;
}

} // namespace

c_mouse::c_mouse(QObject* parent) : QObject(parent) {}

int32_t c_mouse::getX() {
    return trapped(QStringLiteral("getX"), [] { return readPointer().X; });
}

int32_t c_mouse::getY() {
    return trapped(QStringLiteral("getY"), [] { return readPointer().Y; });
}

} // namespace veltra::z2u
