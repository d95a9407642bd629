#pragma once
// The texts a window shows, each where it is drawn and with the room it
// has: the labels, buttons, check boxes, options, frame captions, tabs and
// list items in view, each with the pixels its text needs in the control's
// own font and the pixels the control gives it (the width, or for a wrapped
// label the height its lines need). A text that needs more than its room is
// cut at the control's edge where the user reads it.

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace veltra::shown_text {

struct ShownText {
    const QWidget* widget = nullptr;
    QString kind;  // "label", "button", "frame", "tab", "list_item"
    QRect place;   // on the screen
    QString text;  // as the control holds it, an access key's & removed
    int needed = 0;
    int room = 0;
    bool fits() const { return needed <= room; }
};

// Every text of the window and of the controls in it that show.
QList<ShownText> shownTexts(const QWidget& window);

} // namespace veltra::shown_text
