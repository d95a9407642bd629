/*
 * Judges two pictures pixel by pixel by their largest channel difference, so slight shifts of
 * colour pass. comparePictures stores the share of differing pixels in a PictureMatch, and
 * matches() holds it against the allowed share. shareOfColour applies the same tolerance to one
 * fixed colour.
 */
#include "picture_match.h"

#include <algorithm>
#include <cstdlib>

namespace veltra::screen_check {
namespace {

// A pixel differs when one of its channels is off by more than this.
constexpr int kChannelTolerance = 48;
// The share of differing pixels a match allows.
constexpr double kAllowedShare = 0.005;

} // namespace

bool PictureMatch::matches() const { return sameSize && differing <= kAllowedShare; }

PictureMatch comparePictures(const QImage& shown, const QImage& drawn) {
    PictureMatch result;
    // Two null pictures have equal sizes, so the null test is what keeps them from a division by
    // zero below.
    if (shown.size() != drawn.size() || shown.isNull())
        return result;
    result.sameSize = true;
    // RGB32 holds one QRgb per pixel, which the casts of the scan lines rely on.
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = drawn.convertToFormat(QImage::Format_RGB32);
    qint64 off = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                    std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
            // A channel off by exactly 48 still counts as equal.
            if (d > kChannelTolerance)
                ++off;
        }
    }
    // Of 300 by 200 pixels, 0.005 allows 300, so a caret of 18 passes.
    result.differing = double(off) / (double(a.width()) * a.height());
    return result;
}

double shareOfColour(const QImage& picture, QRgb colour) {
    if (picture.isNull())
        return 0;
    const QImage a = picture.convertToFormat(QImage::Format_RGB32);
    qint64 same = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::max({std::abs(qRed(row[x]) - qRed(colour)), std::abs(qGreen(row[x]) - qGreen(colour)),
                          std::abs(qBlue(row[x]) - qBlue(colour))}) <= kChannelTolerance)
                ++same;
    }
    return double(same) / (double(a.width()) * a.height());
}

} // namespace veltra::screen_check
