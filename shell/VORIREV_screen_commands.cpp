// The input screen's commands of the main window's menus: each takes the
// active window and calls one member of it, after a precondition or two.
// A window that is not an input screen cannot answer, and the handler
// reports that.

#include "VORIREV.h"

#include "BufferModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_expose_hide_cols.h"
#include "input_screen_state.h"
#include "kelet.h"
#include "main_command_table.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_general_window.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "mdl_system_components.h"
#include "mdl_system_services.h"
#include "session_state.h"

#include "object_factory/object_factory.h"

#include <QAction>
#include <QMetaObject>
#include <QVariant>
#include <memory>

namespace veltra {
namespace {

// The handler of an item: the active window's member, its errors reported
// under the handler's name.
template <class Call>
void onScreen(const char* handler, Call&& call) {
    // The active screen is looked up inside the guarded body, so a failed lookup is reported under
    // the handler's name just like an error in the call itself.
    guarded(QString::fromLatin1(handler), [&] { call(kelet::active()); });
}

// Only an input screen is asked; another window, or none, does nothing.
template <class Call>
void onInputScreenOnly(const char* handler, Call&& call) {
    guarded(QString::fromLatin1(handler), [&] {
        // Tested before kelet::active() is reached, so another kind of window ends the command
        // quietly where onScreen would report an error.
        if (activeIsInputScreen())
            call(kelet::active());
    });
}

// Serves both f_cancel_frez_cols and FCancelFreazeCol; an error from either is reported under the
// first name.
void cancelFrozenColumns() {
    onScreen("f_cancel_frez_cols_Click", [](kelet& k) { k.flex_cancel_frez_cols(); });
}
// Serves both f_cancel_frez_rows and FcancelFreazeRows, again with one name for errors.
void cancelFrozenRows() {
    onScreen("f_cancel_frez_rows_Click", [](kelet& k) { k.flex_cancel_frez_rows(); });
}
// Also runs for FcancelFreazeColAndRows, and in both cases it is the f_cancel_frez_both item that
// is disabled. That happens last, so if one of the two calls throws, the item stays enabled and
// the command can be tried again.
void cancelFrozenBoth(VORIREV& main) {
    guarded(QStringLiteral("f_cancel_frez_both_Click"), [&] {
        kelet::active().flex_cancel_frez_cols();
        kelet::active().flex_cancel_frez_rows();
        main.commands().item(QStringLiteral("f_cancel_frez_both"))->setEnabled(false);
    });
}
// f_open_mizkar_1 and f_open_mizkar_2 both come here. The screen is not told which of them was
// chosen, and errors carry the name of the first.
void mizkar() {
    onScreen("f_open_mizkar_1_Click", [](kelet& k) { k.set_sade_mizkar_or_not(); });
}

} // namespace

void VORIREV::f_undo_row_Click() {
    onScreen("f_undo_row_Click", [](kelet& k) {
        // Runs after onScreen has found the active screen and before the undo: when no screen can
        // answer, the buffer is left as it is.
        ClearBuffer(true);
        k.undo_row();
    });
}

void VORIREV::f_new_Click() {
    guarded(QStringLiteral("f_new_Click"), [] {
        SessionState& s = sessionState();
        // Leaves before the command name is set, so a press dropped here does not touch
        // g_curr_menu_cmd.
        if (s.sw_before_row_sent)
            return;
        // Set before unsaved_lefted_row, so the name can be read during the check as well as
        // during new_record.
        s.g_curr_menu_cmd = QStringLiteral("f_new");
        // Clears the name on each way out, exceptions included, and stands before kelet::active()
        // because that call can fail. A name left behind would make f_print_doch_Click take a menu
        // press for a command in progress and skip its printer dialog.
        struct Clear {
            ~Clear() { sessionState().g_curr_menu_cmd.clear(); }
        } clear;
        kelet& screen = kelet::active();
        // True means the user was kept on an unsaved row; no new record is started then.
        if (!screen.unsaved_lefted_row())
            screen.new_record();
    });
}

void VORIREV::f_update_Click() {
    onScreen("f_update_Click", [](kelet& k) { k.sof_shura(QStringLiteral("button")); });
}

// Shares sw_before_row_sent with f_new, f_criteria, f_hataka, f_del and f_insert_record: while it
// is set, each of them does nothing, and neither does a second press of this command. The flag is
// not lowered here. f_copy_field_no_enter calls copy_field(false) and neither reads nor sets it.
void VORIREV::f_copy_field_Click() {
    guarded(QStringLiteral("f_copy_field_Click"), [] {
        SessionState& s = sessionState();
        if (s.sw_before_row_sent)
            return;
        // Until the host's CONTINUE no other row command goes out.
        s.sw_before_row_sent = true;
        // The lock covers just the copy itself and is lifted as soon as copy_field returns,
        // whereas the row flag stays set beyond this handler.
        locked_mouse_and_key_board(true);
        kelet::active().copy_field(true);
        unlocked_mouse_and_key_board();
    });
}

// Three things can stop the criteria screen: a row command still waiting for its answer,
// type-ahead that is on but stopped, and an unsaved row. The first two are tested before the
// active screen is looked up, so they end the command without an error even when no input screen
// is active. With sw_is_buffer off, sw_buffer_stopped has no say.
void VORIREV::f_criteria_Click() {
    guarded(QStringLiteral("f_criteria_Click"), [] {
        const FoundationState& f = foundationState();
        // Type-ahead on but not recording: the keys typed meanwhile would be
        // lost to the criteria screen.
        if (sessionState().sw_before_row_sent || (f.sw_is_buffer && f.sw_buffer_stopped))
            return;
        kelet& screen = kelet::active();
        if (!screen.unsaved_lefted_row())
            screen.criterion();
    });
}

// The check answers true when the statement must not be built, so make_where_st runs only on
// false.
void VORIREV::f_sql_st_Click() {
    onScreen("f_sql_st_Click", [](kelet& k) {
        if (!k.check_all_val_before_make_where_st())
            k.make_where_st();
    });
}

void VORIREV::f_more_rows_Click() {
    onScreen("f_more_rows_Click", [](kelet& k) { k.ask_more_rows(); });
}

// Also called by f_after_idkun_orech_Click when the viewer's answer is false, so a change here
// alters that path too.
void VORIREV::f_original_screen_Click() {
    onScreen("f_original_screen_Click", [](kelet& k) { k.back_to_original_screen(QStringLiteral("cancel"), QString()); });
}

// Shows the last SQL statement in an external viewer object and acts on the answer: true goes on
// with after_idkun_orech, false goes back to the original screen. If sw_create_object refuses, the
// command ends without a message from here.
void VORIREV::f_after_idkun_orech_Click() {
    guarded(QStringLiteral("f_after_idkun_orech_Click"), [this] {
        if (!sw_create_object(QStringLiteral("STMTPEEK")))
            return;
        // The unique_ptr owns the viewer and destroys it on each way out, so nothing may keep a
        // pointer to it after this handler.
        std::unique_ptr<QObject> viewer(ObjectFactory::create(QStringLiteral("StatementPeek.tipul_show_sql")));
        if (!viewer)
            throw vb::VbError(vb::CannotCreateObject);
        // The order matters: the text must be in place before the viewer is shown, and RetVal is
        // read after the call. For an object living in this thread invokeMethod calls directly, so
        // the next line runs when show_frm_show_sql has returned.
        viewer->setProperty("Text", inputScreenState().g_last_sql_st);
        QMetaObject::invokeMethod(viewer.get(), "show_frm_show_sql");
        const QVariant answer = viewer->property("RetVal");
        // An unset RetVal, or one that is not a Bool, counts as no answer, and neither path is
        // taken. Without this test toBool() would turn a missing answer into false and send the
        // screen back.
        if (answer.typeId() != QMetaType::Bool)
            return;
        // The false path runs a handler with a guard of its own, so an error there is reported as
        // f_original_screen_Click.
        if (answer.toBool())
            kelet::active().after_idkun_orech();
        else
            f_original_screen_Click();
    });
}

// Switches between row view and form view. The item's caption is the state: it is compared with
// the row view text and then replaced by the other one, so changing or translating either text
// must be done in all places at once.
void VORIREV::f_zar_rahav_Click() {
    guarded(QStringLiteral("f_zar_rahav_Click"), [this] {
        QAction* item = commands_.item(QStringLiteral("f_zar_rahav"));
        // With the caption "מבט שורות" this is false, so the caption becomes "מבט טופס" and the
        // toolbar key t_rahav. With any other caption it is true, giving "מבט שורות" and t_zar.
        const bool toRows = item->text() != QStringLiteral("מבט שורות");
        item->setText(toRows ? QStringLiteral("מבט שורות") : QStringLiteral("מבט טופס"));
        // Gives the toolbar button the new caption as well, so item->text() must be read after
        // setText above.
        img_Toolbar_main(QStringLiteral("t_window"), toRows ? QStringLiteral("t_zar") : QStringLiteral("t_rahav"),
                         item->text());
        // Takes no argument, so the screen is not told which view the caption now names; the two
        // keep in step by one call for each press.
        kelet::active().zar_rahav();
    });
}

// The entries capture nothing and get the main window as a parameter, so the list can be built
// without one. Where two names share a handler, as with f_cancel_frez_cols and FCancelFreazeCol, a
// change to it reaches both items.
QList<MainCommand> screenCommands() {
    return {
        {"f_undo_row", [](VORIREV& m) { m.f_undo_row_Click(); }},
        {"f_new", [](VORIREV& m) { m.f_new_Click(); }},
        {"f_update", [](VORIREV& m) { m.f_update_Click(); }},
        {"f_copy_line", [](VORIREV&) { onScreen("f_copy_line_Click", [](kelet& k) { k.pre_copy_line(QStringLiteral("PREV")); }); }},
        {"f_copy_to_last_line",
         [](VORIREV&) { onScreen("f_copy_to_last_line_Click", [](kelet& k) { k.pre_copy_line(QStringLiteral("LAST")); }); }},
        {"f_copy_field", [](VORIREV& m) { m.f_copy_field_Click(); }},
        {"f_copy_field_no_enter", [](VORIREV&) { onScreen("f_copy_field_no_enter_Click", [](kelet& k) { k.copy_field(false); }); }},
        {"f_copy_prev_field",
         [](VORIREV&) { onScreen("f_copy_prev_field_Click", [](kelet& k) { k.copy_field_at_curr_record(false); }); }},
        {"f_prev_sade", [](VORIREV&) { onScreen("f_prev_sade_Click", [](kelet& k) { k.prev_sade(); }); }},
        {"f_next_sade", [](VORIREV&) { onScreen("f_next_sade_Click", [](kelet& k) { k.next_sade(); }); }},
        {"f_open_mizkar_1", [](VORIREV&) { mizkar(); }},
        {"f_open_mizkar_2", [](VORIREV&) { mizkar(); }},
        {"f_criteria", [](VORIREV& m) { m.f_criteria_Click(); }},
        {"f_sql_st", [](VORIREV& m) { m.f_sql_st_Click(); }},
        {"f_more_rows", [](VORIREV& m) { m.f_more_rows_Click(); }},
        {"f_original_screen", [](VORIREV& m) { m.f_original_screen_Click(); }},
        {"f_idkun_orech", [](VORIREV&) { onScreen("f_idkun_orech_Click", [](kelet& k) { k.show_idkun_orech(); }); }},
        {"f_after_idkun_orech", [](VORIREV& m) { m.f_after_idkun_orech_Click(); }},
        {"f_zar_rahav", [](VORIREV& m) { m.f_zar_rahav_Click(); }},
        {"f_whole_sade", [](VORIREV&) { onScreen("f_whole_sade_Click", [](kelet& k) { k.nihul_curr_text(); }); }},
        {"f_design_fields",
         [](VORIREV&) {
             // Guarded directly and not through onScreen, so this handler itself does not demand
             // an active input screen.
             guarded(QStringLiteral("f_design_fields_Click"), [] { open_general_window(QStringLiteral("design_fields")); });
         }},
        {"f_auto_size_cols", [](VORIREV&) { onInputScreenOnly("f_auto_size_cols_Click", [](kelet& k) { k.auto_size_cols(); }); }},
        {"f_win_size", [](VORIREV&) { onInputScreenOnly("f_win_size_Click", [](kelet& k) { k.present_window_details(); }); }},
        {"f_sort", [](VORIREV&) { onScreen("f_sort_Click", [](kelet& k) { k.open_frm_sort(); }); }},
        {"f_ascending", [](VORIREV&) { onScreen("f_ascending_Click", [](kelet& k) { k.sort_asc_desc(QStringLiteral("ascend")); }); }},
        {"f_descending",
         [](VORIREV&) { onScreen("f_descending_Click", [](kelet& k) { k.sort_asc_desc(QStringLiteral("descend")); }); }},
        {"f_cancel_hide_all_cols", [](VORIREV&) { onScreen("f_cancel_hide_all_cols_Click", [](kelet& k) { k.cancel_hide_cols(); }); }},
        {"f_cancel_hide_selected_cols",
         [](VORIREV& m) {
             guarded(QStringLiteral("f_cancel_hide_selected_cols_Click"), [&] {
                 // A new window is made at each press. It deletes itself when closed, and as a
                 // child of the main window it is also deleted with it, so no pointer to it is
                 // kept here.
                 auto* window = new frm_expose_hide_cols(&m);
                 window->setAttribute(Qt::WA_DeleteOnClose);
                 show_frm_keep_stop_process(window, false, true, &m, true);
             });
         }},
        {"f_cancel_frez_cols", [](VORIREV&) { cancelFrozenColumns(); }},
        {"FCancelFreazeCol", [](VORIREV&) { cancelFrozenColumns(); }},
        {"f_cancel_frez_rows", [](VORIREV&) { cancelFrozenRows(); }},
        {"FcancelFreazeRows", [](VORIREV&) { cancelFrozenRows(); }},
        {"f_cancel_frez_both", [](VORIREV& m) { cancelFrozenBoth(m); }},
        {"FcancelFreazeColAndRows", [](VORIREV& m) { cancelFrozenBoth(m); }},
        {"f_print_flex",
         [](VORIREV&) { guarded(QStringLiteral("f_print_flex_Click"), [] { open_frm_cols_to_select(QStringLiteral("print_flex")); }); }},
        {"f_grouping",
         [](VORIREV&) { guarded(QStringLiteral("f_grouping_Click"), [] { open_frm_cols_to_select(QStringLiteral("group_flex")); }); }},
        {"f_graph", [](VORIREV&) { onScreen("f_graph_Click", [](kelet& k) { k.open_frm_graph(); }); }},
        {"f_iturit_auto", [](VORIREV&) { onScreen("f_iturit_auto_Click", [](kelet& k) { k.iturit_auto(); }); }},
        {"f_calander",
         [](VORIREV&) {
             // Example: with the focus on a "sadot" control whose Index is 7, set_cal gets 7. With
             // the focus on another control, or on none, it gets 0.
             onScreen("f_calander_Click", [](kelet& k) {
                 // The date picker stands over the form field that has the
                 // focus; over a grid cell the index is 0.
                 int16_t index = 0;
                 // The object name is what tells a form field from other controls, so renaming
                 // those controls would send 0 for them too. A control without an Index property
                 // also gives 0, since toInt() of an unset value is 0.
                 if (QWidget* control = k.ActiveControl(); control && control->objectName() == QLatin1String("sadot"))
                     index = int16_t(control->property("Index").toInt());
                 k.set_cal(index);
             });
         }},
        {"f_calc_column", [](VORIREV&) { onScreen("f_calc_column_Click", [](kelet& k) { k.calc_column(); }); }},
        {"f_col_frez_col", [](VORIREV&) { onScreen("f_col_frez_col_Click", [](kelet& k) { k.flex_frez_cols(); }); }},
        {"f_col_frez_row", [](VORIREV&) { onScreen("f_col_frez_row_Click", [](kelet& k) { k.flex_frez_rows(); }); }},
        {"f_col_frez_both",
         [](VORIREV&) {
             onScreen("f_col_frez_both_Click", [](kelet& k) {
                 // Columns first, then rows, on the same screen, found once. If freezing the
                 // columns throws, the rows are not tried.
                 k.flex_frez_cols();
                 k.flex_frez_rows();
             });
         }},
        {"f_col_hide", [](VORIREV&) { onScreen("f_col_hide_Click", [](kelet& k) { k.hide_col(); }); }},
        {"f_col_locked", [](VORIREV&) { onScreen("f_col_locked_Click", [](kelet& k) { k.locked_col(); }); }},
        {"f_cancel_col_locked", [](VORIREV&) { onScreen("f_cancel_col_locked_Click", [](kelet& k) { k.cancel_locked_col(); }); }},
    };
}

} // namespace veltra
