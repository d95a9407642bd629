/*
 * Fits elements designed for one screen size to the current one. get_val turns an element's name
 * into a kind of scaling, and set_dim_for_res applies that kind to the element's geometry and has
 * it placed. The geometry is multiplied where it stands, so a second call scales it again.
 */
#include "shell/mdl_resulation.h"

#include "shell/FormulaEditor_state.h"
#include "shell/designer_element.h"
#include "shell/mdl_general.h"

#include "vb/vb_values.h"

namespace veltra::qry {

int get_val(const QString& name) {
    return trap_designer(nullptr, QStringLiteral("get_val--- mdl_resulation"), 0, [&] {
        const QString three = name.left(3).toLower();
        static const char* const whole[] = {"txt", "tex", "lab", "lbl", "cmd", "fra",
                                            "frm", "sha", "fle", "dgr", "img", "upd"};
        for (const char* prefix : whole)
            if (three == QLatin1String(prefix))
                return 1;
        // Three letters can't tell these names apart, so the fourth decides: "cmnd" gives 2,
        // "comb" 6, "comm" -1 and anything else, such as "comx", 0.
        if (three == QLatin1String("com") || three == QLatin1String("cmn")) {
            const QString four = name.left(4).toLower();
            if (four == QLatin1String("cmnd"))
                return 2;
            if (four == QLatin1String("comb"))
                return 6;
            if (four == QLatin1String("comm"))
                return -1;
            return 0;
        }
        if (three == QLatin1String("opt"))
            return 2;
        if (three == QLatin1String("lin"))
            return 4;
        if (three == QLatin1String("pic") || three == QLatin1String("ezo") || three == QLatin1String("pro"))
            return 5;
        return -1;
    });
}

void set_dim_for_res(DesignerElement& e, int kind, const FormulaEditorState& state) {
    trap_designer(nullptr, QStringLiteral("set_dim_for_res--- mdl_resulation"), [&] {
        // Checked before anything is changed: the error goes to the error box and the element
        // keeps its geometry.
        if (state.optimal_width == 0 || state.optimal_height == 0)
            throw vb::VbError(vb::DivisionByZero);
        // With a current width of 1280 and a design width of 1024 the factor is 1.25, and a left
        // of 400 becomes 500.
        const double rh = double(state.curr_h_res) / double(state.optimal_width);
        const double rv = double(state.curr_v_res) / double(state.optimal_height);
        switch (kind) {
        case 1:
            e.width *= rh;
            e.left *= rh;
            e.top *= rv;
            e.height *= rv;
            break;
        case 2:
            e.left *= rh;
            e.top *= rv;
            break;
        case 4:
            // A line's ends: X1, X2 in left and width, Y1, Y2 in top and height.
            e.left *= rh;
            e.width *= rh;
            e.top *= rv;
            e.height *= rv;
            break;
        case 5: e.height *= rv; break;
        case 6:
            e.width *= rh;
            e.left *= rh;
            e.top *= rv;
            break;
        // Kinds such as 0 and -1 leave here, so the element is neither changed nor placed.
        default: return;
        }
        ElementCollection::place(e);
    });
}

} // namespace veltra::qry
