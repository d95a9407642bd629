// Values in their display form: numbers under the host's picture (a formula
// evaluated first), dates in their picture, times as HH:MM or HH:MM:SS; and
// a formatted value put into a form field with its looks and tool tip.

#include "kelet.h"

#include "VlpTextBox.h"

#include "field_types.h"
#include "foundation_state.h"
#include "kelet_fault.h"
#include "kelet_widget_colours.h"
#include "mdl_Maintenance_dates.h"
#include "mdl_Maintenance_values.h"
#include "mdl_system.h"
#include "station_settings.h"
#include "vb/vb_format.h"
#include "vb/vb_values.h"

#include <QRadioButton>
#include <algorithm>
#include <QLineEdit>
#include <QMetaObject>

namespace veltra {
namespace {

const QString kDayFirst = QStringLiteral("DD/MM/YYYY");

bool blankFormat(const QString& format) { return vb::Trim(format).isEmpty(); }

// The formula of a number field, evaluated by the formula parser made at
// start-up; false when there is no parser, it refuses the expression or the
// expression has no value (a division by zero): the typed text then stays.
bool evaluateFormula(QString& value) {
    const FoundationState& s = foundationState();
    if (!s.sw_math_parser_ok || !s.g_math_parser)
        return false;
    QObject* parser = s.g_math_parser.get();
    bool stored = false;
    if (!QMetaObject::invokeMethod(parser, "StoreExpression", Q_RETURN_ARG(bool, stored),
                                   Q_ARG(QString, value.mid(1))) ||
        !stored)
        return false;
    QVariant result;
    if (!QMetaObject::invokeMethod(parser, "Eval", Q_RETURN_ARG(QVariant, result)))
        return false;
    bool number = false;
    const double v = result.toDouble(&number);
    if (!result.isValid() || !number)
        return false;
    value = vb::Format(v, QStringView());
    return true;
}

// A time typed as digits, with the colons put in for the picture.
void completeTime(QString& value, QString& format) {
    const qsizetype length = vb::Trim(format).size();
    const qsizetype n = value.size();
    if (length == 0 || length == 8) {
        format = QStringLiteral("HH:MM:SS");
        if (n == 2)
            value += QStringLiteral(":00:00");
        else if (n == 4)
            value = value.left(2) + QLatin1Char(':') + value.mid(2) + QStringLiteral(":00");
        else if (n == 5)
            value += QStringLiteral(":00");
        else if (n == 6)
            value = value.left(2) + QLatin1Char(':') + value.mid(2, 2) + QLatin1Char(':') + value.mid(4, 2);
        else if (n == 8 && value[2] != QLatin1Char(':') && value[5] != QLatin1Char(':')) {
            value[2] = QLatin1Char(':');
            value[5] = QLatin1Char(':');
        }
    } else if (length == 5) {
        format = QStringLiteral("HH:MM");
        if (n == 2)
            value += QStringLiteral(":00");
        else if (n == 4)
            value = value.left(2) + QLatin1Char(':') + value.mid(2);
        else if (n == 6)
            value = value.left(2) + QLatin1Char(':') + value.mid(2, 2);
        else if (n == 8 && value[2] != QLatin1Char(':'))
            value[2] = QLatin1Char(':');
    }
}

bool typedByUser(const QString& came_from) {
    return came_from == QLatin1String("flex_key_down_or_edit") || came_from == QLatin1String("sadot_KeyDown");
}

} // namespace

void kelet::tipul_format(const QString& w_type, const QString& w_format, QString& value, const QString& w_came_from) {
    reported("tipul_format", [&] {
        QString format = w_format;
        // The type is read once for the three tests (every value of a
        // screen's rows passes here).
        double code = 0;
        const bool typed = fieldTypeCode(w_type, &code);
        auto typeIs = [&](std::initializer_list<int> codes) {
            return typed && std::find(codes.begin(), codes.end(), code) != codes.end();
        };
        if (typeIs({1, 5, 261})) {
            if (value.startsWith(QLatin1Char('=')) && !evaluateFormula(value) && foundationState().sw_math_parser_ok)
                return;
            number_pictures.of(format).apply(value, w_type);
        } else if (typeIs({7, 263})) {
            if (!tipul_date(value, format)) {
                if (typedByUser(w_came_from) && !vb::Trim(value).isEmpty()) {
                    write_err_doc_line(0, QStringLiteral("proc:  tipul_format : w_type=") + w_type +
                                              QStringLiteral(" w_format= ") + format + QStringLiteral(" data= ") +
                                              value + QStringLiteral(" w_came_from= ") + w_came_from);
                    display_hodaa(QStringLiteral("mistake_fld"), QString());
                }
                // A refused value stays as it is: a date picture would read
                // its digits as a day count and show some far date.
                return;
            }
            if (blankFormat(format))
                format = kDayFirst;
            // A criterion on a month field names a whole date.
            if ((state.sw_show == QLatin1String("criteria") || w_came_from == QLatin1String("check_criteria_values")) &&
                vb::Trim(format).toUpper() == QLatin1String("MM/YYYY"))
                format = kDayFirst;
            value = vb::RTrim(vb::Format(QStringView(value), QStringView(format)));
        } else if (typeIs({266})) {
            completeTime(value, format);
            if (!blankFormat(format))
                value = vb::RTrim(vb::Format(QStringView(value), QStringView(format)));
        }
    });
}

void kelet::display_field(int16_t i, const QString& value, const QString& w_type) {
    reported("display_field", [&] {
        if (i > state.num_sadot)
            return;
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN")) {
            QLineEdit* field = kelet_widgets::formField(sadot, i);
            const QString type = vb::Trim(w_type);
            if (type == QLatin1String("504") || type == QLatin1String("502")) {
                if (foundationState().sw_rtl)
                    field->setText(value);
                else if (vb::Trim(value) == QStringLiteral("ל"))
                    field->setText(QStringLiteral("n"));
                else if (vb::Trim(value) == QStringLiteral("כ"))
                    field->setText(QStringLiteral("y"));
            } else {
                field->setText(value);
                sadot_init_gotfocus(i, false);
            }
            edit_sadot(field->text(), i);
            set_color_num_neg_rahav(i, value);
            const sade_details& record = arr_sade[i - 1];
            // A masked field's text never shows outside the field.
            const bool masked = type == QLatin1String("503") || field->echoMode() != QLineEdit::Normal;
            if (stationSettings().sw_display_menu_tooltip) {
                field->setToolTip(vb::Trim(record.tavla) + QLatin1Char('.') + vb::Trim(record.name));
            } else if (masked) {
                field->setToolTip(QString());
            } else {
                QString text = field->text();
                field->setToolTip(get_reverse_str(text, record.type));
            }
        }
        if (vb::Trim(w_type) == QLatin1String("501")) {
            const int16_t element = get_obj_index(i, QStringLiteral("opt_sadot"), state.num_opt_sadot);
            if (element != -1)
                set_obj_val(QList<QWidget*>(opt_sadot.begin(), opt_sadot.end()), i, element);
        }
    });
}

} // namespace veltra
