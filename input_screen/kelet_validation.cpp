// The checks a typed value passes before the field is accepted and sent to
// the host, by the field's type: numbers (a formula's own error told), dates,
// times, the yes/no letters and the places before a decimal point; and
// today's date put into a date field.

#include "kelet.h"

#include "VlpTextBox.h"

#include "field_types.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "kelet_widget_colours.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_dates.h"
#include "mdl_Maintenance_values.h"
#include "mdl_system.h"
#include "vb/vb_clock.h"
#include "vb/vb_format.h"
#include "vb/vb_values.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace veltra {
namespace {

// A date as the field shows it, read in its format's order (month first
// for a format that begins with the month and the day), or a month and its
// year.
bool isDateText(const QString& text, const QString& format) {
    static const QRegularExpression monthDayYear(QStringLiteral("^(\\s*)(\\d{1,2})/(\\d{1,2})/"));
    const bool monthFirst = vb::Trim(format).toUpper().startsWith(QLatin1String("MM/DD"));
    QString dayFirst = text;
    if (const QRegularExpressionMatch m = monthDayYear.match(text); monthFirst && m.hasMatch())
        dayFirst = m.captured(1) + m.captured(3) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') +
                   text.mid(m.capturedEnd(0));
    if (vb::dateFromDayFirst(dayFirst).isValid())
        return true;
    static const QRegularExpression monthYear(QStringLiteral("^\\s*(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = monthYear.match(text);
    return m.hasMatch() && m.captured(1).toInt() >= 1 && m.captured(1).toInt() <= 12;
}

// HH:MM or HH:MM:SS, hours 00-23, minutes and seconds 00-59.
bool isTimeText(const QString& text) {
    static const QRegularExpression time(QStringLiteral("^(\\d\\d):(\\d\\d)(?::(\\d\\d))?$"));
    const QRegularExpressionMatch m = time.match(text);
    if (!m.hasMatch())
        return false;
    return m.captured(1).toInt() <= 23 && m.captured(2).toInt() <= 59 &&
           (m.captured(3).isEmpty() || m.captured(3).toInt() <= 59);
}

QString parserError() {
    const FoundationState& s = foundationState();
    return s.g_math_parser ? s.g_math_parser->property("ErrorDescription").toString() : QString();
}

} // namespace

void kelet::check_type(int16_t index, const QVariant& value, bool& result) {
    reported("check_type", [&] {
        const QString type = vb::Trim(arr_sade[index].type);
        QString text = value.toString();
        QString& err = state.curr_err_key;
        const bool parser = foundationState().sw_math_parser_ok;
        if (type == QLatin1String("1") || type == QLatin1String("5") || type == QLatin1String("261")) {
            subtraction_achuz(text, type);
            result = !text.isEmpty() && !vb::IsNumeric(text);
            if (!result) {
                err.clear();
                return;
            }
            const QString formulaError = parser && text.startsWith(QLatin1Char('=')) ? parserError() : QString();
            if (!formulaError.isEmpty())
                tipul_hodaa(QStringLiteral("ל"), formulaError, QStringLiteral("ל"));
            else
                display_hodaa(parser ? QStringLiteral("no_numeric2") : QStringLiteral("no_numeric"));
            err = QStringLiteral("no_numeric");
        } else if (type == QLatin1String("7") || type == QLatin1String("263")) {
            result = !text.isEmpty() && !isDateText(text, arr_sade[index].format);
            if (result)
                display_hodaa(QStringLiteral("illegal_date"));
            err = result ? QStringLiteral("illegal_date") : QString();
        } else if (type == QLatin1String("266")) {
            result = !text.isEmpty() && !isTimeText(text);
            if (result)
                display_hodaa(QStringLiteral("illegal_time"));
            err = result ? QStringLiteral("illegal_time") : QString();
        } else if (type == QLatin1String("501") || type == QLatin1String("502") || type == QLatin1String("504")) {
            const bool rtl = foundationState().sw_rtl;
            const QString yes = rtl ? QStringLiteral("כ") : QStringLiteral("y");
            const QString no = rtl ? QStringLiteral("ל") : QStringLiteral("n");
            const bool emptyAllowed = type == QLatin1String("504") && vb::Trim(text).isEmpty();
            result = !emptyAllowed && text != yes && text != no;
            if (result)
                display_hodaa(QStringLiteral("illegal_value"), QStringLiteral("הערכים המותרים הם כ / ל"));
            // The key of the message shown, so that the field's check can
            // tell it again; a letter that passes frees the field.
            err = result ? QStringLiteral("illegal_value") : QString();
        } else {
            result = false;
        }
    });
}

void kelet::check_number_before_dot(const QVariant& index, const QVariant& value, bool& result) {
    reported("check_number_before_dot", [&] {
        result = false;
        const sade_details& record = arr_sade[int(vb::Val(index.toString()))];
        if (!isNumericFieldType(record) || !record.format.contains(QLatin1Char('.')))
            return;
        const qsizetype p = record.format.indexOf(QLatin1Char('.')) + 1;
        const qsizetype q = value.toString().indexOf(QLatin1Char('.')) + 1;
        if (p < q) {
            display_hodaa(QStringLiteral("illegal_value"), QString());
            result = true;
        }
    });
}

void kelet::set_curr_date() {
    reported("set_curr_date", [&] {
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN")) {
            const int16_t i = paging.curr_col_sade;
            if (isDateFieldType(arr_sade[i - 1]))
                kelet_widgets::formField(sadot, i)->setText(dayFirstText(vb::Date()));
        } else if (mode == QLatin1String("zar") || mode == QLatin1String("criteria")) {
            const sade_details& record = arr_sade[kelet_grid::fieldOfColumn(flex->Col()) - 1];
            if (!isDateFieldType(record))
                return;
            const QString picture = vb::Trim(record.format).isEmpty() ? QStringLiteral("DD/MM/YYYY") : vb::Trim(record.format);
            const QString today = vb::Format(QDateTime(vb::Date(), QTime(0, 0)), picture);
            // An open cell editor shows the date too.
            flex->setEditText(today);
            flex->setText(today);
        }
    });
}

} // namespace veltra
