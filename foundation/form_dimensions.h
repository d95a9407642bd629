#pragma once
// The positional properties of a form or a control, read and written by
// name in twips, so that any object having them can be placed: Left, Top,
// Width and Height, and for a line X1, X2, Y1 and Y2. An object that
// declares a property of that name (a Qt property) keeps the value as it is
// given; a widget without one is placed by its geometry, converted at the
// widget edge (a form shown as a child of the main window by the child
// window around it). An object without the property raises the language's
// error 438.

#include <QObject>
#include <optional>

class QWidget;

namespace veltra {

double getDimension(const QObject* object, const char* name);
void setDimension(QObject* object, const char* name, double twips);

// The widget that carries a form's place on the screen: the child window
// around a form shown inside the main window, else the widget itself.
QWidget* formFrame(QWidget* form);

// A form's window state: 0 normal, 1 minimised, 2 maximised; none for an
// object that is no form (a control).
std::optional<int> formWindowState(const QObject* object);

} // namespace veltra
