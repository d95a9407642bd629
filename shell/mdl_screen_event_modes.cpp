/*
 * Moves the commands from one display mode to another by calling the single-switch operations with
 * fixed letters. Criteria entry clears nearly everything through clear_Toolbar_main and then turns
 * on what it needs, while bulk update changes just the commands it lists. The more-rows functions
 * translate their argument and end in enabled_sql_st.
 */
#include "mdl_screen_event.h"

#include "VORIREV.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_window.h"
#include "screen_event_support.h"
#include "shell_state.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

using screen_events::label;
using screen_events::set;

// Counts as no in each switch operation, also in enabled_copy_rec, where "ח" is a second yes.
const QString kNo = QStringLiteral("ל");

} // namespace

void disp_comm_bot_zar(int16_t win_num, const QString& display_mode) {
    guarded(label("disp_comm_bot_zar"), [&] {
        // Sorting depends on the window's own order letter, looked up by win_num, while printing
        // and column sizing are always turned on here.
        enabled_order(get_sw_order_arr_window(win_num));
        enabled_print_flex(true);
        set("enabled", "f_auto_size_cols", true);
        // In criteria entry the caption stays, because disp_comm_bot_criteria offers the rows view
        // there.
        if (display_mode != QLatin1String("criteria"))
            offerFormView();
    });
}

// The counterpart of disp_comm_bot_zar: sorting, f_print_flex and f_auto_size_cols go off,
// whatever order letter the window has.
void disp_comm_bot_rahav() {
    guarded(label("disp_comm_bot_rahav"), [&] {
        kelet::active().enabled_prev_next_command();
        enabled_order(kNo);
        enabled_print_flex(false);
        set("enabled", "f_auto_size_cols", false);
        offerRowsView();
    });
}

// f_new and t_new are set directly here. enabled_new_rec would also change the button's picture
// and the navigation of the active screen.
void clear_Toolbar_main(const QString& kind) {
    guarded(QStringLiteral(" clear_Toolbar_main--- mdl_screen_event"), [&] {
        // The toolbar is switched out of sight while its buttons change; a
        // hidden one stays hidden.
        CommandToolbar* toolbar = mainToolbar();
        // Taken before hiding, so the end of the function can tell a toolbar it hid itself from
        // one that was hidden already.
        const bool wasShown = !toolbar->isHidden();
        if (wasShown)
            toolbar->hide();

        enabled_undo_row(kNo);
        set("enabled", "f_zar_rahav", false);
        t_window(kNo);
        enabled_kod_peula(kNo);
        enabled_tofes(kNo);
        enabled_sgira(kNo);
        set("enabled", "f_new", false);
        set("enabled", "t_new", false);
        enabled_copy_fld(kNo);
        enabled_del_rec(kNo);
        enabled_copy_rec(kNo);
        enabled_insert_rec(kNo);
        enabled_order(kNo);
        enabled_update(kNo);
        enabled_ishur(kNo);
        enabled_ishur_win(kNo);
        enabled_del_win(kNo);
        enabled_hataka(kNo);
        enabled_sql_st(kNo);
        enabled_show(kNo, kNo);
        enabled_print_flex(false);

        // The report commands are cleared for this kind alone. Twenty blanks stand for no program
        // name, so visible_hadpasa hides the report menu and skips the print mode.
        if (kind == QLatin1String("criteria")) {
            visible_hadpasa(kNo, QString(20, QLatin1Char(' ')));
            enabled_all_files(false, kind);
        }
        if (wasShown)
            toolbar->show();
    });
}

void disp_comm_bot_criteria(int16_t win_num) {
    guarded(label("disp_comm_bot_criteria"), [&] {
        const QString idkun = get_sw_idkun_arr_window(win_num);
        offerRowsView();
        // Has to come before the settings below: it turns f_idkun-independent commands such as
        // more rows off, and the last step turns more rows on again.
        clear_Toolbar_main(QStringLiteral("criteria"));
        set("enabled", "f_design", true);
        set("enabled", "f_auto_size_cols", true);
        set("visible", "t_original_screen", true);
        set("enabled", "f_original_screen", true);
        // Bulk update is offered only if the window's letter allows it and
        // sw_back_to_original_screen is not set. The letter is trimmed first, unlike in the switch
        // operations.
        if (idkun.trimmed() == QStringLiteral("כ") && !shellState().sw_back_to_original_screen) {
            set("visible", "t_idkun_orech", true);
            set("enabled", "f_idkun_orech", true);
        }
        set("enabled", "f_open_menu", false);
        enable_more_rows_4gl(int16_t(vb::True));
    });
}

// Hides the command that enters bulk update and shows the one for afterwards. Commands not named
// here, such as sorting, keep their state.
void disp_comm_bot_idkun_orech() {
    guarded(label("disp_comm_bot_idkun_orech"), [&] {
        set("visible", "t_original_screen", true);
        set("enabled", "f_original_screen", true);
        set("visible", "t_after_idkun_orech", true);
        set("enabled", "f_after_idkun_orech", true);
        set("visible", "t_idkun_orech", false);
        set("enabled", "f_idkun_orech", false);
        enabled_sql_st(kNo);
        kelet::active().visible_navigation(kNo);
        enabled_insert_rec(kNo);
        enabled_update(kNo);
        // Goes through the operation, not set, so that the active screen's navigation stops
        // allowing new records too.
        enabled_new_rec(kNo);
        enabled_del_rec(kNo);
        enabled_copy_rec(kNo);
        enabled_copy_fld(kNo);
        enabled_undo_row(kNo);
        enable_more_rows_4gl(int16_t(vb::False));
        enabled_kod_peula(kNo);
    });
}

// Sets no command itself; the active screen's design_curr_win is run first, then the focus moves.
void disp_comm_bot_regular() {
    guarded(label("disp_comm_bot_regular"), [&] {
        kelet::active().design_curr_win();
        VORIREV::loaded()->focus_tab();
    });
}

void sw_enable_more_rows_4gl(int16_t show_state) {
    guarded(label("sw_enable_more_rows_4gl"),
            [&] { enable_more_rows_4gl(int16_t(show_state == 2 ? vb::True : vb::False)); });
}

// Takes a Visual Basic Boolean, where true is -1. A C++ style 1 matches neither branch and changes
// nothing.
void enable_more_rows_4gl(int16_t value) {
    guarded(label("enable_more_rows_4gl"), [&] {
        if (value == vb::True)
            enabled_sql_st(QStringLiteral("כ"));
        else if (value == vb::False)
            enabled_sql_st(kNo);
    });
}

} // namespace veltra
