#pragma once
// The background brush of a kind of window: every window of the kind
// paints its background with it from then on (the main window paints its
// tool bar and status bars white this way).

#include <QBrush>
#include <cstdint>

class QWidget;

namespace veltra {

// Mode 1: the kind of target itself; mode 2: the kind of target's first
// tool bar; any other mode, or a target without such a tool bar, changes
// nothing.
void SetToolbarBackground(QWidget* target, const QBrush& brush, int32_t mode);

} // namespace veltra
