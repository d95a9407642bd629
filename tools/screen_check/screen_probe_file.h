#pragma once
// The client's account of what it shows (probe.txt, written by the client
// on request): the rectangle of its grid in view and the whole grid's, in
// screen pixels, the grid's rows, the screen's window frame and the work
// area it opens in, and the X window of each top-level window by its name.

#include <QHash>
#include <QRect>
#include <QString>

namespace veltra::screen_check {

struct ScreenProbe {
    QRect grid;      // the part of the input screen's grid in view
    QRect gridWhole; // the whole grid, wherever its windows place it
    QRect frame;     // the screen's window with its title bar
    QRect area;      // the main window's work area
    int gridRow = -1;
    int gridTop = -1;
    int gridBottom = -1;
    QHash<QString, quint32> windows; // name → X window
};

// The probe in the text; false with the line it could not read in error.
bool readProbe(const QString& text, ScreenProbe& probe, QString& error);

} // namespace veltra::screen_check
