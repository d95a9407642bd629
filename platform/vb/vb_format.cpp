/*
 * Formats numbers, date-times and texts by the language's pictures. A number picture is split into
 * sections, and each is read once into tokens and counts; rendering then rounds the value to digit
 * strings and walks the tokens to place the digits. NumberPicture keeps what was read, so one
 * object can format many values. Date pictures are cut into runs of letters, where an m may turn
 * out to mean minutes. For a text value the picture decides whether it is read as a number or as a
 * date, and a text that can't be read comes back unchanged.
 */
#include "vb/vb_format.h"

#include "vb/vb_values.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <vector>

namespace veltra::vb {

namespace {

// Splits a picture at the given separator, leaving quoted text and
// backslash-escaped characters alone.
QStringList splitSections(QStringView picture) {
    // Quotes and backslashes stay in the sections because numberTokens has to read them again. The
    // list has at least one entry, and a trailing semicolon adds an empty one.
    QStringList sections;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('\\') && i + 1 < picture.size()) {
            // The pair is copied in one step, so that an escaped semicolon doesn't split and an
            // escaped quote doesn't open quoted text.
            cur.append(c);
            cur.append(picture[++i]);
            continue;
        } else if (!quoted && c == QLatin1Char(';')) {
            sections.append(cur);
            cur.clear();
            continue;
        }
        cur.append(c);
    }
    sections.append(cur);
    return sections;
}

// ---- numbers ---------------------------------------------------------------

struct NumberToken {
    enum Kind { Literal, Zero, Hash, Point, Comma, Percent } kind;
    QString text; // for literals
};

// Only the first point is a Point; further points, and commas behind it, become literals, and so
// does a backslash at the very end.
std::vector<NumberToken> numberTokens(QStringView picture) {
    std::vector<NumberToken> tokens;
    bool pointSeen = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = picture.indexOf(QLatin1Char('"'), i + 1);
            // A quote that isn't closed runs to the end of the picture.
            const qsizetype stop = end < 0 ? picture.size() : end;
            tokens.push_back({NumberToken::Literal, picture.mid(i + 1, stop - i - 1).toString()});
            // Leaves i on the closing quote, which the loop's own step then passes.
            i = stop;
        } else if (c == QLatin1Char('\\') && i + 1 < picture.size()) {
            tokens.push_back({NumberToken::Literal, QString(picture[++i])});
        } else if (c == QLatin1Char('0')) {
            tokens.push_back({NumberToken::Zero, {}});
        } else if (c == QLatin1Char('#')) {
            tokens.push_back({NumberToken::Hash, {}});
        } else if (c == QLatin1Char('.') && !pointSeen) {
            pointSeen = true;
            tokens.push_back({NumberToken::Point, {}});
        } else if (c == QLatin1Char(',') && !pointSeen) {
            tokens.push_back({NumberToken::Comma, {}});
        } else if (c == QLatin1Char('%')) {
            tokens.push_back({NumberToken::Percent, {}});
        } else {
            tokens.push_back({NumberToken::Literal, QString(c)});
        }
    }
    return tokens;
}

// |value| × 10^decimals rounded half away from zero, on the value's 15
// significant decimal digits, as integer and fraction digit strings. The
// integer part has no leading zeros (empty for zero).
void roundedDigits(double absValue, int decimals, QString& intPart, QString& fracPart) {
    QString whole; // the rounded value times 10^decimals, as digits
    if (absValue == 0.0) {
        whole = QStringLiteral("0");
    } else {
        // One digit before the point and 14 behind it make 15 significant digits, which hides the
        // binary error. 2.675 is stored slightly too low but reads 2.67500000000000, so with two
        // decimals the digits 267 followed by 5 round up to 268, split below into 2 and 68.
        const QString e = QString::number(absValue, 'e', 14);
        const qsizetype ePos = e.indexOf(QLatin1Char('e'));
        const int exponent = e.mid(ePos + 1).toInt();
        QString digits = e.left(1) + e.mid(2, ePos - 2);
        // The number of digits in front of the rounding position. It is 0 when the first digit
        // alone decides, as for 0.5 without decimals, and negative when the value is below a tenth
        // of the last place and so rounds to zero.
        const int keep = exponent + 1 + decimals;
        if (keep < 0) {
            whole = QStringLiteral("0");
        } else {
            // Large values and many decimals need more digits than the 15 there are; the digit at
            // keep must exist for the test below.
            while (digits.size() <= keep)
                digits.append(QLatin1Char('0'));
            whole = digits.left(keep);
            if (digits[keep] >= QLatin1Char('5')) {
                // Carries to the left through nines: 9.99 with one decimal keeps 99, which becomes
                // 00 and then 100, giving 10 and 0. With keep at 0 there is no digit to raise, so
                // 0.5 becomes 1 through the same prepend.
                qsizetype i = whole.size() - 1;
                for (; i >= 0; --i) {
                    if (whole[i] == QLatin1Char('9')) {
                        whole[i] = QLatin1Char('0');
                    } else {
                        whole[i] = QChar(whole[i].unicode() + 1);
                        break;
                    }
                }
                if (i < 0)
                    whole.prepend(QLatin1Char('1'));
            }
            if (whole.isEmpty())
                whole = QStringLiteral("0");
        }
    }
    // Fills up so that a digit remains in front of the decimals: 0.05 with two decimals has the
    // single digit 5, becomes 005, and splits into 0 and 05.
    while (whole.size() <= decimals)
        whole.prepend(QLatin1Char('0'));
    intPart = whole.left(whole.size() - decimals);
    fracPart = whole.right(decimals);
    qsizetype lead = 0;
    while (lead < intPart.size() && intPart[lead] == QLatin1Char('0'))
        ++lead;
    intPart = intPart.mid(lead);
}

} // namespace

// One section of a number picture, read once: its tokens and what they ask.
struct NumberPicture::Section {
    std::vector<NumberToken> tokens;
    // The kind of each place behind the point, in order; render needs it to drop zeros that fall
    // on a # place.
    std::vector<NumberToken::Kind> decimalKinds;
    // firstZero is the index of the first 0 among the integer places, or -1; thousandsScale counts
    // the divisions by 1000.
    int intPlaces = 0, firstZero = -1, decimals = 0, thousandsScale = 0;
    bool grouping = false, percent = false, pointSeen = false, placeholders = false;
    QString literalOnly; // the section's output when it has no digit places

    explicit Section(QStringView picture);
    QString render(double value, bool signIfNegative) const;
};

// Counts the places and settles what each comma means before a value is seen. "#,##0.00" gives 4
// integer places, firstZero 3, 2 decimals and grouping.
NumberPicture::Section::Section(QStringView picture) : tokens(numberTokens(picture)) {
    for (size_t t = 0; t < tokens.size(); ++t) {
        const NumberToken& tok = tokens[t];
        switch (tok.kind) {
        case NumberToken::Zero:
        case NumberToken::Hash:
            placeholders = true;
            if (pointSeen) {
                ++decimals;
                decimalKinds.push_back(tok.kind);
            } else {
                if (tok.kind == NumberToken::Zero && firstZero < 0)
                    firstZero = intPlaces;
                ++intPlaces;
            }
            break;
        case NumberToken::Point: pointSeen = true; break;
        case NumberToken::Percent: percent = true; break;
        case NumberToken::Comma: {
            // Between digit places it groups thousands; right before the
            // point (or the end of the integer places) it divides by 1000.
            bool placeAfter = false;
            // The search stops at the point, so decimal places don't make a comma a grouping one.
            // In "0,.0" it divides by 1000.
            for (size_t u = t + 1; u < tokens.size() && tokens[u].kind != NumberToken::Point; ++u)
                if (tokens[u].kind == NumberToken::Zero || tokens[u].kind == NumberToken::Hash)
                    placeAfter = true;
            // A comma in front of the first digit place has no effect. Each further scaling comma
            // divides again, so "0,," shows millions.
            if (placeAfter && intPlaces > 0)
                grouping = true;
            else if (intPlaces > 0)
                ++thousandsScale;
            break;
        }
        case NumberToken::Literal: break;
        }
    }
    // With neither digit places nor a point the output doesn't depend on the value, so it is built
    // here once; commas drop out of it.
    if (!placeholders && !pointSeen) {
        for (const NumberToken& tok : tokens)
            if (tok.kind == NumberToken::Literal)
                literalOnly += tok.text;
            else if (tok.kind == NumberToken::Percent)
                literalOnly += QLatin1Char('%');
    }
}

// Works on the absolute value throughout; the sign is added last, once it is known whether a digit
// other than zero is left.
QString NumberPicture::Section::render(double value, bool signIfNegative) const {
    if (!placeholders && !pointSeen)
        return literalOnly;
    double v = std::fabs(value);
    if (percent)
        v *= 100.0;
    // Scaling comes before rounding, so that the decimals apply to the scaled value: 1234567 with
    // "0,.0" becomes 1234.567 and then 1234.6.
    for (int i = 0; i < thousandsScale; ++i)
        v /= 1000.0;
    QString intPart, fracPart;
    roundedDigits(v, decimals, intPart, fracPart);
    // From the first 0 on, integer places must be filled: "#00" asks for two digits and shows 5 as
    // 05.
    const int minInt = firstZero < 0 ? 0 : intPlaces - firstZero;
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    qsizetype fracLen = fracPart.size();
    // Zeros are dropped from the right until a 0 place or another digit is met: 1.5 with "0.0##"
    // has the decimals 500 and keeps just the 5.
    while (fracLen > 0 && decimalKinds[fracLen - 1] == NumberToken::Hash && fracPart[fracLen - 1] == QLatin1Char('0'))
        --fracLen;

    QString out;
    out.reserve(tokens.size() + intPart.size() + 4);
    const qsizetype len = intPart.size();
    // Takes the digit's distance from the units place, so the comma follows the digits at 3, 6 and
    // so on: 1234567 becomes 1,234,567.
    auto emitDigit = [&](qsizetype fromRight) {
        out += intPart[len - 1 - fromRight];
        if (grouping && fromRight > 0 && fromRight % 3 == 0)
            out += QLatin1Char(',');
    };
    bool intDone = false;
    auto emitAllInt = [&] {
        for (qsizetype p = len - 1; p >= 0; --p)
            emitDigit(p);
        intDone = true;
    };
    int intIndex = 0, decIndex = 0;
    for (const NumberToken& tok : tokens) {
        switch (tok.kind) {
        case NumberToken::Literal: out += tok.text; break;
        case NumberToken::Percent: out += QLatin1Char('%'); break;
        case NumberToken::Comma: break;
        case NumberToken::Point:
            // In a picture such as ".00" no place has taken the integer digits, so they are all
            // written here: 12.5 gives 12.50, while 0.5 gives .50 because its integer part is
            // empty.
            if (!intDone)
                emitAllInt();
            out += QLatin1Char('.');
            break;
        case NumberToken::Zero:
        case NumberToken::Hash:
            // Once the integer places are used up, further places belong to the decimals.
            if (decIndex < decimals && intIndex >= intPlaces) {
                if (decIndex < fracLen)
                    out += fracPart[decIndex];
                // Moves on for a dropped zero too, keeping places and digits in step.
                ++decIndex;
                break;
            }
            // Digits for which the picture has no place go out ahead of the first one: with "0",
            // 1234 writes 1, 2 and 3 here, then the 4 in its place.
            if (intIndex == 0) {
                for (qsizetype p = len - 1; p >= intPlaces; --p)
                    emitDigit(p);
            }
            {
                // Places are matched with digits from the right; a place to the left of the
                // number's first digit writes nothing, so 5 with "###" is just 5.
                const qsizetype fromRight = intPlaces - 1 - intIndex;
                if (fromRight < len)
                    emitDigit(fromRight);
            }
            if (++intIndex == intPlaces)
                intDone = true;
            break;
        }
    }
    if (!intDone && intPlaces == 0 && !pointSeen)
        emitAllInt();
    // The rounded digits are tested, not the value, so -0.001 with "0.00" shows 0.00 without a
    // minus.
    bool nonZero = false;
    for (QChar c : intPart)
        nonZero = nonZero || c != QLatin1Char('0');
    for (QChar c : fracPart)
        nonZero = nonZero || c != QLatin1Char('0');
    // The minus goes in front of everything, leading literals included.
    if (signIfNegative && value < 0 && nonZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

namespace {

// Used for an empty picture: up to 15 significant digits and a capital E, so 1e20 reads 1E+20.
QString generalNumber(double value) {
    QString s = QString::number(value, 'g', 15);
    return s.replace(QLatin1Char('e'), QLatin1Char('E'));
}

// One 0 or # outside quotes and not escaped is enough; a picture of literals and a percent sign is
// not a number picture.
bool isNumberPicture(QStringView picture) {
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('\\'))
            ++i;
        else if (!quoted && (c == QLatin1Char('0') || c == QLatin1Char('#')))
            return true;
    }
    return false;
}

// ---- dates and times -------------------------------------------------------

struct DateToken {
    QChar part; // 'd','m','y','h','n','s', or null for a literal
    // The length of the run of letters, 0 for a literal.
    int count;
    QString text;
};

bool isDatePart(QChar c) {
    const QChar l = c.toLower();
    return l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y') || l == QLatin1Char('h') ||
           l == QLatin1Char('n') || l == QLatin1Char('s');
}

std::vector<DateToken> dateTokens(QStringView picture) {
    std::vector<DateToken> tokens;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = picture.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? picture.size() : end;
            tokens.push_back({QChar(), 0, picture.mid(i + 1, stop - i - 1).toString()});
            i = stop;
        } else if (c == QLatin1Char('\\') && i + 1 < picture.size()) {
            tokens.push_back({QChar(), 0, QString(picture[++i])});
        } else if (isDatePart(c)) {
            const QChar part = c.toLower();
            int n = 1;
            // Case is ignored, so "Dd" is one run of two.
            while (i + 1 < picture.size() && picture[i + 1].toLower() == part) {
                ++n;
                ++i;
            }
            tokens.push_back({part, n, {}});
        } else {
            tokens.push_back({QChar(), 0, QString(c)});
        }
    }
    // "m" after an hour part or before a seconds part stands for minutes.
    QChar previous;
    // Literals are skipped in both directions, so the colon in "hh:mm" doesn't matter. In
    // "dd/mm/yyyy hh:mm" the first m stands between d and y and stays the month; the second
    // follows h and becomes minutes.
    for (size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].part.isNull())
            continue;
        if (tokens[t].part == QLatin1Char('m')) {
            QChar next;
            for (size_t u = t + 1; u < tokens.size() && next.isNull(); ++u)
                next = tokens[u].part;
            if (previous == QLatin1Char('h') || next == QLatin1Char('s'))
                tokens[t].part = QLatin1Char('n');
        }
        previous = tokens[t].part;
    }
    return tokens;
}

bool isDatePicture(QStringView picture) {
    for (const DateToken& t : dateTokens(picture))
        if (!t.part.isNull())
            return true;
    return false;
}

// Widens but doesn't cut: 12 at width 1 stays 12.
QString padded(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

// A time text "h:mm" or "h:mm:ss".
QTime timeFromText(QStringView text) {
    const QStringList parts = text.trimmed().toString().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return QTime();
    // Seconds left out count as 0.
    int v[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return QTime();
    }
    // QTime refuses parts out of range, such as 24:00 or 10:60.
    const QTime t(v[0], v[1], v[2]);
    return t.isValid() ? t : QTime();
}

// Takes a date, a time, or a date and a time separated by a blank. If one part can't be read the
// whole text is refused; a bad time isn't dropped to save the date.
QDateTime dateTimeFromText(QStringView text) {
    const QString t = text.trimmed().toString();
    if (t.isEmpty())
        return QDateTime();
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    const QString first = space < 0 ? t : t.left(space);
    const QString rest = space < 0 ? QString() : t.mid(space + 1).trimmed();
    if (first.contains(QLatin1Char(':')) && rest.isEmpty()) {
        const QTime time = timeFromText(first);
        // A time alone gets 30 December 1899, day zero of the language's dates.
        return time.isValid() ? QDateTime(QDate(1899, 12, 30), time) : QDateTime();
    }
    const QDate date = dateFromDayFirst(first);
    if (!date.isValid())
        return QDateTime();
    if (rest.isEmpty())
        return QDateTime(date, QTime(0, 0));
    const QTime time = timeFromText(rest);
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace

// An empty picture gets no sections, so format must test empty_ before it touches sections_[0];
// any other picture has at least one.
NumberPicture::NumberPicture(QStringView picture) : empty_(picture.isEmpty()) {
    if (empty_)
        return;
    for (const QString& section : splitSections(picture))
        sections_.emplace_back(section);
}

// These are defaulted here because Section is complete only from this file on, and copying or
// destroying the sections needs its full definition.
NumberPicture::~NumberPicture() = default;
NumberPicture::NumberPicture(const NumberPicture&) = default;
NumberPicture& NumberPicture::operator=(const NumberPicture&) = default;
NumberPicture::NumberPicture(NumberPicture&&) noexcept = default;
NumberPicture& NumberPicture::operator=(NumberPicture&&) noexcept = default;

// The second section is for negative values and the third for zero; if the one wanted is missing
// or empty, the first serves. The choice is made on the value before rounding.
QString NumberPicture::format(double value) const {
    if (empty_)
        return generalNumber(value);
    if (sections_.size() >= 3 && value == 0.0 && !sections_[2].tokens.empty())
        return sections_[2].render(value, false);
    // No minus is added here, since the section itself says how a negative value looks, for
    // instance in brackets.
    if (sections_.size() >= 2 && value < 0.0 && !sections_[1].tokens.empty())
        return sections_[1].render(value, false);
    return sections_[0].render(value, true);
}

// Reads the picture on each call; a caller with many values can keep a NumberPicture instead.
QString Format(double value, QStringView picture) { return NumberPicture(picture).format(value); }

QString Format(const QDateTime& value, QStringView picture) {
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // Day and month names come from the application's default locale.
    const QLocale locale;
    for (const DateToken& tok : dateTokens(picture)) {
        if (tok.part.isNull()) {
            out += tok.text;
            continue;
        }
        switch (tok.part.unicode()) {
        case 'd':
            if (tok.count >= 4)
                out += locale.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (tok.count == 3)
                out += locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += padded(d.day(), tok.count);
            break;
        case 'm':
            if (tok.count >= 4)
                out += locale.monthName(d.month(), QLocale::LongFormat);
            else if (tok.count == 3)
                out += locale.monthName(d.month(), QLocale::ShortFormat);
            else
                out += padded(d.month(), tok.count);
            break;
        case 'y':
            // Three or four letters give the full year, two its last two digits, and a single y
            // the day of the year, so 10 February is 41.
            if (tok.count >= 3)
                out += padded(d.year(), 4);
            else if (tok.count == 2)
                out += padded(d.year() % 100, 2);
            else
                out += QString::number(d.dayOfYear());
            break;
        // Hours run from 0 to 23; a run of more than two letters counts as two.
        case 'h': out += padded(t.hour(), std::min(tok.count, 2)); break;
        case 'n': out += padded(t.minute(), std::min(tok.count, 2)); break;
        case 's': out += padded(t.second(), std::min(tok.count, 2)); break;
        }
    }
    return out;
}

QString Format(QStringView value, QStringView picture) {
    if (picture.isEmpty())
        return value.toString();
    // The number test comes first, so a picture with a digit place is a number picture even if it
    // also holds date letters.
    if (isNumberPicture(picture)) {
        if (!IsNumeric(value))
            return value.toString();
        QString s = value.toString();
        // Val stops at a comma and would read "1,000" as 1.
        s.remove(QLatin1Char(','));
        return Format(Val(s), picture);
    }
    if (isDatePicture(picture)) {
        const QDateTime dt = dateTimeFromText(value);
        return dt.isValid() ? Format(dt, picture) : value.toString();
    }
    return value.toString();
}

} // namespace veltra::vb
