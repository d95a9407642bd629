#pragma once
// The value conversions of the original language that the system's rules lean
// on, in one place: Val, IsNumeric, CInt/CLng rounding (half to even), CBool,
// True = -1, date parts. Run-time errors are VbError exceptions carrying the
// language's error number, so an error trap can report number and text.

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace veltra::vb {

constexpr int True = -1;
constexpr int False = 0;

// Error numbers the system reports by number.
enum ErrorNumber : int {
    InvalidProcedureCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    FileNotFound = 53,
    FileAlreadyOpen = 55,
    PermissionDenied = 70,
    PathNotFound = 76,
    ObjectNotSet = 91,
    InvalidUseOfNull = 94,
    InvalidPropertyValue = 380,
    PropertyReadOnly = 383,
    ObjectRequired = 424,
    CannotCreateObject = 429,
    ObjectDoesNotSupport = 438,
    ControlNotFound = 730,
    IndexOutOfBounds = 35600,
    ElementNotFound = 35601,
};

class VbError : public std::runtime_error {
public:
    VbError(int number, const QString& description);
    // An error a component raises, with the name of where it was raised.
    VbError(int number, const QString& description, const QString& source);
    explicit VbError(int number); // with the standard description of the number
    int number() const { return number_; }
    QString description() const { return description_; }
    QString source() const { return source_; }

private:
    int number_;
    QString description_;
    QString source_;
};

// The standard description of an error number ("Type mismatch").
QString errorDescription(int number);

// Val: the leading number of a text; blanks are skipped, "&H"/"&O" prefixes
// read hexadecimal and octal (16-bit signed when the value fits, as "&HFFFF"
// is -1; 32-bit otherwise or with a trailing "&"), parsing stops at the first
// character that cannot continue the number; 0 when none.
double Val(QStringView text);

// A plain decimal text, the usual numeric cell ("1200", "-12.5": an optional
// minus, digits, an optional point and digits, fifteen digits at most and
// nothing else), read straight into value as Val reads it; false, value
// untouched, for every other text.
bool plainDecimal(QStringView text, double& value);

// IsNumeric: the whole text (blanks around allowed) is one number, optionally
// signed, with thousands commas and a decimal point, or an exponent.
bool IsNumeric(QStringView text);

// CInt / CLng: round half to even, VbError(Overflow) outside the range.
int16_t CInt(double value);
int32_t CLng(double value);
// CInt of a text: IsNumeric texts convert, others raise TypeMismatch.
int16_t CInt(QStringView text);
int32_t CLng(QStringView text);

// CBool of a number: zero is false. Of a text: "True"/"False" (any case) or a
// number; anything else raises TypeMismatch.
bool CBool(double value);
bool CBool(QStringView text);
inline int fromBool(bool b) { return b ? True : False; }

// Trim, LTrim, RTrim: remove blanks (code 32) only.
QString Trim(QStringView text);
// A text without blanks at its ends comes back shared, not copied.
QString Trim(const QString& text);
QString LTrim(QStringView text);
QString RTrim(QStringView text);

// Left/Mid/Right with the language's 1-based positions and clamping.
QString Left(QStringView text, qsizetype length);
QString Right(QStringView text, qsizetype length);
QString Mid(QStringView text, qsizetype start, qsizetype length = -1);
// StrReverse: the characters in reverse order.
QString StrReverse(QStringView text);
// A fixed-length text of the language (String * width): the text cut to the
// width or padded with blanks on the right. Every fixed-column record the
// system writes is built of these.
QString Fixed(QStringView text, qsizetype width);

// The years a date of the language can have.
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// DateSerial with the language's normalisation (month 13 is January of the
// next year, day 0 the last day of the previous month; years 0-29 are
// 2000-2029 and 30-99 are 1930-1999). An invalid QDate outside the years
// above.
QDate DateSerial(int year, int month, int day);

// A day/month/year text ("d/m/yyyy", "dd/mm/yy", also "-" or "." separators)
// read day first; an invalid QDate when it is not a real date. Two-digit
// years below 30 are 20xx, others 19xx.
QDate dateFromDayFirst(QStringView text);

// Weekday with Sunday = 1.
int Weekday(const QDate& date);

// CDate of a value: a date, a date and time, or a day-first date text;
// anything else raises TypeMismatch.
QDate CDate(const QVariant& value);

// The number a value stands for in a numeric comparison: numbers and
// Booleans (True = -1) as they are, texts when IsNumeric; none otherwise.
std::optional<double> numericValue(const QVariant& value);

} // namespace veltra::vb
