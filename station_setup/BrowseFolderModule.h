#pragma once
// The folder browser of the settings program, over the common-dialog layer.

#include <QString>

class QWidget;

namespace veltra::station {

// The chosen folder as the browser gives it (no separator added); the start
// folder unchanged when the browser is cancelled. The browser opens on the
// start folder when it exists.
QString browse_for_folder(QWidget* owner, const QString& title, const QString& start_folder);

} // namespace veltra::station
