// The WHERE text of the criteria rows, as the host runs it: the conditions
// of one row joined by AND, the rows by OR, each condition in parentheses.
// Every value reaches the text as a quoted literal through the condition
// builder of the desktop helper library; the readable form of the same
// conditions is kept for the update-mode statement viewer.

#include "kelet.h"
#include "kelet_letters.h"

#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "input_screen_state.h"
#include "kelet_criteria_rules.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance_values.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

using namespace kelet_letters;
const QString kCrLf = QStringLiteral("\r\n");

// Only fields the host checks take a condition.
bool takesCondition(const sade_details& record) { return record.bdika != kNo && !record.bdika.isEmpty(); }

// The table prefix of the field's column: the first word of tavla and ".".
QString tablePrefix(const sade_details& record) {
    if (record.tavla == QString(10, QLatin1Char(' ')))
        return QString();
    const qsizetype blank = record.tavla.indexOf(QLatin1Char(' '));
    return (blank < 0 ? record.tavla : record.tavla.left(blank)) + QLatin1Char('.');
}

bool yesNoType(const QString& type) {
    return type == QLatin1String("501") || type == QLatin1String("502") || type == QLatin1String("504");
}

} // namespace

QString kelet::make_sql_st(const QString& op) {
    QString result;
    traced("make_sql_st", [&] {
        where_refused = false;
        const int rowCount = flex->Rows();
        const int colCount = flex->Cols();
        arr_last_criteria = QList<QStringList>(rowCount + 1, QStringList(colCount + 1));
        const int dialect = kelet_criteria::dialect();
        const bool rtl = foundationState().sw_rtl;

        // The field of grid column c, when the screen has one that takes a
        // condition and the cell holds text.
        auto conditionField = [&](int r, int c) -> const sade_details* {
            const int field = kelet_grid::fieldOfColumn(c);
            if (!arr_sade.contains(field - 1) || vb::Trim(criteria_cell_text(r, c)).isEmpty())
                return nullptr;
            const sade_details& record = arr_sade[field - 1];
            return takesCondition(record) ? &record : nullptr;
        };

        QString where, description;
        bool or_pending = false, and_pending = false;
        for (int r = kelet_grid::kFirstRecordRow; r < rowCount; ++r) {
            bool any = false;
            for (int c = 1; c < colCount && !any; ++c)
                any = conditionField(r, c) != nullptr;
            if (!any)
                continue;
            if (!where.isEmpty() && r >= 2) {
                or_pending = true;
                where += QStringLiteral(") OR (");
                description += QStringLiteral("או") + QString(6, QLatin1Char(' ')) + kCrLf;
            }
            if (where.isEmpty())
                where = QStringLiteral("(");
            for (int c = 1; c < colCount; ++c) {
                const sade_details* record = conditionField(r, c);
                if (!record)
                    continue;
                if (or_pending)
                    or_pending = false;
                else
                    and_pending = true;
                if (where != QLatin1String("(") && and_pending) {
                    where += QStringLiteral(") AND (");
                    description += QStringLiteral("וגם") + QString(5, QLatin1Char(' ')) + kCrLf;
                }
                QString value = criteria_cell_text(r, c);
                arr_last_criteria[r][c] = value;
                if (kelet_criteria::refusedQuotes(value, dialect)) {
                    // No literal of this dialect holds both quote characters:
                    // the query is not built rather than built wrong.
                    display_hodaa(QStringLiteral("illegal_value"), QString());
                    state.curr_err_key = QStringLiteral("illegal_value");
                    where_refused = true;
                    mark_refused_cell(r, c);
                    result.clear();
                    return;
                }
                if (record->type == QLatin1String("555"))
                    value = vb::StrReverse(value);
                else
                    value = get_reverse_str(value, record->type);
                const QString column = tablePrefix(*record) + record->name;
                if (yesNoType(record->type)) {
                    if (vb::Trim(value) == QLatin1String("y"))
                        value = kYes;
                    else if (vb::Trim(value) == QLatin1String("n"))
                        value = kNo;
                }
                const QString condition = general().edit_sql_data(value, record->type, column, int16_t(dialect));
                if (dialect == 1 && condition.contains(QLatin1String("like"), Qt::CaseInsensitive))
                    where += QStringLiteral(" trim(") + column + QStringLiteral(") ") + condition;
                else
                    where += column + condition;
                QString caption = record->teur;
                if (rtl)
                    caption = vb::StrReverse(general().FixTeur(caption));
                description += caption + condition + kCrLf;
            }
            or_pending = true;
            and_pending = false;
        }
        if (!where.isEmpty() && (or_pending || and_pending))
            where += QStringLiteral(" )");
        if (op != QLatin1String("MAKE_SQL") && !where.isEmpty())
            where = QStringLiteral(" (") + where + QStringLiteral(")  ");
        if (op == QLatin1String("idkun_orech"))
            inputScreenState().g_last_sql_st = description;
        result = where;
    });
    return result;
}

} // namespace veltra
