#include "frm_total_sh.h"

#include "foundation_state.h"
#include "kelet.h"
#include "kelet_fault.h"
#include "loaded_forms.h"

#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QVBoxLayout>
#include <algorithm>

namespace veltra {

namespace {

// A text as the totals window keeps it: in display order.
QString totalsDisplayText(const QString& text) {
    QString fixed = foundationState().g_general->FixTeur(text);
    std::reverse(fixed.begin(), fixed.end());
    return fixed;
}

} // namespace

frm_total_sh::frm_total_sh(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_total_sh"));
    flex_group_sh = new grid::FlexGrid(this);
    flex_group_sh->setObjectName(QStringLiteral("flex_group_sh"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(flex_group_sh);
    loadedForms().load(this);
}

frm_total_sh::~frm_total_sh() { loadedForms().unload(this); }

frm_total_sh* frm_total_sh::loaded() {
    return qobject_cast<frm_total_sh*>(loadedForms().byName(QStringLiteral("frm_total_sh")));
}

frm_total_sh& frm_total_sh::instance() {
    if (frm_total_sh* window = loaded())
        return *window;
    auto* window = new frm_total_sh;
    window->setAttribute(Qt::WA_DeleteOnClose);
    return *window;
}

void frm_total_sh::redim_arr_parm_sh_operation(const QString& mode, const QString& name, int16_t row,
                                               int16_t col) {
    reported("redim_arr_parm_sh_operation --- frm_total_sh", [&] {
        const int16_t index = mode == QLatin1String("0") ? 0 : int16_t(num_parm_sh_operation + 1);
        num_parm_sh_operation = index;
        arr_parm_sh_operation.resize(size_t(index) + 1);
        parm_sh_operation& entry = arr_parm_sh_operation[size_t(index)];
        entry.name = totalsDisplayText(name);
        entry.row = row;
        entry.col = col;
    });
}

void frm_total_sh::set_arr_parm_sh_operation_value(int16_t i, const QString& value) {
    reported("set_arr_parm_sh_operation_value --- frm_total_sh", [&] {
        if (i < 0 || size_t(i) >= arr_parm_sh_operation.size())
            throw vb::VbError(vb::SubscriptOutOfRange);
        arr_parm_sh_operation[size_t(i)].value = totalsDisplayText(value);
    });
}

void frm_total_sh::frm_total_sh_Initialize(int16_t w) {
    reported("frm_total_sh_Initialize", [&] {
        screen_forms_index = w;
        auto* screen = qobject_cast<kelet*>(loadedForms().at(w));
        if (!screen)
            throw vb::VbError(vb::ObjectNotSet);
        grid::FlexGrid* source = nullptr;
        screen->get_flex_property(source);
        flex_group_sh->setCols(source->Cols() - 1);
        flex_group_sh->setRows(source->Rows());
        screen->copy_data_from_flex1_to_flex2(*source, *flex_group_sh, int16_t(flex_group_sh->Cols() - 1));
        setWindowState(windowState() | Qt::WindowMaximized);
    });
}

} // namespace veltra
