#pragma once
// One snapshot of the control's undo history: the document's plain text
// after a change and where the caret stood.

#include <QString>

namespace veltra {

class UndoElement {
public:
    QString Text;
    int TextLen = 0;
    int SelStart = 0;
};

} // namespace veltra
