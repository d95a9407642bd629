#pragma once
// Whether the texts a window shows fit where they are drawn: a test's
// counterpart of what the user sees cut at a control's edge.

#include <QStringList>

class QWidget;

namespace veltra::testing {

// Every text the window shows (shown_text/shown_text.h) that needs more
// room than its control gives it, each as "object name: text (needed,
// had)".
QStringList textsWiderThanTheirRoom(const QWidget& window);

} // namespace veltra::testing
