#pragma once
// Format with the original language's picture strings.
//
// Number pictures: "0" a digit always shown, "#" a digit shown when
// significant, "." the decimal point, "," thousands grouping, "%" the value
// times 100 with a percent sign, quoted text and "\x" as literals, any other
// character shown as it stands. Up to three sections separated by ";" give
// the pictures of positive, negative and zero values; with one section a
// negative value gets a leading minus. Rounding is half away from zero on the
// value's decimal digits.
//
// Date and time pictures: d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss ("mm"
// right after an hour part or right before a seconds part means minutes);
// letter case does not matter; other characters are literals.

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <vector>

namespace veltra::vb {

// A number picture read once, for showing many values under it: the same
// result as Format(value, picture) without reading the picture each time.
class NumberPicture {
public:
    explicit NumberPicture(QStringView picture);
    ~NumberPicture();
    NumberPicture(const NumberPicture&);
    NumberPicture& operator=(const NumberPicture&);
    NumberPicture(NumberPicture&&) noexcept;
    NumberPicture& operator=(NumberPicture&&) noexcept;

    QString format(double value) const;

private:
    struct Section;
    std::vector<Section> sections_;
    bool empty_ = true;
};

QString Format(double value, QStringView picture);
QString Format(const QDateTime& value, QStringView picture);

// A text as the original's Format treats it: a numeric text (IsNumeric) takes
// a number picture, a day-first date or a time text a date picture; any
// other text, and any text with an empty picture, comes back unchanged.
QString Format(QStringView value, QStringView picture);

} // namespace veltra::vb
