#pragma once
// The places of the input screen's controls in twips. The screen computes
// every position in twips; a widget can hold only whole pixels, so each
// control keeps the twips it was given beside its pixel geometry and gives
// them back exactly. A control never placed this way reads its pixel
// geometry in twips. The window's own size is its outer frame's (the main
// window's child frame around it when there is one), as the screen's
// arithmetic counts it.

#include <cstdint>

class QWidget;

namespace veltra::place {

int32_t left(const QWidget* control);
int32_t top(const QWidget* control);
int32_t width(const QWidget* control);
int32_t height(const QWidget* control);

void setLeft(QWidget* control, int32_t twips);
void setTop(QWidget* control, int32_t twips);
void setWidth(QWidget* control, int32_t twips);
void setHeight(QWidget* control, int32_t twips);
void move(QWidget* control, int32_t left, int32_t top, int32_t width, int32_t height);

// The window's outer size and its place in the main window, in twips.
int32_t windowWidth(const QWidget* form);
int32_t windowHeight(const QWidget* form);
int32_t windowLeft(const QWidget* form);
int32_t windowTop(const QWidget* form);
// The window's inner (client) width, in twips.
int32_t innerWidth(const QWidget* form);

} // namespace veltra::place
