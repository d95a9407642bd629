#pragma once
// A picture file (BMP, JPG and what else Qt reads) as the report draws it:
// at its natural size, from the resolution stored in the file (96 dpi when
// it stores none).

#include <QImage>
#include <QString>

#include <optional>

namespace veltra::print {

struct ReportPicture {
    QImage image;
    double widthTwips = 0;
    double heightTwips = 0;
    // The sizes in hundredths of a millimetre, as picture objects give them.
    int widthHimetric = 0;
    int heightHimetric = 0;
};

std::optional<ReportPicture> loadReportPicture(const QString& path);

} // namespace veltra::print
