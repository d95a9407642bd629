#pragma once
// A number field's host picture made ready once: the display format it
// stands for (convert_to_vb_format), whether it is signed or a percent, and
// the format read once, so that a screen of many rows does not read the
// same picture for every value. A screen keeps the pictures it has met.

#include "vb/vb_format.h"

#include <QHash>
#include <QString>

namespace veltra {

// The number a numeric text stands for, its thousands separators ignored.
double number_of_text(QString text);

class HostNumberPicture {
public:
    // From the field's format (26 characters, blank-padded; blank is none).
    explicit HostNumberPicture(const QString& hostFormat);

    // The field has no picture: values stay as they are.
    bool blank() const { return blank_; }
    // The display format the host picture stands for.
    const QString& picture() const { return picture_; }
    // Shows a value under the picture, in place: a value typed with a
    // percent sign under a percent picture is taken as its hundredth; a
    // number is formatted; under an unsigned picture a negative number is
    // given as its absolute value, a plain number (the host's unsigned
    // pictures show no sign). Texts that are no numbers stay as they are.
    void apply(QString& value, const QString& type) const;

private:
    bool blank_ = true;
    bool percent_ = false;
    bool signed_ = false;
    QString picture_;
    vb::NumberPicture number_;
};

class HostNumberPictures {
public:
    const HostNumberPicture& of(const QString& hostFormat);

private:
    QHash<QString, HostNumberPicture> pictures_;
};

} // namespace veltra
