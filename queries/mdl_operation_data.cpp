/*
 * Keeps one formula sheet in queriesState for as long as a build needs it. open_excel_calc must
 * come before the formulas, since calc_formula_by_excel only reads the stored sheet and opens none
 * itself, and close_excel_calc ends the sheet's life.
 */
#include "mdl_operation_data.h"

#include "formula_sheet.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_system.h"
#include "queries_state.h"

#include "vb/vb_values.h"

namespace veltra {

bool open_excel_calc() {
    QueriesState& s = queriesState();
    try {
        auto sheet = std::make_unique<FormulaSheet>();
        // The bare pointer is taken before the move empties the local owner; it stays valid only
        // while xl_calc_app holds the sheet, so both are set and cleared together.
        s.xl_calc_sheet = sheet.get();
        s.xl_calc_app = std::move(sheet);
    } catch (const std::exception& e) {
        s.xl_calc_sheet = nullptr;
        s.xl_calc_app.reset();
        tipul_vb_err(vb::InvalidProcedureCall, QString::fromLocal8Bit(e.what()),
                     QStringLiteral("open_excel_calc--- mdl_operation_data"), false);
    }
    return s.xl_calc_sheet != nullptr;
}

void close_excel_calc() {
    QueriesState& s = queriesState();
    s.xl_calc_sheet = nullptr;
    s.xl_calc_app.reset();
}

QVariant calc_formula_by_excel(const QString& expression, const QString&) {
    // The whole expression is upper-cased, quoted text included.
    const QString upper = expression.toUpper();
    FormulaSheet* sheet = queriesState().xl_calc_sheet;
    FormulaSheet::Value value;
    if (sheet)
        value = sheet->evaluate(upper);
    switch (value.kind) {
    case FormulaSheet::Value::Number:
        return value.number;
    case FormulaSheet::Value::Text:
        return vb::StrReverse(value.text);
    case FormulaSheet::Value::ErrorValue:
        return QStringLiteral("#ERROR#");
    case FormulaSheet::Value::Rejected:
        break;
    }
    // The mark is added before the reversal, so the stored text begins with "#RORRE#" and two
    // blanks.
    return vb::StrReverse(FixTeur_kelet(upper, true) + QStringLiteral("  #ERROR#"));
}

// Case matters, and the first test wins: a caption with both "Total" and "Max" gives "Total ".
QString get_calc_save_word(const QString& text) {
    if (text.contains(QLatin1String("Total")))
        return QStringLiteral("Total ");
    if (text.contains(QLatin1String("Min")))
        return QStringLiteral("Min ");
    if (text.contains(QLatin1String("Max")))
        return QStringLiteral("Max ");
    return QString();
}

} // namespace veltra
