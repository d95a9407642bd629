#pragma once
// Whether what the X server shows of a rectangle is what the widget there
// draws: the two pictures, of one size, may differ only in a few pixels
// (a text cursor's blink, a pointer drawn into the capture).

#include <QImage>

namespace veltra::screen_check {

struct PictureMatch {
    bool sameSize = false;
    double differing = 1.0; // the share of pixels that differ
    bool matches() const;
};

PictureMatch comparePictures(const QImage& shown, const QImage& drawn);

// The share of the picture's pixels that are of the colour (each channel
// within the tolerance of a match); 0 for an empty picture.
double shareOfColour(const QImage& picture, QRgb colour);

} // namespace veltra::screen_check
