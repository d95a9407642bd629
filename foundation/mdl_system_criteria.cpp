/*
 * Checks a typed search criterion and hands it back tidied. For a number field the minus signs are
 * taken out first and the typed text is put back at the end. In between, CriteriaCheck uses the
 * place of the first digit to tell a bare value from one behind a one- or two-character operator.
 * Dates are rewritten through the active input screen's formatting, and a refusal is told on the
 * message line.
 */
#include "mdl_system_criteria.h"

#include "event_guard.h"
#include "field_types.h"
#include "foundation_state.h"
#include "kelet.h"
#include "mdl_Maintenance_dates.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

constexpr int kNoLineLabel = 0;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A day-first date text.
bool isDate(const QString& text) { return vb::dateFromDayFirst(text).isValid(); }

class CriteriaCheck {
public:
    CriteriaCheck(const QString& type, const QString& format)
        : type_(type), format_(format), numeric_(isNumericFieldType(type)), date_(isDateFieldType(type)) {}

    bool numeric() const { return numeric_; }

    bool check(QString& value) const {
        // The added blanks make the three reads valid for an empty or one-character value; an
        // empty one then shows no digit and is refused.
        const QString padded = value + QStringLiteral("    ");
        const QChar c1 = padded[0], c2 = padded[1], c3 = padded[2];
        if (isDigit(c1))
            return checkBare(value);
        if (isDigit(c2))
            return sign(QStringLiteral("ONE"), c1) && checkRest(value, 1, true);
        if (isDigit(c3))
            return sign(QStringLiteral("SECOND"), c2) && sign(QStringLiteral("FIRST"), c1) &&
                   checkRest(value, 2, false);
        // With no digit in the first three places, a number field still takes a lone = or !=,
        // while a date field takes nothing.
        const QString t = vb::Trim(value);
        return numeric_ && (t == QLatin1String("=") || t == QLatin1String("!="));
    }

private:
    static bool sign(const QString& place, QChar c) { return general().check_single_sign(place, QString(c)); }

    // The value formatted as the field shows it; a two-digit year picture
    // is widened, so the criterion names one century.
    QString formatted(const QString& text) const {
        kelet& screen = kelet::active();
        QString format = format_;
        if (vb::Trim(format).toUpper() == QLatin1String("DD/MM/YY"))
            format = QStringLiteral("DD/MM/YYYY");
        QString v = text;
        screen.tipul_format(type_, format, v, QStringLiteral("check_criteria_values"));
        return v;
    }

    // A single date may be blank after formatting; the two ends of a range may not.
    bool emptyOrDate(const QString& text) const { return vb::Trim(text).isEmpty() || isDate(text); }

    // The value begins with the number itself.
    bool checkBare(QString& value) const {
        if (vb::IsNumeric(value)) {
            if (!date_)
                return true;
            value = formatted(value);
            return emptyOrDate(value);
        }
        const qsizetype colon = value.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            if (!date_)
                return false;
            value = vb::Trim(value);
            return tipul_date(value, format_);
        }
        const QString first = value.left(colon);
        const QString second = value.mid(colon + 1);
        // The order of a number range is not compared: the signs are gone by now, so -5:-3 arrives
        // here as 5:3.
        if (numeric_)
            return vb::IsNumeric(first) && vb::IsNumeric(second);
        if (!date_)
            return true;
        const QString from = formatted(vb::Trim(first));
        const QString to = formatted(vb::Trim(second));
        // The ends are compared as dates, not as text: equal ends pass, a later date in front is
        // refused.
        if (!isDate(from) || !isDate(to) || vb::dateFromDayFirst(from) > vb::dateFromDayFirst(to))
            return false;
        value = from + QLatin1Char(':') + to;
        return true;
    }

    // After an operator of `length` characters.
    bool checkRest(QString& value, qsizetype length, bool fourAtLeast) const {
        const QString rest = value.mid(length);
        if (numeric_)
            return vb::IsNumeric(rest);
        if (!date_)
            return true;
        // Behind a one-character operator a date needs at least four characters, so >123 is
        // refused before any formatting.
        if (fourAtLeast && vb::Trim(rest).size() < 4)
            return false;
        const QString date = formatted(vb::Trim(rest));
        if (!emptyOrDate(date))
            return false;
        // The operator stays as typed and only the date is replaced: for >=01/02/2024 length is 2,
        // which keeps >= in front.
        value = value.left(length) + date;
        return true;
    }

    QString type_;
    QString format_;
    bool numeric_;
    bool date_;
};

// A number's signs are left out of the checks: the first "-", and a second
// one in a range.
QString withoutSigns(const QString& value) {
    QString v = value;
    const qsizetype first = v.indexOf(QLatin1Char('-'));
    if (first >= 0)
        v.remove(first, 1);
    // The first minus is already gone, so this search finds the next one: -5:-3 became 5:-3 and
    // now becomes 5:3. Without a colon a second minus stays in.
    if (v.contains(QLatin1Char(':'))) {
        const qsizetype second = v.indexOf(QLatin1Char('-'));
        if (second >= 0)
            v.remove(second, 1);
    }
    return v;
}

} // namespace

bool check_criteria_values(QString& value, const QString& field_type, const QString& format,
                           const QVariant& field_name) {
    bool result = false;
    guarded(QStringLiteral(" check_criteria_values--- mdl_system at line ") + QString::number(kNoLineLabel),
            [&] {
                const CriteriaCheck check(field_type, format);
                const QString typed = value;
                if (check.numeric())
                    value = withoutSigns(value);
                result = check.check(value);
                if (!result)
                    display_hodaa(QStringLiteral("illegal_value"), field_name.toString());
                // The typed text goes back whether it was accepted or refused: -5 was checked as 5
                // and returns as -5.
                if (check.numeric() && vb::Trim(typed) != vb::Trim(value))
                    value = typed;
                value = vb::Trim(value);
            },
            false);
    return result;
}

} // namespace veltra
