/*
 * Turns Qt key and mouse events into the edit field's signals. The inner text box emits on the
 * field it was given and passes events on to QLineEdit, unless a handler stopped or replaced a
 * key. The image box keeps its mouse events and emits its own signal. Both remember a press, so a
 * release counts as a click only after a press and inside the widget.
 */
#include "inner_parts.h"

#include "VlpTextBox.h"
#include "codepage/codepage.h"
#include "geometry/twips.h"
#include "keyboard/virtual_keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace veltra::vlp {

InnerTextBox::InnerTextBox(VlpTextBox* field) : QLineEdit(field), field_(field) {
    setObjectName(QStringLiteral("txt"));
    setFrame(false);
}

// KeyDown, then KeyPress for a key that gives a character: a key code the
// host sets to 0 goes no further, a character code set to 0 types nothing,
// and a character code changed to another character types that one instead.
void InnerTextBox::keyPressEvent(QKeyEvent* event) {
    // Handlers get both locals by reference, but only a keyCode of 0 has an effect afterwards; the
    // character is still read from the event.
    int keyCode = keyboard::virtualKeyOf(*event);
    int shift = keyboard::shiftStateOf(event->modifiers());
    emit field_->KeyDown(keyCode, shift);
    if (keyCode == 0) {
        event->accept();
        return;
    }
    const int typed = keyboard::keyAsciiOf(*event);
    int keyAscii = typed;
    if (typed != 0)
        emit field_->KeyPress(keyAscii);
    // A key without a character leaves both at 0, so it reaches QLineEdit too.
    if (keyAscii == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // Control codes are dropped: 'a' changed to 8 types nothing. insert() ignores read-only, hence
    // the check.
    if (keyAscii >= 32 && !isReadOnly())
        insert(QString(codepage::fromCode(keyAscii)));
}

void InnerTextBox::keyReleaseEvent(QKeyEvent* event) {
    int keyCode = keyboard::virtualKeyOf(*event);
    int shift = keyboard::shiftStateOf(event->modifiers());
    // A held key sends repeated releases; only the real one raises KeyUp.
    if (!event->isAutoRepeat())
        emit field_->KeyUp(keyCode, shift);
    QLineEdit::keyReleaseEvent(event);
}

void InnerTextBox::mousePressEvent(QMouseEvent* event) {
    int button = keyboard::mouseButtonOf(event->button());
    int shift = keyboard::shiftStateOf(event->modifiers());
    // Multiplying keeps fractions of a pixel: at 15 twips a pixel, 10.5 becomes 157.5.
    float x = float(twips::fromPixels(1) * event->position().x());
    float y = float(twips::fromPixels(1) * event->position().y());
    emit field_->MouseDown(button, shift, x, y);
    pressed_ = true;
    QLineEdit::mousePressEvent(event);
}

void InnerTextBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (std::exchange(pressed_, false) && rect().contains(event->position().toPoint()))
        emit field_->Click();
}

void InnerTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // This leaves pressed_ false, so the release that follows raises no second Click.
    QLineEdit::mouseDoubleClickEvent(event);
    emit field_->DblClick();
}

ImageBox::ImageBox(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Img"));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ImageBox::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The exchange stands first so that the flag is cleared even when a later test fails.
    if (std::exchange(pressed_, false) && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
}

RequiredLine::RequiredLine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LineHova"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RequiredLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(QColor(192, 0, 0), 1, Qt::DotLine));
    p.drawLine(0, 0, width(), 0);
}

} // namespace veltra::vlp
