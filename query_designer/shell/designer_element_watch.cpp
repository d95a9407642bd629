/*
 * Turns a widget's key and focus events into calls of callbacks set on its watch. of() returns the
 * watch already among the widget's children or makes one, which the widget then owns. Callers
 * therefore share one set of callbacks.
 */
#include "shell/designer_element_watch.h"

#include "keyboard/virtual_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace veltra::qry {

ElementWatch::ElementWatch(QWidget* element) : QObject(element) {
    element->installEventFilter(this);
}

ElementWatch& ElementWatch::of(QWidget* element) {
    for (QObject* child : element->children())
        if (auto* watch = dynamic_cast<ElementWatch*>(child))
            return *watch;
    return *new ElementWatch(element);
}

bool ElementWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A true answer swallows the key, and keyPress is not called.
        if (keyDown && keyDown(keyboard::virtualKeyOf(*key)))
            return true;
        if (keyPress) {
            int ascii = keyboard::keyAsciiOf(*key);
            // Return, Tab and Escape are not offered to keyPress; a callback that sets ascii to 0
            // swallows the key.
            if (ascii != 0 && ascii != 13 && ascii != 9 && ascii != 27) {
                keyPress(ascii);
                if (ascii == 0)
                    return true;
            }
        }
        break;
    }
    case QEvent::KeyRelease:
        if (keyUp)
            keyUp(keyboard::virtualKeyOf(*static_cast<QKeyEvent*>(event)));
        break;
    case QEvent::FocusIn:
        if (gotFocus)
            gotFocus();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace veltra::qry
