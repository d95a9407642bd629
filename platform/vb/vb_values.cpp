/*
 * Visual Basic's value conversions and string functions over Qt types, where failures that VB
 * reports at run time are thrown as VbError. Text on its way to an integer is first judged as a
 * whole by IsNumeric, then stripped of commas, read by Val and finally rounded and range-checked;
 * Val used alone is lenient and takes whatever number the text starts with. Day-first dates are
 * split and checked by dateFromDayFirst, which answers a null QDate on failure, and CDate turns
 * that into a type mismatch. The functions here keep no state between calls, so they can be called
 * in any order.
 */
#include "vb/vb_values.h"
#include "vb/grid_date_form.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace veltra::vb {

// The base class gets the description as UTF-8 for what(), while description_ keeps the QString
// itself.
VbError::VbError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

VbError::VbError(int number, const QString& description, const QString& source)
    : VbError(number, description) {
    source_ = source;
}

// With a number alone the text comes from errorDescription, so a number it does not list still
// gets the generic description.
VbError::VbError(int number) : VbError(number, errorDescription(number)) {}

QString errorDescription(int number) {
    switch (number) {
    case InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case Overflow: return QStringLiteral("Overflow");
    case OutOfMemory: return QStringLiteral("Out of memory");
    case SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case DivisionByZero: return QStringLiteral("Division by zero");
    case TypeMismatch: return QStringLiteral("Type mismatch");
    case FileNotFound: return QStringLiteral("File not found");
    case FileAlreadyOpen: return QStringLiteral("File already open");
    case PermissionDenied: return QStringLiteral("Permission denied");
    case PathNotFound: return QStringLiteral("Path not found");
    case ObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case PropertyReadOnly: return QStringLiteral("Property is read-only");
    case ObjectRequired: return QStringLiteral("Object required");
    case CannotCreateObject: return QStringLiteral("ActiveX component can't create object");
    case ObjectDoesNotSupport: return QStringLiteral("Object doesn't support this property or method");
    case ControlNotFound: return QStringLiteral("Control not found");
    case IndexOutOfBounds: return QStringLiteral("Index out of bounds");
    case ElementNotFound: return QStringLiteral("Element not found");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

namespace {

// ASCII digits only: QChar::isDigit would also accept digits of other scripts, which Val could not
// narrow to char.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The value of a digit in base 8 or 16, or -1.
int digitIn(QChar c, int base) {
    const char16_t u = QChar(c).toUpper().unicode();
    int d = -1;
    if (u >= '0' && u <= '9')
        d = u - '0';
    else if (u >= 'A' && u <= 'F')
        d = u - 'A' + 10;
    // One test covers both refusals: "9" in base 8 gives 9, which is not below the base, and a
    // character that is no digit has left d at -1.
    return d < base ? d : -1;
}

} // namespace

// The quick path of Val: an optional minus, digits and at most one point, with nothing else in the
// text. "-12.50" becomes mantissa 1250 with two decimals, 1250 / 100 = 12.5, then -12.5. On false,
// value is left untouched and the caller must read the text another way.
bool plainDecimal(QStringView text, double& value) {
    // A mantissa of up to fifteen digits and a power of ten up to 10^15 are
    // exact in a double, so their one division rounds as the full reading.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t* c = text.utf16();
    const char16_t* const end = c + text.size();
    const bool negative = c != end && *c == u'-';
    c += negative ? 1 : 0;
    const char16_t* const whole = c;
    quint64 mantissa = 0; // wraps past twenty digits; such a text is refused below
    // A character below "0" gives a negative difference, which turns into a huge unsigned number,
    // so one comparison tests both ends of the range.
    while (c != end && unsigned(*c - u'0') <= 9)
        mantissa = mantissa * 10 + unsigned(*c++ - u'0');
    qsizetype digits = c - whole, decimals = 0;
    if (c != end && *c == u'.') {
        const char16_t* const fraction = ++c;
        while (c != end && unsigned(*c - u'0') <= 9)
            mantissa = mantissa * 10 + unsigned(*c++ - u'0');
        decimals = c - fraction;
        digits += decimals;
    }
    // Leading zeros count as digits too. Since decimals never exceeds digits, the limit of fifteen
    // also keeps the index into kPowersOfTen within the table.
    if (c != end || digits == 0 || digits > 15)
        return false;
    const double v = double(mantissa) / kPowersOfTen[decimals];
    value = negative ? -v : v;
    return true;
}

// Reads the longest number at the start of the text and gives 0 when there is none: "12abc" is 12
// and "1 234" is 1234. A comma ends the number, so callers that accept grouping must remove commas
// first.
double Val(QStringView text) {
    if (double v; plainDecimal(text, v))
        return v;
    // Val ignores blanks, tabs and line feeds anywhere in the text. It is on
    // every path that reads a number out of a record or a cell, so it reads
    // into buffers on the stack.
    QVarLengthArray<QChar, 64> s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            s.append(c);
    if (s.size() >= 2 && s[0] == QLatin1Char('&')) {
        const QChar kind = s[1].toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base) {
            qint64 v = 0;
            qsizetype i = 2;
            // Stopping once v passes 32 bits keeps the next multiplication far inside qint64. With
            // no digits after the prefix the loop does nothing and the result is 0.
            for (; i < s.size() && v <= 0xFFFFFFFFLL; ++i) {
                const int d = digitIn(s[i], base);
                if (d < 0)
                    break;
                v = v * base + d;
            }
            // A hexadecimal or octal literal is an Integer when it fits in 16
            // bits, a Long when it fits in 32 ("&HFFFF" is -1, "&HFFFF&" 65535).
            const bool asLong = i < s.size() && s[i] == QLatin1Char('&');
            if (!asLong && v <= 0xFFFF)
                return double(int16_t(uint16_t(v)));
            // The same wrap at 32 bits: "&H10000" is 65536, while "&HFFFFFFFF" is -1.
            if (v <= 0xFFFFFFFFLL)
                return double(int32_t(uint32_t(v)));
            return double(v);
        }
    }
    qsizetype i = 0;
    QVarLengthArray<char, 64> num;
    auto take = [&] { num.append(char(s[i++].unicode())); };
    // A leading minus is copied, but a leading plus is skipped because std::from_chars does not
    // accept one. After an exponent mark it does, so there both signs are copied.
    if (i < s.size() && s[i] == QLatin1Char('-'))
        take();
    else if (i < s.size() && s[i] == QLatin1Char('+'))
        ++i;
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) {
        take();
        digits = true;
    }
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        take();
        while (i < s.size() && isDigit(s[i])) {
            take();
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // VB also writes exponents with D, which from_chars does not know, so either letter is stored
    // as "e": "1D3" reads as 1000.
    if (i < s.size() && (s[i].toUpper() == QLatin1Char('E') || s[i].toUpper() == QLatin1Char('D'))) {
        const qsizetype mantissa = num.size();
        num.append('e');
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            take();
        bool expDigits = false;
        while (i < s.size() && isDigit(s[i])) {
            take();
            expDigits = true;
        }
        // A letter without exponent digits was not an exponent, so the number is cut back to its
        // mantissa: "5 days" is collected as "5e" and ends as "5".
        if (!expDigits)
            num.resize(mantissa);
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    if (ec == std::errc::result_out_of_range)
        // An exponent past the range of a double reads as Qt reads it.
        return QString::fromLatin1(num.data(), num.size()).toDouble();
    return value;
}

// Unlike Val, the whole text must be a number: "12 kg" and an empty or blank text are refused, and
// blanks are allowed only at the ends.
bool IsNumeric(QStringView text) {
    qsizetype i = 0, n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    if (i >= n)
        return false;
    if (n - i >= 3 && text[i] == QLatin1Char('&')) {
        const QChar kind = text[i + 1].toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (!base)
            return false;
        for (qsizetype j = i + 2; j < n; ++j)
            if (digitIn(text[j], base) < 0)
                return false;
        return true;
    }
    if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))
        ++i;
    bool digits = false;
    // A comma is accepted anywhere after the first digit of the whole part, without checking
    // groups of three: "1,23" passes, ",5" does not.
    while (i < n && (isDigit(text[i]) || (digits && text[i] == QLatin1Char(',')))) {
        digits = digits || isDigit(text[i]);
        ++i;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return false;
    if (i < n && (text[i].toUpper() == QLatin1Char('E') || text[i].toUpper() == QLatin1Char('D'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        bool expDigits = false;
        while (i < n && isDigit(text[i])) {
            expDigits = true;
            ++i;
        }
        // Val would drop such an unfinished exponent; here it makes the text non-numeric, so "1E"
        // is refused.
        if (!expDigits)
            return false;
    }
    return i == n;
}

namespace {

template <class T>
T roundChecked(double value) {
    // NaN compares false with both limits, so it would slip through the range check below into an
    // undefined cast.
    if (std::isnan(value))
        throw VbError(Overflow);
    const double r = std::nearbyint(value); // the default rounding mode is half to even
    // The range is tested after rounding: for int16_t, 32767.4 rounds to 32767 and passes, while
    // 32767.5 rounds to 32768 and overflows. Infinities are caught here as well.
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        throw VbError(Overflow);
    return static_cast<T>(r);
}

double numberOf(QStringView text) {
    if (!IsNumeric(text))
        throw VbError(TypeMismatch);
    QString s = text.toString();
    // Val stops at a comma, so without this "1,234" would read as 1.
    s.remove(QLatin1Char(','));
    return Val(s);
}

} // namespace

int16_t CInt(double value) { return roundChecked<int16_t>(value); }
int32_t CLng(double value) { return roundChecked<int32_t>(value); }
// Text can fail in two ways: "abc" raises TypeMismatch in numberOf, and "40000" is numeric but
// raises Overflow when rounded to 16 bits.
int16_t CInt(QStringView text) { return CInt(numberOf(text)); }
int32_t CLng(QStringView text) { return CLng(numberOf(text)); }

bool CBool(double value) { return value != 0.0; }

// The words true and false are tried first, in any letter case; other text must be numeric, so "0"
// is false, "-1" is true and an empty text raises TypeMismatch.
bool CBool(QStringView text) {
    const QString t = text.trimmed().toString();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return CBool(numberOf(t));
}

// Only the space character is trimmed here and in RTrim and Trim; tabs and line ends stay, which
// QStringView::trimmed would remove.
QString LTrim(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i).toString();
}

QString RTrim(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.left(n).toString();
}

QString Trim(QStringView text) {
    qsizetype i = 0, n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    // The bound n > i stops the two scans from crossing in a text of spaces only, which gives an
    // empty result.
    while (n > i && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.mid(i, n - i).toString();
}

// Text with nothing to trim is returned as it is, sharing its data instead of copying it. The
// empty test must come first, since front() and back() need at least one character.
QString Trim(const QString& text) {
    if (text.isEmpty() || (text.front() != QLatin1Char(' ') && text.back() != QLatin1Char(' ')))
        return text;
    return Trim(QStringView(text));
}

// A length past the end gives the whole text; only a negative one is an error. Right follows the
// same rule.
QString Left(QStringView text, qsizetype length) {
    if (length < 0)
        throw VbError(InvalidProcedureCall);
    return text.left(std::min(length, text.size())).toString();
}

QString Right(QStringView text, qsizetype length) {
    if (length < 0)
        throw VbError(InvalidProcedureCall);
    return text.right(std::min(length, text.size())).toString();
}

// Positions count from 1: Mid("abcdef", 3, 2) starts at offset 2 and gives "cd". A negative length
// means up to the end, and a start past the end gives an empty string rather than an error.
QString Mid(QStringView text, qsizetype start, qsizetype length) {
    if (start < 1)
        throw VbError(InvalidProcedureCall);
    if (start > text.size())
        return QString();
    const qsizetype from = start - 1;
    const qsizetype avail = text.size() - from;
    return text.mid(from, length < 0 ? avail : std::min(length, avail)).toString();
}

QString StrReverse(QStringView text) {
    QString r(text.size(), Qt::Uninitialized);
    std::reverse_copy(text.begin(), text.end(), r.data());
    return r;
}

// Gives exactly width characters, like a VB fixed-length string: at width 5 "abc" gets two
// trailing spaces, and at width 3 "abcdef" is cut to "abc".
QString Fixed(QStringView text, qsizetype width) {
    if (width <= 0)
        return QString();
    return text.toString().leftJustified(width, QLatin1Char(' '), true);
}

// Months and days outside their usual range carry over instead of failing: month 13 is January of
// the next year, and day 0 of March 2024 is 29 February 2024. Years 0 to 29 mean 2000 to 2029, and
// 30 to 99 mean 1930 to 1999.
QDate DateSerial(int year, int month, int day) {
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    int m0 = month - 1;
    // C++ division truncates towards zero, so negative months need their own formula to round
    // down. Month 0 gives m0 = -1, a year less by 12 / 12 = 1, and the next line turns m0 into 11,
    // December.
    int y = year + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
    m0 = ((m0 % 12) + 12) % 12;
    const QDate first(y, m0 + 1, 1);
    if (!first.isValid())
        return QDate();
    const QDate date = first.addDays(day - 1);
    // The year limits are tested last because adding the days can move the date into another year.
    return date.year() >= kFirstYear && date.year() <= kLastYear ? date : QDate();
}

QDate dateFromDayFirst(QStringView text) {
    // The grid's own form is read in place (exports and sorts ask it of
    // every date cell of a grid); every other form is split below (to the
    // same date for this form).
    if (const int64_t day = julianDayOfGridDate(text); day >= 0)
        return day > 0 ? QDate::fromJulianDay(day) : QDate();
    const QStringView t = text.trimmed();
    QStringView parts[3];
    int count = 0;
    qsizetype start = 0;
    // The loop runs one step past the last character so that the end of the text closes the last
    // part as a separator would.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t[i] != QLatin1Char('/') && t[i] != QLatin1Char('-') && t[i] != QLatin1Char('.'))
            continue;
        // A fourth part is refused before it could be written past the end of parts.
        if (count == 3)
            return QDate();
        parts[count++] = t.mid(start, i - start);
        start = i + 1;
    }
    if (count != 3)
        return QDate();
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].trimmed().toInt(&okD);
    const int m = parts[1].trimmed().toInt(&okM);
    const QStringView year = parts[2].trimmed();
    int y = year.toInt(&okY);
    if (!okD || !okM || !okY)
        return QDate();
    // The number of characters decides, not the value: "05" becomes 2005 and "75" becomes 1975,
    // but "005" stays year 5 and goes to the limits below.
    if (year.size() <= 2)
        y += y < 30 ? 2000 : 1900;
    if (y < kFirstYear || y > kLastYear)
        return QDate();
    // Unlike DateSerial nothing carries over, so "31/02/2024" gives a null date.
    const QDate date(y, m, d);
    return date.isValid() ? date : QDate();
}

// Qt counts Monday as 1 to Sunday as 7, VB Sunday as 1 to Saturday as 7: Sunday is 7 % 7 + 1 = 1
// and Monday is 2.
int Weekday(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

// A date-time loses its time of day. An invalid date, unreadable text and any other type, numbers
// included, reach the throw at the end.
QDate CDate(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (value.toDate().isValid())
            return value.toDate();
        break;
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid())
            return value.toDateTime().date();
        break;
    case QMetaType::QString:
        if (const QDate d = dateFromDayFirst(value.toString()); d.isValid())
            return d;
        break;
    default:
        break;
    }
    throw VbError(TypeMismatch);
}

// The variant counterpart of numberOf that gives no value instead of throwing, for dates and empty
// variants as well as for non-numeric text. Booleans use VB's True and False constants rather than
// Qt's conversion to 1 and 0.
std::optional<double> numericValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? double(True) : double(False);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString: {
        const QString t = value.toString();
        if (!IsNumeric(t))
            return std::nullopt;
        QString plain = t;
        plain.remove(QLatin1Char(','));
        return Val(plain);
    }
    default:
        return std::nullopt;
    }
}

} // namespace veltra::vb
