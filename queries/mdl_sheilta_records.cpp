// A stored query's definition records from the host, applied one by one as
// they come: to the open designer or, while it is closed, the general
// options, output columns and parameters to the totals window, so that a
// query run from an input screen can be shown with totals. A record the
// client cannot read is reported and left; the next one is handled.

#include "mdl_sheilta.h"
#include "mdl_sheilta_catalogue.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "frm_formula_editor.h"
#include "frm_total_sh.h"
#include "kelet.h"
#include "kelet_letters.h"
#include "main_commands.h"
#include "mdl_system.h"
#include "sheilta_records.h"
#include "shell_state.h"

#include "grid/flex_grid.h"
#include "shell/FormulaEditor.h"
#include "vb/vb_values.h"
#include "z2u_func/c_general.h"

#include <cstdint>

namespace veltra {

namespace {

// A whole number of the record; a field that is none is a fault of the
// record.
int sheiltaWholeNumber(const QString& text) {
    const QString t = vb::Trim(text);
    if (t.isEmpty() || !vb::IsNumeric(t))
        throw vb::VbError(vb::TypeMismatch);
    return vb::CLng(vb::Val(t));
}

QString sheiltaLetterFlag(const QString& letter) {
    return vb::Trim(letter) == kelet_letters::kYes ? QStringLiteral("-1") : QStringLiteral("0");
}

// The criteria and sort grids keep a field's leading blanks.
QString sheiltaRightTrimmed(const QString& text) { return vb::RTrim(text); }

// The output grid's type word (visual order) for a host type code.
QString sheiltaTypeWord(const QString& code) {
    if (code == QLatin1String("128"))
        return QStringLiteral("תירבע");
    if (code == QLatin1String("0"))
        return QStringLiteral("תילגנא");
    if (code == QLatin1String("5"))
        return QStringLiteral("רפסמ");
    if (code == QLatin1String("7"))
        return QStringLiteral("ךיראת");
    // English Z2U, as the save sends it.
    if (code == QLatin1String("-1"))
        return QStringLiteral("Z2U תילגנא");
    return QString();
}

qry::FormulaEditor* sheiltaDesigner() {
    frm_formula_editor* window = frm_formula_editor::loaded();
    return window ? window->FormulaEditor1() : nullptr;
}

kelet* sheiltaActiveScreen() { return qobject_cast<kelet*>(activeChildForm()); }

// A host record that names a column, row or field the client does not
// hold: the record is refused whole, not a fault of the routine.
struct SheiltaRecordRefused {};

// The column (or row) of the designer's grid a record fills: one the grid
// does not hold refuses the whole record, before any of its cells.
int sheiltaGridIndex(int index, int count) {
    if (index < 1 || index >= count)
        throw SheiltaRecordRefused{};
    return index;
}

// A field's number while the designer is closed: the input screen counts
// its fields in 16 bits.
int16_t sheiltaFieldNumber(int number) {
    if (number < 1 || number > INT16_MAX)
        throw SheiltaRecordRefused{};
    return int16_t(number);
}

// A definition record's routine: a fault of its own is a program fault; a
// record it refuses is told once (one notice, one error-document line) and
// the session goes on.
template <class Body>
void sheiltaRecordRoutine(const char* procedure, Body&& body) {
    guarded(QString::fromLatin1(procedure), [&] {
        try {
            body();
        } catch (const SheiltaRecordRefused&) {
            guarded(QString::fromLatin1(procedure), [] { throw vb::VbError(vb::SubscriptOutOfRange); }, false);
        }
    });
}

// A record of the designer's own kind while the designer is closed has no
// target: no hidden designer is loaded for it.
void sheiltaNoDesigner(const QString& obj) {
    write_to_err_doc(QVariant(0), QStringLiteral("tipul_sheilta: ") + obj + QStringLiteral(" without the designer open"));
}

void sheiltaRead(const QString& data) {
    qry::FormulaEditor* editor = sheiltaDesigner();
    if (!editor)
        return sheiltaNoDesigner(QStringLiteral("READ"));
    editor->appendText(FixTeurParm(data) + QStringLiteral("\r\n"));
    editor->update_sw_auto_icon();
}

void sh_add_operation_details(const QString& data) {
    guarded(QStringLiteral("sh_add_operation_details"), [&] {
        if (vb::Trim(data).isEmpty())
            return;
        const sheilta_klali_rec rec = sheilta_klali_rec::fromHost(data);
        const QString kind = vb::Trim(rec.kind);
        if (kind != QLatin1String("Web - RV") && kind != QStringLiteral("מחולל דוחות"))
            return;
        if (vb::Trim(data.left(94)).isEmpty())
            return;
        const int fore = sheiltaWholeNumber(rec.fore_color);
        QString hidden = vb::Trim(rec.hidden) == kelet_letters::kYes ? QStringLiteral("1") : QStringLiteral("0");
        QString ranges = vb::Trim(rec.ranges) == kelet_letters::kNo ? QStringLiteral("0") : QStringLiteral("1");
        shellState().g_win_mode = QString::number(frm_formula_editor::FormulaEditor_get_type_sh_by_sug_sheilta(kind));
        const int back = sheiltaWholeNumber(vb::Trim(rec.back_color).isEmpty() ? QStringLiteral("16777215") : rec.back_color);
        QString foreText = QString::number(fore), backText = QString::number(back);
        if (qry::FormulaEditor* editor = sheiltaDesigner()) {
            QString mainHead = rec.main_head, totalSum = rec.total_sum, middle = rec.middle_sum,
                    lineSpace = rec.line_space, view = rec.view_or_print, copies = rec.num_copys,
                    pages = rec.num_pages, lines = rec.grid_lines, fontName = rec.font_name,
                    fontSize = rec.font_size, source = rec.data_source;
            editor->setOPE_sw_main_head(mainHead);
            editor->setOPE_sw_total_sum(totalSum);
            editor->setOPE_w_total_sum_fore_color(foreText);
            editor->setOPE_w_total_sum_back_color(backText);
            editor->setOPE_sw_middle_sum(middle);
            editor->setOPE_line_space(lineSpace);
            editor->setOPE_view_or_print(view);
            editor->setOPE_num_copys(copies);
            editor->setOPE_sw_num_pages(pages);
            editor->setOPE_sw_show_grid_lines(lines);
            editor->setOPE_w_font_name(fontName);
            editor->setOPE_w_font_size(fontSize);
            editor->setOPE_sw_Hide_sh(hidden);
            editor->setOPE_sw_ChkParms(ranges);
            editor->setOPE_Cmb_DataSource(source);
            return;
        }
        frm_total_sh& totals = frm_total_sh::instance();
        totals.sw_main_head = rec.main_head;
        totals.sw_total_sum = rec.total_sum;
        totals.w_total_sum_fore_color = foreText;
        totals.w_total_sum_back_color = backText;
        totals.sw_middle_sum = rec.middle_sum;
        totals.line_space = rec.line_space;
        totals.view_or_print = rec.view_or_print;
        totals.num_copys = rec.num_copys;
        totals.sw_num_pages = rec.num_pages;
        totals.sw_show_grid_lines = rec.grid_lines;
        totals.w_font_name = rec.font_name;
        totals.w_font_size = rec.font_size;
    });
}

void sh_add_fields_sadot(const QString& data) {
    sheiltaRecordRoutine("sh_add_fields_sadot", [&] {
        const sheilta_sade_rec rec = sheilta_sade_rec::fromHost(data);
        const int n = sheiltaWholeNumber(rec.col_num);
        QString fore = vb::Trim(rec.fore_color);
        if (fore.isEmpty())
            fore = QStringLiteral("0");
        QString cell = vb::Trim(rec.cell_color);
        if (cell.isEmpty())
            cell = QStringLiteral("16777215");
        const QString func = vb::Trim(rec.func);
        const QString bold = sheiltaLetterFlag(rec.bold), underline = sheiltaLetterFlag(rec.underline),
                      italic = sheiltaLetterFlag(rec.italic);
        qry::FormulaEditor* editor = sheiltaDesigner();
        if (!editor) {
            if (kelet* screen = sheiltaActiveScreen())
                screen->update_func_sade(sheiltaFieldNumber(n), func);
            else
                write_to_err_doc(QVariant(0), QStringLiteral("sh_add_fields_sadot: no input screen for the function field"));
            frm_total_sh::instance().add_element_arr_sade_operation(
                QString::number(n), vb::Trim(rec.type), vb::Trim(rec.format), vb::Trim(rec.operation),
                vb::Trim(rec.middle_sum), vb::Trim(rec.grouping), fore, cell, bold, underline, italic,
                vb::Trim(rec.calc_type), vb::Trim(rec.space_lines), vb::Trim(rec.show_zero), vb::Trim(rec.formula));
            return;
        }
        sheiltaGridIndex(n, editor->flex_sadot->Cols());
        QString marker;
        const QString teur = get_clean_teur_sade(general().FixTeur(rec.teur), func, true, marker);
        const struct {
            int row;
            QString value;
        } rows[] = {{1, teur},
                    {2, sheiltaTypeWord(vb::Trim(rec.type))},
                    {3, vb::Trim(rec.format)},
                    {4, vb::Trim(rec.table)},
                    {5, vb::Trim(rec.field)},
                    {6, func},
                    {7, vb::Trim(rec.displayed)},
                    {8, rec.alias},
                    {9, vb::Trim(rec.operation)},
                    {10, vb::Trim(rec.middle_sum)},
                    {11, vb::Trim(rec.grouping)},
                    {12, cell},
                    {14, vb::Trim(rec.space_lines)},
                    {15, vb::Trim(rec.calc_type)},
                    {16, vb::Trim(rec.show_zero)},
                    {17, vb::Trim(rec.formula)},
                    {18, fore},
                    {19, bold},
                    {20, underline},
                    {21, italic}};
        for (const auto& r : rows)
            editor->Set_flex_sadot_text(r.value, r.row, n);
        int16_t col = int16_t(n);
        refresh_font_details(col);
        // The cells are in; a width that is no number leaves the column's
        // width as it was.
        const QString width = vb::Trim(rec.width);
        if (!vb::IsNumeric(width))
            throw vb::VbError(vb::TypeMismatch);
        editor->Set_flex_sadot_col_width(n, int(vb::Val(width)) * 100 + 160);
    });
}

void sh_add_criteria_sadot(const QString& data) {
    sheiltaRecordRoutine("sh_add_criteria_sadot", [&] {
        qry::FormulaEditor* editor = sheiltaDesigner();
        if (!editor)
            return sheiltaNoDesigner(QStringLiteral("READ_WHERE"));
        const sheilta_where_rec rec = sheilta_where_rec::fromHost(data);
        const int n = sheiltaGridIndex(sheiltaWholeNumber(rec.col_num), editor->flex_criteria->Cols());
        const struct {
            int row;
            const QString& value;
        } rows[] = {{8, rec.alias}, {1, rec.table}, {2, rec.field}, {3, rec.type},
                    {4, rec.line1}, {5, rec.line2}, {6, rec.line3}, {7, rec.line4}};
        for (const auto& r : rows)
            editor->Set_flex_criteria_text(sheiltaRightTrimmed(r.value), r.row, n);
    });
}

void sh_add_sort_sadot(const QString& data) {
    sheiltaRecordRoutine("sh_add_sort_sadot", [&] {
        qry::FormulaEditor* editor = sheiltaDesigner();
        if (!editor)
            return sheiltaNoDesigner(QStringLiteral("READ_MIYUN"));
        const sheilta_miyun_rec rec = sheilta_miyun_rec::fromHost(data);
        const int n = sheiltaGridIndex(sheiltaWholeNumber(rec.col_num), editor->flex_sort->Cols());
        editor->Set_flex_sort_text(sheiltaRightTrimmed(rec.table), 1, n);
        editor->Set_flex_sort_text(sheiltaRightTrimmed(rec.field), 2, n);
        editor->Set_flex_sort_text(sheiltaRightTrimmed(rec.order), 3, n);
        editor->Set_flex_sort_text(sheiltaRightTrimmed(rec.alias), 4, n);
    });
}

void sh_add_parms_sadot(const QString& data) {
    sheiltaRecordRoutine("sh_add_parms_sadot", [&] {
        const sheilta_parm_rec rec = sheilta_parm_rec::fromHost(data);
        const int row = sheiltaWholeNumber(rec.row_num);
        const QString description = general().FixTeur(rec.teur);
        QString lookup = vb::Trim(rec.lookup);
        if (lookup.isEmpty())
            lookup = kelet_letters::kNo;
        qry::FormulaEditor* editor = sheiltaDesigner();
        if (!editor) {
            const auto rowPlace = int16_t(vb::Val(rec.row_place)), colPlace = int16_t(vb::Val(rec.col_place));
            // Without an input screen the parameter still reaches the totals
            // window, as the screen would pass it on.
            if (kelet* screen = sheiltaActiveScreen())
                screen->set_arr_parm_sh_operation(QString(), description, rowPlace, colPlace);
            else
                frm_total_sh::instance().redim_arr_parm_sh_operation(QString(), description, rowPlace, colPlace);
            return;
        }
        sheiltaGridIndex(row, editor->flex_parms->Rows());
        const QString cells[] = {vb::Trim(description), vb::Trim(rec.type),          vb::Trim(rec.format),
                                 vb::Trim(rec.length),  vb::Trim(rec.row_flag),      vb::Trim(rec.default_value),
                                 lookup,                vb::Trim(rec.lookup_kind),   vb::Trim(rec.lookup_table),
                                 vb::Trim(rec.lookup_field), vb::Trim(rec.lookup_condition),
                                 vb::Trim(rec.row_place), vb::Trim(rec.col_place)};
        for (int c = 0; c < 13; ++c)
            editor->Set_flex_parms_text(cells[c], row, c + 1);
        editor->refresh_parms();
    });
}

} // namespace

void tipul_sheilta(const QString& obj, const QString& data, int16_t obj_num) {
    guarded(QStringLiteral("tipul_sheilta"), [&] {
        if (obj == QLatin1String("READ"))
            sheiltaRead(data);
        else if (obj == QLatin1String("READ_KLALI"))
            sh_add_operation_details(data);
        else if (obj == QLatin1String("READ_SADE"))
            sh_add_fields_sadot(data);
        else if (obj == QLatin1String("READ_WHERE"))
            sh_add_criteria_sadot(data);
        else if (obj == QLatin1String("READ_MIYUN"))
            sh_add_sort_sadot(data);
        else if (obj == QLatin1String("READ_PARM"))
            sh_add_parms_sadot(data);
        else if (obj == QLatin1String("ACCEPT") || obj == QLatin1String("DELETE"))
            tipul_add_delete_sheilta(obj, data, obj_num);
    });
}

} // namespace veltra
