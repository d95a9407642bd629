#pragma once
// What the spreadsheet export does with every value of one field type,
// decided once for a column by the readers of a whole grid (the same rules
// tipul_zero_at_first applies to one value).

#include "office/comma_separated_writer.h"
#include "vb/grid_date_form.h"
#include "vb/vb_values.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace veltra {

// A text kept as a formula text when it begins with "-", "0" or "+"; a date
// as its serial day number (when the flag is set or the station's
// TransferToExcel is not 1); the value as it is. Whatever the rule, a value
// the spreadsheet would run as a formula is kept as a formula text.
// A date is read in its field format's order: month first for a format
// that begins with the month and the day ("MM/DD"), day first otherwise.
enum class SpreadsheetValueRule { ProtectedText, SerialDate, SerialDateMonthFirst, AsItIs };
SpreadsheetValueRule spreadsheet_value_rule(const QVariant& w_type, bool w_flag, QStringView w_format = {});

// True when a date field of that format shows the month before the day.
inline bool monthFirstDateFormat(QStringView w_format) {
    return w_format.trimmed().startsWith(QLatin1String("MM/DD"), Qt::CaseInsensitive);
}

// The value under the rule, as text; `scratch` holds it when it is not the
// value itself.
QStringView spreadsheet_value(QStringView w_value, SpreadsheetValueRule rule, QString& scratch);

// The Julian day of 30 December 1899, the day the spreadsheet counts dates
// from.
constexpr int64_t kSpreadsheetDayZero = 2415019;

// A text whose first character would make the spreadsheet read it as a
// number (losing a leading zero or sign) unless it is kept as a formula text.
inline bool keptAsFormulaText(QStringView w_value) {
    return !w_value.isEmpty() &&
           (w_value[0] == QLatin1Char('-') || w_value[0] == QLatin1Char('0') || w_value[0] == QLatin1Char('+'));
}

// The Julian day of a date in the grid's form read month first (its month
// and day swapped before it is read day first); as julianDayOfGridDate.
inline int64_t julianDayOfMonthFirstDate(QStringView w_value) {
    if (w_value.size() != 10)
        return -1;
    char16_t swapped[10];
    std::copy(w_value.utf16(), w_value.utf16() + 10, swapped);
    std::swap(swapped[0], swapped[3]);
    std::swap(swapped[1], swapped[4]);
    return vb::julianDayOfGridDate(QStringView(swapped, 10));
}

// The date text in day-first order: the parts before the first and the
// second separator ("/", "-" or ".") swapped; the text as it is without two.
QString dayFirstOrder(QStringView w_value);

// The date's Julian day read in that order; 0 for no date.
inline int64_t julianDayOfDate(QStringView w_value, bool month_first) {
    int64_t day = month_first ? julianDayOfMonthFirstDate(w_value) : vb::julianDayOfGridDate(w_value);
    if (day < 0) {
        const QDate date = vb::dateFromDayFirst(month_first ? QStringView(dayFirstOrder(w_value)) : w_value);
        day = date.isValid() ? date.toJulianDay() : 0;
    }
    return day;
}

// A value the spreadsheet would take for a formula (or a command) of its
// own: one that begins with "=" or "@", a tab or a carriage return. A host
// value never runs in the user's spreadsheet, whatever its field's type.
inline bool readAsFormula(QStringView w_value) {
    if (w_value.isEmpty())
        return false;
    const char16_t first = w_value[0].unicode();
    return first == u'=' || first == u'@' || first == u'\t' || first == u'\r';
}

// The same value written to the export file, quoted, without a text made
// for it. Inline: an export writes every cell of a screen through it.
Q_ALWAYS_INLINE void write_spreadsheet_value(office::CommaSeparatedWriter& out, QStringView w_value, SpreadsheetValueRule rule) {
    if (readAsFormula(w_value)) {
        out.quotedFormulaText(w_value);
        return;
    }
    switch (rule) {
    case SpreadsheetValueRule::ProtectedText:
        if (keptAsFormulaText(w_value)) {
            out.quotedFormulaText(w_value);
            return;
        }
        break;
    case SpreadsheetValueRule::SerialDate:
    case SpreadsheetValueRule::SerialDateMonthFirst: {
        const int64_t day = julianDayOfDate(w_value, rule == SpreadsheetValueRule::SerialDateMonthFirst);
        if (day > 0) {
            out.quotedNumber(day - kSpreadsheetDayZero);
            return;
        }
        break;
    }
    case SpreadsheetValueRule::AsItIs:
        break;
    }
    out.quoted(w_value);
}

} // namespace veltra
