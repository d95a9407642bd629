/*
 * Turns host values into the forms that screens, reports and spreadsheet files need, and answers
 * small questions about texts, colours and column types. Most functions work on their arguments
 * alone; the spreadsheet rule also reads the station settings and the alignment reads sw_rtl.
 * Spreadsheet export has two steps: spreadsheet_value_rule picks a rule from type, flag and
 * format, and spreadsheet_value applies it to a value. tipul_zero_at_first joins both steps for a
 * single value.
 */
#include "mdl_Maintenance_values.h"
#include "spreadsheet_value_rule.h"

#include "codepage/codepage.h"
#include "event_guard.h"
#include "field_types.h"
#include "foundation_state.h"
#include "mdl_Maintenance_text_order.h"
#include "station_settings.h"
#include "vb/vb_values.h"
#include "z2u_func/hebrew_order.h"

namespace veltra {
namespace {

// Rewrites the picture in place, with positions counted from 1. For "###,###.##" the look-ahead at
// position 7 sees the point at 8 and sets 7, 9 and 10 to "0", giving "###,##0.00". Signs without a
// meaning here become "#", so "99%" gives "##%"; a "%" before the last position becomes "#" as
// well.
QString convertPicture(const QString& picture) {
    QString w = picture;
    qsizetype start = 1;
    if (w.startsWith(QLatin1Char('-'))) {
        // A leading minus is kept; a comma right after it is dropped.
        start = 2;
        if (w.size() > 1 && w[1] == QLatin1Char(','))
            w.remove(1, 1);
    }
    // Positions beyond the picture's own characters (its blank padding)
    // are never changed.
    const qsizetype n = vb::Trim(w).size();
    // The range check lets the point handling below write ahead blindly: in "##.#" the second
    // place after the point does not exist, and the result is "#0.0".
    auto set = [&](qsizetype pos, char c) {
        if (pos >= 1 && pos <= n)
            w[pos - 1] = QLatin1Char(c);
    };
    bool afterPoint = false;
    for (qsizetype i = start; i <= n; ++i) {
        const QChar c = w[i - 1];
        if (c == QLatin1Char('&'))
            set(i, '0');
        else if (c == QLatin1Char('#'))
            set(i, afterPoint ? '0' : '#');
        else if (c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('0') &&
                 !(c == QLatin1Char('%') && i == n))
            set(i, '#');
        if (i < w.size() && w[i] == QLatin1Char('.')) {
            // At least one digit before the point and two places after it.
            afterPoint = true;
            set(i, '0');
            set(i + 2, '0');
            set(i + 3, '0');
            // Together with the loop's own step this goes on at the second place after the point;
            // the point and the first place are already final.
            i += 2;
        }
    }
    return vb::Trim(w);
}

// Numbers and dates, which a spreadsheet reads as numbers.
bool spreadsheetNumber(const QVariant& type) {
    return isFieldType(type, {1, 5, 7, 15, 16, 261, 263, 266, 501, 502, 503});
}

// The day number the spreadsheet counts dates by.
int32_t serialDay(const QDate& date) { return int32_t(date.toJulianDay() - kSpreadsheetDayZero); }

bool isHebrewLetter(QChar ch) { return z2u::check_heb(codepage::code(ch)); }

} // namespace

QString convert_to_vb_format(const QString& w_format) {
    QString result;
    guarded(QStringLiteral("convert_to_vb_format--- mdl_Maintenance"), [&] { result = convertPicture(w_format); });
    return result;
}

// Swaps the first two parts of a date and keeps the separators where they were: "12/31/2024" has
// them at 2 and 5 and becomes "31/12/2024". A text with fewer than two separators comes back
// unchanged. Whether the parts form a real date is left to the caller.
QString dayFirstOrder(QStringView w_value) {
    qsizetype first = -1, second = -1;
    for (qsizetype i = 0; i < w_value.size() && second < 0; ++i) {
        const QChar c = w_value[i];
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.'))
            (first < 0 ? first : second) = i;
    }
    if (second < 0)
        return w_value.toString();
    // Blanks before the first part stay before it.
    qsizetype start = 0;
    while (start < first && w_value[start].isSpace())
        ++start;
    QString dayFirst;
    dayFirst.reserve(w_value.size());
    dayFirst += w_value.left(start);
    dayFirst += w_value.mid(first + 1, second - first - 1);
    dayFirst += w_value[first];
    dayFirst += w_value.mid(start, first - start);
    dayFirst += w_value.mid(second);
    return dayFirst;
}

// Types that are not numbers or dates get ProtectedText. Among the others type 7 alone can become
// a serial date, and it does so when w_flag is set, whatever the station setting, or when the
// setting does not equal 1.
SpreadsheetValueRule spreadsheet_value_rule(const QVariant& w_type, bool w_flag, QStringView w_format) {
    if (!spreadsheetNumber(w_type))
        return SpreadsheetValueRule::ProtectedText;
    // A setting that is not a number (an empty one among them) counts as 0,
    // as the export reads it.
    const QString setting = stationSettings().g_transfer_to_excel;
    const bool asNumbers = !w_flag && vb::IsNumeric(setting) && vb::Val(setting) == 1;
    if (asNumbers || !isFieldType(w_type, {7}))
        return SpreadsheetValueRule::AsItIs;
    return monthFirstDateFormat(w_format) ? SpreadsheetValueRule::SerialDateMonthFirst : SpreadsheetValueRule::SerialDate;
}

// The returned view points into w_value or into scratch, so both must outlive its use and the next
// call with the same scratch spoils it. w_value must not itself be a view of scratch, which is
// emptied before the value is copied in.
QStringView spreadsheet_value(QStringView w_value, SpreadsheetValueRule rule, QString& scratch) {
    const auto formulaText = [&] {
        // Emptied with resize(0) so that the memory can serve the next value of an export.
        scratch.resize(0);
        scratch += QLatin1String("=\"");
        scratch += w_value;
        scratch += QLatin1Char('"');
        return QStringView(scratch);
    };
    // Comes before the rule, so a number or date that would be read as a formula is wrapped as
    // text too.
    if (readAsFormula(w_value))
        return formulaText();
    switch (rule) {
    case SpreadsheetValueRule::ProtectedText:
        return keptAsFormulaText(w_value) ? formulaText() : w_value;
    case SpreadsheetValueRule::SerialDate:
    case SpreadsheetValueRule::SerialDateMonthFirst: {
        const QString dayFirst =
            rule == SpreadsheetValueRule::SerialDateMonthFirst ? dayFirstOrder(w_value) : w_value.toString();
        // A value that is no valid day-first date is passed on unchanged.
        if (const QDate date = vb::dateFromDayFirst(dayFirst); date.isValid()) {
            scratch.setNum(serialDay(date));
            return scratch;
        }
        return w_value;
    }
    case SpreadsheetValueRule::AsItIs:
        break;
    }
    return w_value;
}

QVariant tipul_zero_at_first(const QString& w_value, const QVariant& w_type, bool& w_flag) {
    QVariant result;
    guarded(QStringLiteral("tipul_zero_at_first--- mdl_Maintenance"), [&] {
        const SpreadsheetValueRule rule = spreadsheet_value_rule(w_type, w_flag);
        // Dates are handled here so that the result holds the serial day as a number;
        // spreadsheet_value would give its digits as text. Values read as formulas are left to
        // spreadsheet_value, which wraps them.
        if (rule == SpreadsheetValueRule::SerialDate && !readAsFormula(w_value)) {
            const QDate date = vb::dateFromDayFirst(w_value);
            result = date.isValid() ? QVariant(serialDay(date)) : QVariant(w_value);
            return;
        }
        QString scratch;
        // The toString() makes a copy, needed because the view may point into the local scratch.
        result = spreadsheet_value(w_value, rule, scratch).toString();
    });
    return result;
}

void subtraction_achuz(QString& w_value, const QVariant& w_type) {
    guarded(QStringLiteral("subtraction_achuz--- mdl_Maintenance"), [&] {
        if (!isNumericFieldType(w_type) || vb::Trim(w_value).isEmpty())
            return;
        // The length without outer blanks finds the sign even when blanks follow it: "12% " has
        // length 3, its third character is "%", and "12" remains.
        const qsizetype length = vb::Trim(w_value).size();
        if (vb::Mid(w_value, length, 1) == QLatin1String("%"))
            w_value = vb::Left(w_value, length - 1);
    });
}

int32_t get_color(const QString& w_color) {
    int32_t result = 0;
    guarded(QStringLiteral("get_color--- mdl_Maintenance"), [&] {
        if (vb::Trim(w_color).isEmpty()) {
            result = -1;
            return;
        }
        const int32_t red = vb::CLng(vb::Mid(w_color, 1, 3));
        const int32_t green = vb::CLng(vb::Mid(w_color, 4, 3));
        const int32_t blue = vb::CLng(vb::Mid(w_color, 7, 3));
        // Red is the lowest byte: "255128000" gives 255 + 256 * 128 + 0 = 33023.
        result = red >= 0 && green >= 0 && blue >= 0 ? red + 256 * green + 65536 * blue : -1;
    });
    return result;
}

// The reverse of get_color for its valid results: 33023 gives red 255, green 32768 / 256 = 128 and
// blue 0.
void ConvertLongToRGBString(int32_t& w_color, int32_t& w_red, int32_t& w_green, int32_t& w_blue) {
    w_red = w_color % 256;
    w_green = (w_color & int32_t(0xFFFFFF00)) / 256 % 256;
    w_blue = (w_color & 0xFF0000) / 65536;
}

// Writes the converted text back into the caller's variable, so a second call on the same variable
// converts it again. Blanks at the ends are kept, and other types pass through untouched.
QString get_reverse_str(QString& w_text, const QVariant& w_type) {
    if (isFieldType(w_type, {141, 384, 128, 14, 999}))
        w_text = FixTeur_kelet(w_text, false);
    return w_text;
}

bool heb(const QVariant& w_text) {
    const QString text = w_text.toString();
    for (QChar ch : text)
        if (isHebrewLetter(ch))
            return true;
    return false;
}

bool has_non_heb_char(const QVariant& w_text) {
    const QString text = w_text.toString();
    for (QChar ch : text) {
        const int c = codepage::code(ch);
        // Code 47 is "/", just below the digits 48 to 57, so a date such as "12/05" does not
        // count; an empty text gives false.
        if (!z2u::check_heb(c) && !(c >= 47 && c <= 57) && c != ' ')
            return true;
    }
    return false;
}

QString FixDirectory(const QVariant& w_path) {
    const QString path = w_path.toString();
    QString out;
    out.reserve(path.size());
    for (QChar ch : path) {
        const QChar c = ch == QLatin1Char('/') ? QLatin1Char('\\') : ch;
        // Looks at the output and not at the input, so mixed separators merge as well: a slash
        // followed by a backslash leaves one backslash.
        if (c == QLatin1Char('\\') && out.endsWith(QLatin1Char('\\')))
            continue;
        out.append(c);
    }
    return out;
}

QString get_alignment(const QVariant& w_type) {
    if (isFieldType(w_type, {0, 7, 12, 13, 256, 263, 555, 998}))
        return QStringLiteral("LEFT_ALIGN");
    if (isFieldType(w_type, {1, 5, 14, 261}))
        return QStringLiteral("RIGHT_ALIGN");
    // The side of these types follows sw_rtl; a type in none of the three lists gives an empty
    // text, which callers must expect.
    if (isFieldType(w_type, {128, 141, 384, 501, 502, 504, 999}))
        return foundationState().sw_rtl ? QStringLiteral("RIGHT_ALIGN") : QStringLiteral("LEFT_ALIGN");
    return QString();
}

} // namespace veltra
