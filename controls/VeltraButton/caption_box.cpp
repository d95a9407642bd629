/*
 * Turns the caption box's focus, key and pointer events into calls on its button, which does the
 * drawing and clicking. Enter and a mouse click share one path: both end in captionKeyReleased
 * with Return. Each call tests button_ first, because the button's destructor detaches the box, a
 * child widget that is deleted only later.
 */
#include "caption_box.h"

#include "VeltraButton.h"
#include "keyboard/virtual_keys.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace veltra::veltra_button {

namespace vk = keyboard::vk;

CaptionBox::CaptionBox(VeltraButton* button) : QLineEdit(button), button_(button) {
    setObjectName(QStringLiteral("lblCaption"));
    setText(QStringLiteral("Text1"));
    setAlignment(Qt::AlignCenter);
    setFrame(false);
    // The face shows through: the caption stands on the button's own colour.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    setAutoFillBackground(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void CaptionBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Typing cannot change the caption while the box has the focus.
    setReadOnly(true);
    if (button_)
        button_->captionFocusIn();
}

void CaptionBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    setReadOnly(false);
    // An Enter still held when the focus leaves no longer counts as pressed here.
    enterDown_ = false;
    if (button_)
        button_->captionFocusOut();
}

void CaptionBox::keyPressEvent(QKeyEvent* event) {
    switch (keyboard::virtualKeyOf(*event)) {
    case vk::Return:
        enterDown_ = true;
        event->accept();
        return;
    case vk::Left:
    case vk::Right: // they move the focus when they come up
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CaptionBox::keyReleaseEvent(QKeyEvent* event) {
    const int key = keyboard::virtualKeyOf(*event);
    if (key == vk::Return) {
        event->accept();
        // Only an Enter pressed in this box clicks, not one pressed elsewhere and released here. A
        // repeat release takes the flag and the next repeat press sets it again, so a held Enter
        // clicks once, at the end.
        if (!std::exchange(enterDown_, false) || event->isAutoRepeat())
            return;
    } else if (key == vk::Left || key == vk::Right) {
        event->accept();
    } else {
        QLineEdit::keyReleaseEvent(event);
    }
    if (button_)
        button_->captionKeyReleased(key);
}

void CaptionBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    mouseDown_ = true;
    if (button_)
        button_->pressedLook();
}

void CaptionBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    const bool wasDown = std::exchange(mouseDown_, false);
    // The pointer is over the caption box, not the face.
    if (button_)
        button_->releasedLook(false);
    // Dragging off the box before letting go cancels the click.
    if (button_ && wasDown && rect().contains(event->position().toPoint()))
        button_->captionKeyReleased(vk::Return);
}

void CaptionBox::enterEvent(QEnterEvent* event) {
    QLineEdit::enterEvent(event);
    if (button_)
        button_->watchPointer();
}

void CaptionBox::leaveEvent(QEvent* event) {
    QLineEdit::leaveEvent(event);
    if (button_)
        button_->watchPointer();
}

} // namespace veltra::veltra_button
