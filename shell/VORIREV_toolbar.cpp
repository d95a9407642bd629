// The main toolbar's clicks: each keyed button runs the click handler of
// its menu item; the view switch, the criteria button and the signing
// switch do a little of their own first. The drop-down items choose how
// many rows a query shows or offer a second action.

#include "VORIREV.h"

#include "CaptionModule.h"
#include "ElectronicSignatureModule.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frmElectronicSignaturePwd.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_screen_event.h"
#include "mdl_system.h"
#include "session_state.h"
#include "station_settings.h"

#include "message_box/input_box.h"
#include "vb/vb_values.h"

#include <QAction>

namespace veltra {
namespace {

// The menu item whose handler a button runs.
struct ButtonCommand {
    // The key of the toolbar button, as Toolbar_main_ButtonClick receives it.
    const char* key;
    // The name of the menu item, as runCommand takes it.
    const char* item;
};

// Keys are unique here because the search stops at the first match, but items may repeat: t_bizua
// and t_direct_bizua both run f_bizua. A button without a row, such as t_signPdf, must be handled
// in Toolbar_main_ButtonClick itself.
constexpr ButtonCommand kButtonCommands[] = {
    {"t_exit", "f_exit"},
    {"t_update", "f_update"},
    {"t_new", "f_new"},
    {"t_insert_record", "f_insert_record"},
    {"t_del", "f_del"},
    {"t_copy_prev_line", "f_copy_line"},
    {"t_copy_field", "f_copy_field"},
    {"t_undo_row", "f_undo_row"},
    {"t_criteria", "f_criteria"},
    {"t_sql_st", "f_sql_st"},
    {"t_original_screen", "f_original_screen"},
    {"t_idkun_orech", "f_idkun_orech"},
    {"t_after_idkun_orech", "f_after_idkun_orech"},
    {"t_ascend", "f_ascending"},
    {"t_descend", "f_descending"},
    {"t_sigma", "f_calc_column"},
    {"t_window", "f_zar_rahav"},
    {"t_ishur", "f_ishur"},
    {"t_sgira", "f_sgira"},
    {"t_ishur_win", "f_ishur_win"},
    {"t_del_win", "f_del_win"},
    {"t_hataka", "f_hataka"},
    {"t_kod_peula", "f_kod_peula"},
    {"t_tofes", "f_tofes"},
    {"t_excel", "f_excel"},
    {"t_bizua", "f_bizua"},
    {"t_print_doch", "f_print_doch"},
    {"t_direct_bizua", "f_bizua"},
    {"t_print_doch_tikshoret", "f_print_doch_tikshoret"},
    {"t_email_doch", "f_email_doch"},
    {"t_pre_operation", "f_pre_operation"},
    {"t_print_flex", "f_print_flex"},
};

// Buttons that go on without asking about a row left unsaved: they stay on
// the row, or ask about it themselves.
constexpr const char* kNoRowCheck[] = {"t_undo_row",   "t_exit", "t_update",        "t_window",        "t_copy_field",
                                       "t_del",        "t_print_doch", "t_pre_operation", "t_copy_prev_line"};

// The list names the exceptions, so a button added to the toolbar is checked unless its key is put
// there.
bool checksRow(const QString& key) {
    for (const char* k : kNoRowCheck)
        if (key == QLatin1String(k))
            return false;
    return true;
}

QString rowsViewText() { return GetCaption(QStringLiteral("toolbar_tableshape"), QStringLiteral("מבט שורות")); }

} // namespace

// Runs in three steps: the unsaved row check, the button's own preparation, then the menu item's
// handler from the table. A held row skips both later steps. Errors are caught here rather than by
// guarded, so that the log line can name the button.
void VORIREV::Toolbar_main_ButtonClick(ToolbarButton* button) {
    SessionState& session = sessionState();
    const QString key = button->Key();
    // Holds the key only while the click is being handled; it is cleared at the end, also after a
    // caught VbError.
    session.g_curr_menu_cmd = key;
    try {
        // The order of the tests matters: kelet::active() is asked only when an input screen is
        // active and the button is not exempt. So t_sql_st asks about the row, while t_exit goes
        // straight on.
        const bool rowHeld = activeIsInputScreen() && checksRow(key) && kelet::active().unsaved_lefted_row();
        if (!rowHeld) {
            del_hodaa();
            if (key == QLatin1String("t_window")) {
                // The button's present picture is the state that decides the direction. Showing
                // t_rahav, it changes to t_zar with the rows caption; showing anything else, it
                // changes to t_rahav with the form caption. Menu item and button get the same
                // text, so they must be changed together.
                const bool toRows = Toolbar_main->Buttons(key)->Image() == QLatin1String("t_rahav");
                const QString picture = toRows ? QStringLiteral("t_zar") : QStringLiteral("t_rahav");
                const QString text =
                    toRows ? rowsViewText() : GetCaption(QStringLiteral("toolbar_formshape"), QStringLiteral("מבט טופס"));
                commands_.item(QStringLiteral("f_zar_rahav"))->setText(text);
                img_Toolbar_main(key, picture, text);
            } else if (key == QLatin1String("t_criteria")) {
                // The view button is set to t_zar and the rows caption whatever it showed before,
                // ahead of the f_criteria handler that the table runs next.
                img_Toolbar_main(QStringLiteral("t_window"), QStringLiteral("t_zar"), rowsViewText());
            } else if (key == QLatin1String("t_signPdf")) {
                // One button serves as a switch: the present setting picks the handler for the
                // opposite one. Turning signing on may still fail to happen if no password is
                // given.
                if (stationSettings().sw_sign_pdf_on)
                    f_dontSignPdf_Click();
                else
                    f_signThePdf_Click();
            }
            for (const ButtonCommand& c : kButtonCommands)
                if (key == QLatin1String(c.key)) {
                    const QString item = QString::fromLatin1(c.item);
                    // f_excel is called directly as a method; the other items go through the
                    // command table by name.
                    if (item == QLatin1String("f_excel"))
                        f_excel_Click();
                    else
                        runCommand(item);
                    break;
                }
        }
    } catch (const vb::VbError& e) {
        write_err_doc_line(0, QStringLiteral("proc:Toolbar_main_ButtonClick, ") + e.description() +
                                  QStringLiteral(" - Button Clicked->") + key);
    }
    session.g_curr_menu_cmd.clear();
}

// The first three keys are second actions of their own. Any other key is taken as a row count: it
// is stored on the active screen and the query is run at once.
void VORIREV::Toolbar_main_ButtonMenuClick(ButtonMenu* item) {
    guarded(QStringLiteral("Toolbar_main_ButtonMenuClick"), [&] {
        const QString key = item->Key();
        if (key == QLatin1String("t_direct_email_doch")) {
            f_email_doch_Click();
        } else if (key == QLatin1String("t_last_criteria")) {
            kelet::active().showLastCriteria();
        } else if (key == QLatin1String("t_DisplayLastCriteria")) {
            kelet::active().criterion(true);
        } else {
            kelet& screen = kelet::active();
            if (key == QLatin1String("t_other")) {
                FoundationState& f = foundationState();
                f.g_hodaa_text = GetMessage(QStringLiteral("63"), QStringLiteral("בחר מספר שורות לתצוגה"));
                const QString answer = vb::Trim(msgbox::InputBox(this, f.g_hodaa_text, QString(), QStringLiteral("10")));
                // A cancelled box or an answer that is no number leaves the
                // count as it was and runs nothing.
                if (answer.isEmpty() || !vb::IsNumeric(answer))
                    return;
                // The count is capped at eight digits: "250" is kept as typed, while 123456789
                // becomes "99999999".
                screen.t_num_rec_to_show = vb::Val(answer) > 99999999 ? QStringLiteral("99999999") : answer;
            } else {
                // For the fixed choices the item's Tag holds the row count, so a new choice needs
                // only a Tag and no code here.
                screen.t_num_rec_to_show = item->Tag();
            }
            // Reached only after the count is stored, since the query that follows is meant to use
            // it.
            set_sql_st_icon();
            f_sql_st_Click();
        }
    });
}

} // namespace veltra
