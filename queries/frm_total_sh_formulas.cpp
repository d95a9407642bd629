// Formula columns of the totals window: C1, C2, ... of a column's formula
// stand for the row's values of those columns; the hidden sheet evaluates
// the expression and the column's type and picture format the result.

#include "frm_total_sh.h"

#include "field_types.h"
#include "kelet.h"
#include "totals_fault.h"
#include "mdl_operation_data.h"

#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QDate>

namespace veltra {

namespace {

const QString& totalsFormulaWord() {
    static const QString word = QStringLiteral("נוסחה לחישוב");
    return word;
}

// A formula's value as the column's type and picture show it: a number in
// a date column is a day count of the sheet.
QString totalsResultText(const QVariant& result, const QString& type) {
    if (result.metaType().id() != QMetaType::Double)
        return result.toString();
    const double number = result.toDouble();
    if (isDateFieldType(type))
        return QDate(1899, 12, 30).addDays(qint64(number)).toString(QStringLiteral("dd/MM/yyyy"));
    return QString::number(number, 'g', 15);
}

} // namespace

void frm_total_sh::tipul_calc_sade(const QString& formula, int16_t col, const QString& word, int16_t mode) {
    totals_reported("tipul_calc_sade", [&] {
        const QString f = vb::Trim(formula);
        if (f.size() < 2 || f.at(0) != QLatin1Char('='))
            return;
        translate_formula(f.mid(1).toUpper(), int16_t(flex_group_sh->Cols() - 2), col, word, mode);
    });
}

void frm_total_sh::translate_formula(const QString& expression, int16_t h, int16_t col, const QString& word,
                                     int16_t mode) {
    totals_reported("translate_formula", [&] {
        grid::FlexGrid& g = *flex_group_sh;
        QString compact = expression;
        compact.remove(QLatin1Char(' '));
        const int lastRow = g.Rows() - 1;
        const int descriptors = int(arr_sade_operation.size());
        if (col < 1 || col - 1 >= descriptors || col >= g.Cols())
            throw vb::VbError(vb::SubscriptOutOfRange);
        const sade_operation& target = arr_sade_operation[size_t(col - 1)];
        kelet* query = screen();
        const bool hasReference = compact.contains(QLatin1Char('C'));
        for (int r = 1; r <= lastRow; ++r) {
            const bool subtotal = g.IsSubtotal(r);
            if (!(mode == 0 && !subtotal) && !(mode == 1 && subtotal && word == totalsFormulaWord()))
                continue;
            QString s = compact;
            bool bad = false;
            for (qsizetype i = 0; hasReference && !bad && i < s.size(); ++i) {
                if (s.at(i) != QLatin1Char('C'))
                    continue;
                qsizetype j = i + 1;
                while (j < s.size() && s.at(j) >= QLatin1Char('0') && s.at(j) <= QLatin1Char('9') && s.at(j).unicode() - '0' <= h)
                    ++j;
                if (j == i + 1)
                    continue;
                const int n = s.mid(i + 1, j - i - 1).toInt();
                // A column that is not there: this cell alone shows the fault.
                if (n < 1 || n >= g.Cols() || n - 1 >= descriptors) {
                    bad = true;
                    break;
                }
                QString value = g.TextMatrix(r, n);
                if (isNumericFieldType(arr_sade_operation[size_t(n - 1)].type_code)) {
                    value.remove(QLatin1Char(','));
                    value = vb::Trim(value);
                    if (value.isEmpty())
                        value = QStringLiteral("0");
                    // Only a number goes into the expression as it stands.
                    if (!vb::IsNumeric(value)) {
                        bad = true;
                        break;
                    }
                } else {
                    value.replace(QLatin1Char('"'), QLatin1Char('\''));
                    value = QLatin1Char('"') + value + QLatin1Char('"');
                }
                // The reference itself is replaced, never a like text inside
                // a value put in before it.
                s.replace(i, j - i, value);
                i += value.size() - 1;
            }
            QString text = QStringLiteral("#ERROR#");
            if (!bad) {
                const QVariant result = calc_formula_by_excel(s, target.type_code);
                if (result.toString() != QLatin1String("#ERROR#")) {
                    text = totalsResultText(result, target.type_code);
                    if (query)
                        query->tipul_format(target.type_code, target.format, text, QString());
                }
            }
            g.setTextMatrix(r, col, text);
        }
    });
}

} // namespace veltra
