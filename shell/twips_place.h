#pragma once
// A control's place in twips (Left, Top, Width, Height), kept exactly as set
// as the control's properties of those names, so that places computed from
// one another do not drift through the pixels the widget is drawn at. A
// place never set is read from the widget's geometry.

class QWidget;

namespace veltra {

int twipsOf(const QWidget* control, const char* name);
void setTwips(QWidget* control, const char* name, int twips);
void placeTwips(QWidget* control, int left, int top, int width, int height);

} // namespace veltra
