#pragma once
// Geometry is kept in twips in the logic, as the host and the stored files
// give it; widgets are sized in pixels. This is the one converter at the
// widget edge: 15 twips to a pixel.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace veltra::twips {

constexpr int kPerPixel = 15;

constexpr int toPixels(int twips) { return twips >= 0 ? (twips + kPerPixel / 2) / kPerPixel
                                                      : -((-twips + kPerPixel / 2) / kPerPixel); }
constexpr int fromPixels(int pixels) { return pixels * kPerPixel; }

inline QRect toPixels(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
inline QSize toPixels(QSize twipsSize) { return {toPixels(twipsSize.width()), toPixels(twipsSize.height())}; }
inline QPoint toPixels(QPoint twipsPoint) { return {toPixels(twipsPoint.x()), toPixels(twipsPoint.y())}; }

} // namespace veltra::twips
