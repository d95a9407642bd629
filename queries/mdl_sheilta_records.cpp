// A stored query's definition records from the host (a record the client
// cannot read is logged and left; the session goes on). With no query
// designer open, the query's general options, output columns and
// parameters go to the totals window, so that a query run from an input
// screen can be shown with totals.

#include "mdl_sheilta.h"
#include "mdl_sheilta_catalogue.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "frm_total_sh.h"
#include "kelet.h"
#include "kelet_letters.h"
#include "main_commands.h"
#include "shell_state.h"

#include "vb/vb_values.h"

namespace veltra {

namespace {

QString sheiltaField(const QString& data, int start, int width) { return vb::Mid(data, start, width); }

QString sheiltaTrimmed(const QString& data, int start, int width) { return vb::Trim(vb::Mid(data, start, width)); }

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

kelet* sheiltaActiveScreen() { return qobject_cast<kelet*>(activeChildForm()); }

void sh_add_operation_details(const QString& data) {
    guarded(QStringLiteral("sh_add_operation_details"), [&] {
        if (vb::Trim(data).isEmpty())
            return;
        const QString kind = sheiltaTrimmed(data, 95, 20);
        if (kind != QLatin1String("Web - RV") && kind != QStringLiteral("מחולל דוחות"))
            return;
        if (sheiltaTrimmed(data, 1, 94).isEmpty())
            return;
        const int fore = sheiltaWholeNumber(sheiltaField(data, 3, 20));
        shellState().g_win_mode = kind == QLatin1String("Web - RV") ? QStringLiteral("4") : QStringLiteral("2");
        QString back = sheiltaField(data, 75, 20);
        if (vb::Trim(back).isEmpty())
            back = QStringLiteral("16777215");
        const int backColor = sheiltaWholeNumber(back);
        frm_total_sh& totals = frm_total_sh::instance();
        totals.sw_total_sum = sheiltaField(data, 2, 1);
        totals.w_total_sum_fore_color = QString::number(fore);
        totals.w_total_sum_back_color = QString::number(backColor);
        totals.sw_middle_sum = sheiltaField(data, 23, 10);
        totals.line_space = sheiltaField(data, 33, 2);
        totals.view_or_print = sheiltaField(data, 35, 10);
        totals.w_font_name = sheiltaField(data, 51, 20);
    }, false);
}

void sh_add_fields_sadot(const QString& data) {
    guarded(QStringLiteral("sh_add_fields_sadot"), [&] {
        const int n = sheiltaWholeNumber(sheiltaField(data, 133, 4));
        QString fore = sheiltaTrimmed(data, 149, 20);
        if (fore.isEmpty())
            fore = QStringLiteral("0");
        QString cell = sheiltaTrimmed(data, 169, 20);
        if (cell.isEmpty())
            cell = QStringLiteral("16777215");
        if (kelet* screen = sheiltaActiveScreen())
            screen->update_func_sade(int16_t(n), sheiltaTrimmed(data, 120, 10));
        frm_total_sh::instance().add_element_arr_sade_operation(
            QString::number(n), sheiltaTrimmed(data, 55, 5), sheiltaTrimmed(data, 60, 30),
            sheiltaTrimmed(data, 137, 10), sheiltaTrimmed(data, 147, 1), sheiltaTrimmed(data, 148, 1), fore, cell,
            sheiltaLetterFlag(sheiltaField(data, 189, 1)), sheiltaLetterFlag(sheiltaField(data, 190, 1)),
            sheiltaLetterFlag(sheiltaField(data, 191, 1)), sheiltaTrimmed(data, 192, 20),
            sheiltaTrimmed(data, 212, 2), sheiltaTrimmed(data, 214, 1), sheiltaTrimmed(data, 215, 255));
    }, false);
}

void sh_add_parms_sadot(const QString& data) {
    guarded(QStringLiteral("sh_add_parms_sadot"), [&] {
        sheiltaWholeNumber(sheiltaField(data, 742, 4));
        const QString description = foundationState().g_general->FixTeur(sheiltaField(data, 1, 20));
        if (kelet* screen = sheiltaActiveScreen())
            screen->set_arr_parm_sh_operation(QString(), description, int16_t(vb::Val(sheiltaField(data, 747, 1))),
                                              int16_t(vb::Val(sheiltaField(data, 746, 1))));
    }, false);
}

} // namespace

void tipul_sheilta(const QString& obj, const QString& data, int16_t obj_num) {
    guarded(QStringLiteral("tipul_sheilta"), [&] {
        if (obj == QLatin1String("READ_KLALI"))
            sh_add_operation_details(data);
        else if (obj == QLatin1String("READ_SADE"))
            sh_add_fields_sadot(data);
        else if (obj == QLatin1String("READ_PARM"))
            sh_add_parms_sadot(data);
        else if (obj == QLatin1String("ACCEPT") || obj == QLatin1String("DELETE"))
            tipul_add_delete_sheilta(obj, data, obj_num);
    }, false);
}

} // namespace veltra
