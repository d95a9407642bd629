#include "host_value.h"

#include "mdl_Maintenance_values.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

namespace veltra::host_value {
namespace {

// A whole number's text: an optional sign and one to nine digits (so it
// fits the conversion), blanks around it allowed; false for anything else.
bool readWhole(const QString& text, int& number) {
    const QString t = vb::Trim(text);
    qsizetype first = 0;
    if (!t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')))
        first = 1;
    const qsizetype digits = t.size() - first;
    if (digits < 1 || digits > 9)
        return false;
    for (qsizetype i = first; i < t.size(); ++i)
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            return false;
    number = t.toInt();
    return true;
}

// Between apostrophes: the error document doubles a double quote.
QString quoted(const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

// One colour of a display prefix: blank for none, else three parts.
int32_t colourOf(const QString& part, const char* what) {
    if (vb::Trim(part).isEmpty())
        return -1;
    if (part.size() < 9)
        throw Refused(QStringLiteral("%1 %2 is shorter than its nine columns").arg(QLatin1String(what), quoted(part)));
    for (int k = 0; k < 3; ++k) {
        int n = 0;
        if (!readWhole(part.mid(k * 3, 3), n) || n > 255)
            throw Refused(QStringLiteral("%1 %2 is not three numbers up to 255").arg(QLatin1String(what), quoted(part)));
    }
    return get_color(part);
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

Colours displayColours(const QString& prefix) {
    return {colourOf(vb::Mid(prefix, 1, 9), "background colour"), colourOf(vb::Mid(prefix, 10, 9), "text colour")};
}

void refuseRecord(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                  const Refused& refused) {
    write_to_err_doc(0, QStringLiteral("host record %1 refused: %2; OBJ=>%3 OBJ_NUM=>%4 DATA=>%5")
                            .arg(op, refused.why(), obj, obj_num, data));
}

} // namespace veltra::host_value
