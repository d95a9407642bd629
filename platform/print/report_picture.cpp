#include "print/report_picture.h"

#include <cmath>

namespace veltra::print {
namespace {

// Dots per inch from a file's dots per metre, to the whole dot as files
// store it (96 dpi is kept as 3780 dots per metre).
double dpi(int dotsPerMeter) {
    return dotsPerMeter > 0 ? std::round(dotsPerMeter * 0.0254) : 96.0;
}

} // namespace

std::optional<ReportPicture> loadReportPicture(const QString& path) {
    QImage image(path);
    if (image.isNull())
        return std::nullopt;
    ReportPicture picture;
    const double dpiX = dpi(image.dotsPerMeterX());
    const double dpiY = dpi(image.dotsPerMeterY());
    picture.widthTwips = image.width() * 1440.0 / dpiX;
    picture.heightTwips = image.height() * 1440.0 / dpiY;
    picture.widthHimetric = int(std::lround(image.width() * 2540.0 / dpiX));
    picture.heightHimetric = int(std::lround(image.height() * 2540.0 / dpiY));
    picture.image = std::move(image);
    return picture;
}

} // namespace veltra::print
