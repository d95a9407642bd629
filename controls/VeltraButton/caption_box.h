#pragma once
// The flat button's caption box: a one-line box that shows the caption as
// written (ampersands included), centred, and is the part of the button that
// takes the keyboard focus. It is read-only while it has the focus. It hands
// its keys, clicks, focus changes and pointer crossings to its button.

#include <QLineEdit>

class VeltraButton;

namespace veltra::veltra_button {

class CaptionBox : public QLineEdit {
    Q_OBJECT
public:
    explicit CaptionBox(VeltraButton* button);

    // Moves the focus along the window's focus chain, as Tab and Shift+Tab do.
    void moveFocus(bool next) { focusNextPrevChild(next); }
    // The button is going: what the box still hears (the focus leaving it
    // as it goes too) is no longer the button's.
    void detach() { button_ = nullptr; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    VeltraButton* button_;
    // Enter counts when it went down here too: the Enter that opened the
    // button's window from elsewhere does not press the button on its way up.
    bool enterDown_ = false;
    bool mouseDown_ = false;
};

} // namespace veltra::veltra_button
