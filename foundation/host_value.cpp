#include "host_value.h"

#include "mdl_system.h"
#include "vb/vb_values.h"

#include <algorithm>
#include <iterator>

namespace veltra::host_value {
namespace {

// A whole number's text: an optional sign and one to nine digits (so it
// fits the conversion), blanks around it allowed; false for anything else.
bool readWhole(QStringView text, int& number) {
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    const bool negative = from < to && text[from] == QLatin1Char('-');
    if (from < to && (negative || text[from] == QLatin1Char('+')))
        ++from;
    if (to - from < 1 || to - from > 9)
        return false;
    // Read here rather than by the locale's conversion: a stream of rows has
    // one to read for every value.
    int n = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c - u'0');
    }
    number = negative ? -n : n;
    return true;
}

// Between apostrophes: the error document doubles a double quote.
QString quoted(QStringView text) { return QLatin1Char('\'') + text.toString() + QLatin1Char('\''); }

// Columns `from` to `from` + 8 (0-based) of a prefix, as far as it reaches.
QStringView colourPart(QStringView prefix, qsizetype from) {
    return from < prefix.size() ? prefix.sliced(from, std::min<qsizetype>(9, prefix.size() - from)) : QStringView();
}

// One colour of a display prefix: blank for none, else three parts.
void checkColour(QStringView part, const char* what) {
    if (std::all_of(part.begin(), part.end(), [](QChar c) { return c == QLatin1Char(' '); }))
        return;
    if (part.size() < 9)
        throw Refused(QStringLiteral("%1 %2 is shorter than its nine columns").arg(QLatin1String(what), quoted(part)));
    for (int k = 0; k < 3; ++k) {
        int n = 0;
        if (!readWhole(part.sliced(k * 3, 3), n) || n > 255)
            throw Refused(QStringLiteral("%1 %2 is not three numbers up to 255").arg(QLatin1String(what), quoted(part)));
    }
}

} // namespace

Refused::Refused(QString why) : why_(std::move(why)), what_(why_.toUtf8()) {}

int wholeNumber(const QString& text, int low, int high, const char* what) {
    int n = 0;
    if (!readWhole(text, n) || n < low || n > high)
        throw Refused(QStringLiteral("%1 %2 is not a whole number from %3 to %4")
                          .arg(QLatin1String(what), quoted(vb::Trim(text)))
                          .arg(low)
                          .arg(high));
    return n;
}

int16_t fieldNumber(const QString& text, int fields) {
    return int16_t(wholeNumber(text, 1, fields, "field number"));
}

bool fieldOutsideTable(const QString& text, int fields) {
    int n = 0;
    return readWhole(text, n) && (n < 1 || n > fields);
}

void checkDisplayColours(QStringView prefix) {
    // Most prefixes are blank: one comparison for them.
    static constexpr char16_t kBlanks[] = u"                  ";
    if (prefix.size() <= qsizetype(std::size(kBlanks)) - 1 && prefix == QStringView(kBlanks, prefix.size()))
        return;
    checkColour(colourPart(prefix, 0), "background colour");
    checkColour(colourPart(prefix, 9), "text colour");
}

void refuseRecord(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                  const Refused& refused) {
    write_to_err_doc(0, QStringLiteral("host record %1 refused: %2; OBJ=>%3 OBJ_NUM=>%4 DATA=>%5")
                            .arg(op, refused.why(), obj, obj_num, data));
}

} // namespace veltra::host_value
