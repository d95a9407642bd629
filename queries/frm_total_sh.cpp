/*
 * Keeps the totals window's lifetime, the records the host sends for it, and the sequence that
 * builds the report. Parameters and output columns are recorded first; frm_total_sh_Initialize
 * then takes an input screen's place in the form registry, analyses its rows, lays out the grid,
 * prints if asked, and swaps the input screens and bars for this window. restore_screens_and_bars
 * brings them back once. A parameter's entry must be made before its value can be set.
 */
#include "frm_total_sh.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "command_toolbar.h"
#include "foundation_state.h"
#include "kelet.h"
#include "kelet_letters.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_window.h"
#include "mdl_nihul_windows.h"
#include "totals_fault.h"
#include "loaded_forms.h"
#include "queries_state.h"

#include "grid/flex_grid.h"
#include "print/print_preview.h"
#include "vb/vb_values.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace veltra {

namespace {

// A text as the totals window keeps it: in display order.
QString totalsDisplayText(const QString& text) {
    // After FixTeur the characters are put in opposite order, so a text left as "abc" is stored as
    // "cba". Both parameter names and values pass through here and must be compared in that order.
    QString fixed = foundationState().g_general->FixTeur(text);
    std::reverse(fixed.begin(), fixed.end());
    return fixed;
}

} // namespace

frm_total_sh::frm_total_sh(QWidget* parent)
    : QWidget(parent), sw_merged(queriesState().frm_total_sh_sw_merged) {
    setObjectName(QStringLiteral("frm_total_sh"));
    // The controls are built before the window is registered, so code that finds it through
    // loaded() does not meet a window without them. Form_Load runs last, with both in place.
    buildControls();
    loadedForms().load(this);
    Form_Load();
}

frm_total_sh::~frm_total_sh() { unload_unregistered_form(this); }

frm_total_sh* frm_total_sh::loaded() {
    // The lookup relies on the object name set in the constructor; changing one without the other
    // would make instance() create a second window.
    return qobject_cast<frm_total_sh*>(loadedForms().byName(QStringLiteral("frm_total_sh")));
}

frm_total_sh& frm_total_sh::instance() {
    if (frm_total_sh* window = loaded())
        return *window;
    auto* window = new frm_total_sh;
    // Qt deletes the window once its close is accepted, so a reference from instance() must not be
    // kept beyond that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    return *window;
}

void frm_total_sh::redim_arr_parm_sh_operation(const QString& mode, const QString& name, int16_t row,
                                               int16_t col) {
    totals_reported("redim_arr_parm_sh_operation --- frm_total_sh", [&] {
        // Mode "0" also shrinks the list to one entry. With the last index at 1, another mode
        // writes entry 2 and grows the list to three; on a fresh window it writes entry 1 and
        // leaves entry 0 blank.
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
    totals_reported("set_arr_parm_sh_operation_value --- frm_total_sh", [&] {
        if (i < 0 || size_t(i) >= arr_parm_sh_operation.size())
            throw vb::VbError(vb::SubscriptOutOfRange);
        arr_parm_sh_operation[size_t(i)].value = totalsDisplayText(value);
    });
}

void frm_total_sh::add_element_arr_sade_operation(
    const QString& column, const QString& type_code, const QString& format, const QString& operation,
    const QString& middle_sum, const QString& grouping, const QString& font_color, const QString& cell_color,
    const QString& bold, const QString& underline, const QString& italic, const QString& calc_type,
    const QString& space_lines, const QString& show_zero, const QString& formula) {
    totals_reported("add_element_arr_sade_operation", [&] {
        // Columns are numbered from 1 and should arrive in ascending order: "3" leaves three
        // elements and fills the last, and a later "2" would cut that one off again.
        const int n = vb::CInt(vb::Val(column));
        if (n < 1)
            throw vb::VbError(vb::SubscriptOutOfRange);
        arr_sade_operation.resize(size_t(n));
        sade_operation& d = arr_sade_operation[size_t(n - 1)];
        // The values follow the order of the struct's fields, where space_lines and show_zero come
        // before calc_type, unlike in the parameter list. They are all strings, so the compiler
        // would not notice a swap.
        d = {type_code, format,    operation,  middle_sum, grouping,  font_color, cell_color,
             bold,      underline, italic,     space_lines, show_zero, calc_type,  formula};
    });
}

QString frm_total_sh::get_middle_sum(int16_t i) {
    QString mark;
    totals_reported("get_middle_sum", [&] {
        if (i >= 0 && size_t(i) < arr_sade_operation.size())
            mark = arr_sade_operation[size_t(i)].middle_sum;
    });
    return mark;
}

kelet* frm_total_sh::screen() const { return qobject_cast<kelet*>(loadedForms().at(screen_forms_index)); }

void frm_total_sh::frm_total_sh_Initialize(int16_t w) {
    totals_reported("frm_total_sh_Initialize", [&] {
        // Set before anything else because screen() finds the query window through it during the
        // analysis.
        screen_forms_index = w;
        tipul_hodaa(kelet_letters::kNo, GetMessage(QStringLiteral("72"), QStringLiteral("אנא המתן...")),
                    kelet_letters::kNo);
        flex_analyze_sh();
        reorganize_sh();
        // A factor of 1.5 turns a row height of 300 into 451. Blank text or a factor up to 1
        // leaves the heights alone, and the heading row is not stretched.
        const double factor = vb::Val(line_space);
        if (factor > 1)
            for (int r = 1; r < flex_group_sh->Rows(); ++r)
                flex_group_sh->setRowHeight(r, int(std::lround(flex_group_sh->RowHeight(r) * factor + 1)));
        const int last = flex_group_sh->Cols() - 1;
        if (last >= 1)
            flex_group_sh->setCell(grid::cell::Alignment, 0, 1, grid::AlignCenterCenter, 0, last);
        if (flex_group_sh->Rows() > 1 && last >= 1) {
            // The data cells are selected for the appearance pass, then the selection shrinks to
            // one cell. A grid without data rows skips the selection, as its range would be
            // invalid.
            flex_group_sh->Select(1, 1, flex_group_sh->Rows() - 1, last);
            fit_t_lines_appearance();
            flex_group_sh->Select(1, 1);
        } else {
            fit_t_lines_appearance();
        }
        if (vb::Trim(view_or_print) == QStringLiteral("מדפסת")) {
            // Printed at once on the preview's printer, the client's own
            // unless something chose another; no dialog.
            preview_operation_result();
            vs_sh->PrintDoc();
        }
        // Maximised: the window takes the work area of the main window's
        // screen itself, as no window manager may be there to do it.
        QScreen* place = VORIREV::loaded() ? VORIREV::loaded()->screen() : QGuiApplication::primaryScreen();
        if (place)
            setGeometry(place->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
        force_del_hodaa();
        if (VORIREV* main = VORIREV::loaded()) {
            // A second build over a window already built keeps the bars
            // the first one found.
            if (!sw_bars_saved) {
                // isHidden tells whether the bar itself was put away, so a bar still counts as up
                // when its main window is not showing. The state must be read before the call
                // below takes the bars down.
                sw_toolbar_main = !main->Toolbar_main->isHidden();
                sw_toolbar_win = !main->Toolbar_win->isHidden();
            }
            sw_bars_saved = true;
        }
        sw_open_from_frm_total_sh(kelet_letters::kYes, 0, false);
    });
}

void frm_total_sh::restore_screens_and_bars() {
    if (!sw_bars_saved)
        return;
    // Cleared before the screens come back, so a further call, even one made during the restoring,
    // does nothing.
    sw_bars_saved = false;
    sw_open_from_frm_total_sh(kelet_letters::kNo, int16_t(sw_toolbar_main ? 1 : 0), sw_toolbar_win);
}

} // namespace veltra
