// The calculated column: the grid's shown numeric columns handed to the
// calculated-column dialog, which computes over the grid's rows and shows
// its figure. Nothing goes to the host.

#include "kelet.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "mdl_system_components.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"
#include "z2u_func/c_general.h"

#include <memory>
#include <vector>

namespace veltra {
namespace {

// The grid's data type of the columns of numeric fields.
constexpr int kCalcColumnDecimal = 14;

} // namespace

void kelet::calc_column() {
    traced("calc_column", [&] {
        // The shown numeric columns, and the current column's place among
        // them (1 when it is none of them).
        std::vector<int> columns;
        int position = 1;
        for (int i = 1; i <= flex->Cols() - 2; ++i) {
            if (flex->ColDataType(i) != kCalcColumnDecimal || flex->ColHidden(i))
                continue;
            columns.push_back(i);
            if (i == flex->Col())
                position = int(columns.size());
        }
        FoundationState& f = foundationState();
        if (columns.empty()) {
            f.g_hodaa_text = GetMessage(QStringLiteral("4"), QStringLiteral("אין שדה הניתן לחישוב בחלון זה"));
            MsgBox(f.g_hodaa_text, f.sw_rtl ? 48 + 1572864 : 48);
            return;
        }
        if (!sw_create_object(QStringLiteral("EXPRFIELD")))
            return;
        const std::unique_ptr<QObject> calc(ObjectFactory::create(QStringLiteral("ExprField.tipul_calc_col")));
        if (!calc)
            throw vb::VbError(vb::CannotCreateObject);
        calc->setProperty("set_platform", int(f.g_general->get_sys_shell_interface()));
        // The screen's columns are never mirrored.
        calc->setProperty("set_font_grid", 1);
        calc->setProperty("set_num_sadot", int(state.num_sadot));
        QMetaObject::invokeMethod(calc.get(), "set_flex", Q_ARG(QObject*, static_cast<QObject*>(flex)));
        if (state.sw_show == QLatin1String("zar"))
            calc->setProperty("set_curr_row", flex->Row());
        else if (state.sw_show == QLatin1String("rahav"))
            calc->setProperty("set_curr_row", paging.currentRow());
        for (int i : columns)
            QMetaObject::invokeMethod(calc.get(), "AddElement_combo_sadot_num",
                                      Q_ARG(QString, vb::StrReverse(arr_sade[i - 1].teur)), Q_ARG(int, i));
        QMetaObject::invokeMethod(calc.get(), "ipus_combo_sadot_num");
        QMetaObject::invokeMethod(calc.get(), "AddElement_combo_calc_column");
        QMetaObject::invokeMethod(calc.get(), "SetDefaultColumn", Q_ARG(int, position - 1));
        QMetaObject::invokeMethod(calc.get(), "calc");
        QMetaObject::invokeMethod(calc.get(), "show_frm_calc_col");
    });
}

} // namespace veltra
