// A query window's rows as a pivot table, when the host's CONTINUE follows
// the data of a window in mode 1 with the focus on its first field: the
// rows go to "pivote.csv" (or the next free name) in the export folder,
// then to its data workbook, then to the pivot workbook beside them.

#include "kelet.h"

#include "foundation_state.h"
#include "kelet_fault.h"
#include "mdl_Maintenance.h"
#include "mdl_pivote_table.h"
#include "mdl_sheilta.h"
#include "mdl_system.h"
#include "mdl_system_components.h"
#include "mdl_system_services.h"
#include "queries_state.h"
#include "station_settings.h"

#include "grid/flex_grid.h"
#include "office/pivot_package.h"
#include "vb/vb_values.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace veltra {
namespace {

using PivotAxis = office::PivotTableField::Axis;
using PivotFunction = office::PivotTableField::Function;

// What a pivot code sets on its field; a code the table lacks changes
// nothing but the field's place.
struct PivotCode {
    const char16_t* short_form;
    const char16_t* word;
    PivotAxis axis;
    PivotFunction function;
    bool subtotals;
};

constexpr PivotCode kPivotCodes[] = {
    {u"»P", u"עמוד", PivotAxis::Page, PivotFunction::Sum, true},
    {u"»R", u"שורה", PivotAxis::Row, PivotFunction::Sum, true},
    {u"»C", u"עמודה", PivotAxis::Column, PivotFunction::Sum, true},
    {u"»S", u"סיכום", PivotAxis::Data, PivotFunction::Sum, true},
    {u"»A", u"ממוצע", PivotAxis::Data, PivotFunction::Average, true},
    {u"»N", u"מספור", PivotAxis::Data, PivotFunction::Count, true},
    {nullptr, u"שורה ללא", PivotAxis::Row, PivotFunction::Sum, false},
    {nullptr, u"עמודה ללא", PivotAxis::Column, PivotFunction::Sum, false},
};

const PivotCode* pivotCodeOf(const QString& code) {
    for (const PivotCode& c : kPivotCodes)
        if ((c.short_form && code == QStringView(c.short_form)) || code == QStringView(c.word))
            return &c;
    return nullptr;
}

std::vector<int>* pivotAreaOf(office::PivotTableDefinition& table, PivotAxis axis) {
    switch (axis) {
    case PivotAxis::Row: return &table.row_fields;
    case PivotAxis::Column: return &table.column_fields;
    case PivotAxis::Page: return &table.page_fields;
    case PivotAxis::Data: return &table.data_fields;
    case PivotAxis::None: return nullptr;
    }
    return nullptr;
}

// The field first in its area (position 1).
void pivotToFront(office::PivotTableDefinition& table, int column) {
    for (PivotAxis axis : {PivotAxis::Row, PivotAxis::Column, PivotAxis::Page, PivotAxis::Data})
        std::erase(*pivotAreaOf(table, axis), column);
    if (std::vector<int>* area = pivotAreaOf(table, table.fields[size_t(column)].axis))
        area->insert(area->begin(), column);
}

} // namespace

void kelet::open_pivote_table(const QString& obj) {
    reported("open_pivote_table", [&] {
        if (is_sheilta(WindowCaptionFrom4gl) && obj == QLatin1String("fld_1") &&
            sw_create_object(QStringLiteral("EXCEL")))
            send_details_2_pivote_table();
    });
}

void kelet::send_details_2_pivote_table() {
    reported("send_details_2_pivote_table", [&] {
        const QString folder = stationSettings().g_my_files_path;
        QString name = vb::Trim(folder).isEmpty()
                           ? foundationState().g_general->get_windows_temporary_path(QStringLiteral("pivote.csv"))
                           : folder + QStringLiteral("pivote.csv");
        set_excel_file_follow_name(name);
        tipul_pivote_table(name);
    });
}

void kelet::tipul_pivote_table(QString& file_name) {
    reported("tipul_pivote_table", [&] {
        display_hodaa(QStringLiteral("pleas_wait"), QStringLiteral("טבלת ציר"));
        const int32_t n = count_records() + 1;
        // A file another program holds is told by the export, which then
        // writes nothing.
        if (write_excel_file_table_reg(file_name, true)) {
            const QPointer<kelet> self(this);
            write_excel_file_table_des(file_name, true, false);
            // The workbook goes a slice at a time: the screen may have gone
            // meanwhile, and its export with it.
            if (!self)
                return;
            // The table covers the exported fields only: hidden fields are
            // not in the file, and its last, empty column is no field.
            int32_t visible = 0;
            for (int16_t i = 1; i <= flex->Cols() - 2; ++i) {
                int16_t field = i;
                if (!flex->ColHidden(calc_col(field)))
                    ++visible;
            }
            write_xls_file(export_workbook_name(file_name), n, visible);
        }
    });
    force_del_hodaa();
}

void kelet::pivote_tbl_tipul_sade(office::PivotTableDefinition& table, int& freeze_row, int& freeze_col,
                                  const QString&, int16_t) {
    reported("pivote_tbl_tipul_sade", [&] {
        int page_or_column = 0;
        int row_fields = 0;
        const QStringList& functions = queriesState().arr_func_sade;
        const int fields = arr_sade.count();
        // Each field's column among the exported ones; a hidden field has none.
        std::vector<int> column_of(size_t(std::max(fields, 0)), -1);
        for (int16_t i = 1, k = 0; i <= flex->Cols() - 2 && i <= fields; ++i) {
            int16_t field = i;
            if (!flex->ColHidden(calc_col(field)))
                column_of[size_t(i - 1)] = k++;
        }
        // The last field first, each put first in its area: they end up in
        // field order.
        for (int i = fields - 1; i >= 0; --i) {
            sade_details& f = arr_sade[i];
            if (i < functions.size() && !vb::Trim(functions[i]).isEmpty())
                f.teur_extra = vb::StrReverse(functions[i]);
            const QString code = vb::Trim(f.teur_extra);
            const int column = column_of[size_t(i)];
            if (code.isEmpty() || column < 0 || column >= int(table.fields.size()))
                continue;
            office::PivotTableField& pf = table.fields[size_t(column)];
            if (const PivotCode* c = pivotCodeOf(code)) {
                pf.axis = c->axis;
                pf.function = c->function;
                pf.subtotals = c->subtotals;
                if (c->axis == PivotAxis::Row)
                    ++row_fields;
                else if (c->axis == PivotAxis::Page || c->axis == PivotAxis::Column)
                    ++page_or_column;
            }
            pivotToFront(table, column);
        }
        freeze_row = page_or_column + 2;
        freeze_col = row_fields + 2;
    });
}

} // namespace veltra
