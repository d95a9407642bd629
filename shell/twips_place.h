#pragma once
// A control's place in twips (Left, Top, Width, Height; a line's X1, Y1,
// X2, Y2), kept exactly as set as the control's properties of those names,
// so that places computed from one another do not drift through the pixels
// the widget is drawn at. Whoever changes one of those properties (the
// resolution service sets them by name) moves the control. A place never
// set is read from the widget's geometry.

class QFrame;
class QWidget;

namespace veltra {

int twipsOf(const QWidget* control, const char* name);
void setTwips(QWidget* control, const char* name, int twips);
void placeTwips(QWidget* control, int left, int top, int width, int height);
// A line from (x1, y1) to (x2, y2), drawn one pixel wide at the least.
void placeLine(QFrame* line, int x1, int y1, int x2, int y2);

} // namespace veltra
