#pragma once
// A field number as the host writes it in a record: decimal digits, blanks
// around them. Every value of a screen's rows names its field so: the
// number is read straight, without a conversion through the locale.

#include <QStringView>

#include <optional>

namespace veltra {

inline std::optional<int> plainFieldNumber(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace veltra
