#pragma once
// Whether a name shows whole in the rectangle the X server shows it in: the
// columns of the picture that hold ink (pixels apart from the background,
// the picture's most frequent colour) must span the name's whole width in
// its font, less a few pixels of its letters' side bearings. A name cut at
// the cell's edge or shortened with an ellipsis spans less.

#include <QImage>

namespace veltra::screen_check {

// The width from the first to the last column holding ink, 0 for none.
int inkWidth(const QImage& picture);
// True when the ink spans the name's width (pixels) less the bearings.
bool showsWhole(const QImage& picture, int nameWidth);

} // namespace veltra::screen_check
