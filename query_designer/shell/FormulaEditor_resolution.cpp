// Rescaling the designer for the screen it runs on.

#include "shell/FormulaEditor_trap.h"

#include "shell/mdl_resulation.h"

#include <QTabWidget>

namespace veltra::qry {

// Rescales the elements of the designer for the screen, tab control first, then the rest by the
// kind get_val gives for their name. Before a grid or the details frame is rescaled its own tab
// page is brought to the front. Two buttons of the parameters page wait until the loop is over,
// and the tool bar is fitted last.
void FormulaEditor::redraw_acording_to_resolution() {
    member("redraw_acording_to_resolution", [&] {
        set_dim_for_res(*elements_.find(QStringLiteral("SSTab1")), 1, state_);
        for (DesignerElement& e : elements_.all()) {
            const QString& name = e.name;
            if (name == QLatin1String("flex_sadot"))
                SSTab1->setCurrentIndex(0);
            else if (name == QLatin1String("flex_criteria"))
                SSTab1->setCurrentIndex(1);
            else if (name == QLatin1String("flex_sort") || name == QLatin1String("frm_details"))
                SSTab1->setCurrentIndex(2);
            else if (name == QLatin1String("flex_parms"))
                SSTab1->setCurrentIndex(3);
            // The first two get their turn below, from fixed left positions;
            // img_close_preview_parms is not rescaled here at all.
            if (name == QLatin1String("cmd_preview") || name == QLatin1String("cmd_add_parms") ||
                name == QLatin1String("img_close_preview_parms"))
                continue;
            const int kind = get_val(name);
            if (name != QLatin1String("SSTab1") && name != QLatin1String("combo_type_sh"))
                set_dim_for_res(e, kind, state_);
        }
        SSTab1->setCurrentIndex(3);
        // The left position is put in before the call, so the rescaling starts from 10560 and
        // 11160, not from what the element held.
        for (const auto& [name, left] : {std::pair{"cmd_preview", 10560}, std::pair{"cmd_add_parms", 11160}}) {
            DesignerElement* e = elements_.find(QString::fromLatin1(name));
            e->left = left;
            set_dim_for_res(*e, get_val(e->name), state_);
        }
        SSTab1->setCurrentIndex(0);
        fit_toolbar();
    });
}

} // namespace veltra::qry
