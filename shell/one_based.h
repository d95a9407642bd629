#pragma once
// Collections of controls that count their elements from 1 (toolbar
// buttons, drop-down items, status panels): a position outside them is the
// run-time error 35600, index out of bounds.

#include "vb/vb_values.h"

#include <QList>

namespace veltra {

template <class T>
T oneBased(const QList<T>& elements, int index) {
    if (index < 1 || index > elements.size())
        throw vb::VbError(vb::IndexOutOfBounds);
    return elements.at(index - 1);
}

} // namespace veltra
