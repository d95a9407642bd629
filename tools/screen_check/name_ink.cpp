#include "name_ink.h"

#include <QHash>

#include <cstdlib>

namespace veltra::screen_check {
namespace {

// Letters' side bearings and antialiasing may leave the outermost columns
// of a name's advance without visible ink.
constexpr int kBearings = 3;
// A pixel this far from the background in one channel is ink.
constexpr int kInkDistance = 60;

QRgb background(const QImage& picture) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000u];
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > best) {
            best = it.value();
            most = it.key();
        }
    return most;
}

bool isInk(QRgb pixel, QRgb back) {
    return std::abs(qRed(pixel) - qRed(back)) > kInkDistance || std::abs(qGreen(pixel) - qGreen(back)) > kInkDistance ||
           std::abs(qBlue(pixel) - qBlue(back)) > kInkDistance;
}

} // namespace

int inkWidth(const QImage& picture) {
    if (picture.isNull())
        return 0;
    const QRgb back = background(picture);
    int first = -1, last = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (isInk(picture.pixel(x, y), back)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

bool showsWhole(const QImage& picture, int nameWidth) {
    return nameWidth <= 0 || inkWidth(picture) >= nameWidth - kBearings;
}

} // namespace veltra::screen_check
