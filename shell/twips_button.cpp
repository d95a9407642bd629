/*
 * The place is held in twips and turned into pixels only in place(), which every setter calls
 * after storing its value.
 */
#include "twips_button.h"

#include "geometry/twips.h"
#include "keyboard/virtual_keys.h"

#include <QMouseEvent>

namespace veltra {

// Applies the default place at once, 615 by 255 twips at the origin.
TwipsButton::TwipsButton(QWidget* parent) : QPushButton(parent) { place(); }

void TwipsButton::setLeft(int twips) {
    left_ = twips;
    place();
}

void TwipsButton::setTop(int twips) {
    top_ = twips;
    place();
}

void TwipsButton::setWidth(int twips) {
    width_ = twips;
    place();
}

void TwipsButton::setHeight(int twips) {
    height_ = twips;
    place();
}

void TwipsButton::place() { setGeometry(twips::toPixels(left_, top_, width_, height_)); }

void TwipsButton::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(keyboard::mouseButtonOf(event->button()), keyboard::shiftStateOf(event->modifiers()), twips::fromPixels(at.x()), twips::fromPixels(at.y()));
    // Runs after the signal's directly connected slots, so none of them may delete the button.
    QPushButton::mousePressEvent(event);
}

} // namespace veltra
