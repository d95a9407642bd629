#pragma once
// The control's numbered messages (codes 1 to 14), texts as stored.

#include <QString>

namespace veltra::qry {

// The text of a code; empty outside 1 to 14.
QString designerMessageText(int code);

// The title of the control's messages and questions.
QString designerMessageTitle();

} // namespace veltra::qry
