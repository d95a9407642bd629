#include "host_number_picture.h"

#include "mdl_Maintenance_values.h"
#include "vb/vb_values.h"

#include <cmath>

namespace veltra {
namespace {

QString pictureOf(const QString& hostFormat) {
    if (vb::Trim(hostFormat).isEmpty())
        return QString();
    QString picture = convert_to_vb_format(hostFormat);
    // Without a sign, a separator or a point the host means a whole number.
    if (!picture.startsWith(QLatin1Char('-')) && !picture.contains(QLatin1Char(',')) &&
        !picture.contains(QLatin1Char('.')))
        picture = QStringLiteral("0");
    return picture;
}

// The part of the picture the number is formatted with: a leading sign
// only says that the sign is shown.
QString formatPart(const QString& picture) {
    return picture.startsWith(QLatin1Char('-')) ? picture.mid(1) : picture;
}

} // namespace

double number_of_text(QString text) {
    text.remove(QLatin1Char(','));
    return vb::Val(text);
}

HostNumberPicture::HostNumberPicture(const QString& hostFormat)
    : picture_(pictureOf(hostFormat)), number_(formatPart(picture_)) {
    blank_ = vb::Trim(picture_).isEmpty();
    percent_ = picture_.endsWith(QLatin1Char('%'));
    signed_ = picture_.startsWith(QLatin1Char('-'));
}

void HostNumberPicture::apply(QString& value, const QString& type) const {
    if (blank_)
        return;
    if (percent_ && !value.isEmpty()) {
        QString typed = value;
        subtraction_achuz(typed, type);
        // A text that is no number is left as typed: the type check tells
        // the user.
        if (!vb::IsNumeric(typed))
            return;
        value = vb::Format(number_of_text(typed) / 100.0, QStringView());
    }
    if (!vb::IsNumeric(value))
        return;
    const QString shown = vb::RTrim(number_.format(number_of_text(value)));
    if (signed_) {
        value = shown;
        return;
    }
    // The shown number, not the value: it is rounded to the picture.
    value = shown.startsWith(QLatin1Char('-')) ? vb::Format(std::fabs(number_of_text(shown)), QStringView()) : shown;
}

const HostNumberPicture& HostNumberPictures::of(const QString& hostFormat) {
    auto it = pictures_.constFind(hostFormat);
    if (it == pictures_.constEnd())
        it = pictures_.insert(hostFormat, HostNumberPicture(hostFormat));
    return *it;
}

} // namespace veltra
