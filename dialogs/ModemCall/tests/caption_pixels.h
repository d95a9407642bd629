#pragma once
// How much of a picture is drawn in black: a caption over the dialler's
// light background.

#include <QImage>

namespace veltra::modem_call {

inline int darkPixels(const QImage& picture) {
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += picture.pixelColor(x, y).lightness() < 60;
    return dark;
}

} // namespace veltra::modem_call
