#pragma once
// The text of the control a command works on: a field of an input screen
// (its text box), a grid (its current cell), or a plain text box. The
// focus may rest on an inner part of the control; the control is found
// from there. Any other control has no text: a run-time error 438.

#include <QString>

class QWidget;

namespace veltra {

QString controlText(QWidget* control);
void setControlText(QWidget* control, const QString& text);
// Whether the control takes entry: its own Enabled (a field's or a grid's,
// not that of its inner part).
bool controlEnabled(QWidget* control);

} // namespace veltra
