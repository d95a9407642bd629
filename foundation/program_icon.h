#pragma once
// The program's own icon: the picture its windows show in their title bars
// and the desktop shows for them.

#include <QIcon>

namespace veltra {

QIcon programIcon();

} // namespace veltra
