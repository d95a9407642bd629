#pragma once
// The keyboard layer's watch over the key events of the whole application:
// the modifier keys held, the lock keys pressed where the window system
// cannot tell them, and the Hebrew layout typed by the client itself (see
// keyboard_layout.h).

#include <QEvent>
#include <Qt>

#include <array>

class QKeyEvent;

namespace veltra::keyboard {

// Qt hands one input event to the window, then to the focus widget, then up
// its parents, and an application filter sees it at each of them. This
// tells the first sight of an event from the later ones.
class FirstSight {
public:
    bool isFirst(const QEvent& event);

private:
    struct Seen {
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        quint64 timestamp = 0;
        int detail = 0;
        int modifiers = 0;
    };
    // One slot per kind of event; a press forgets the release seen, and a
    // release the press, so the same key typed twice is two events even
    // when Qt builds them at the same address.
    std::array<Seen, 6> seen_{};
};

// Installs the watch on the application (once; later calls do nothing).
void watchKeyEvents();

// Takes note of a key event the first time it is seen: the modifiers held,
// a lock key pressed, and, while the client types Hebrew itself, the text
// of the key changed into the Hebrew layout's character. The watch calls it
// for every key event; filters that must see the result first call it too.
void noteKeyEvent(QKeyEvent& event);

// The modifier keys held at the key event seen last.
Qt::KeyboardModifiers heldModifiers();

} // namespace veltra::keyboard
