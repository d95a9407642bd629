#pragma once
// Hands one element's keys and focus to the control's handlers, in the
// system's key codes: a key going down (the handler may take it, so that the
// element does nothing more with it), the character it types (the handler
// may cancel it by setting it to 0), a key coming up, and the focus coming
// in. Made with the element as parent, so it goes with it.

#include <QObject>

#include <functional>

class QWidget;

namespace veltra::qry {

class ElementWatch : public QObject {
public:
    // The watch of the element, made at the first call.
    static ElementWatch& of(QWidget* element);

    std::function<bool(int key)> keyDown;
    std::function<void(int& keyAscii)> keyPress;
    std::function<void(int key)> keyUp;
    std::function<void()> gotFocus;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ElementWatch(QWidget* element);
};

} // namespace veltra::qry
