#pragma once
// The control's numbered messages (codes 1 to 14), texts as stored.

#include <QString>

class QWidget;

namespace veltra::qry {

// The text of a code; empty outside 1 to 14.
QString designerMessageText(int code);

// The title of the control's messages and questions.
QString designerMessageTitle();

// The message box style that reads a box right to left where its owner
// reads that way (the interface's direction without an owner); 0 where not.
int designerReading(const QWidget* owner);

} // namespace veltra::qry
