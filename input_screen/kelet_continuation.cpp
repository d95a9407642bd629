// The screen's side of the wait for the host: locked while a record waits
// for its CONTINUE, the focus put back after a held row or data action, a
// key the host names performed, and the key list filled into the fields.

#include "kelet.h"

#include "VlpTextBox.h"

#include "VORIREV.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_keys.h"
#include "keyboard/key_sender.h"
#include "kelet_modes.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "session_state.h"
#include "vb/vb_values.h"
#include "window_registry_state.h"

#include <QLineEdit>

namespace veltra {
namespace {

// The controls that may hold the focus when the host asks for a lookup on
// "the current field".
bool mayHoldLookupFocus(const QString& control) {
    for (const char* name : {"flex", "sadot", "txt_mask_zar", "arr_flex_col", "txtMax", "navigation"})
        if (control == QLatin1String(name))
            return true;
    return false;
}

// The code of a key or shift-state name; a name the client does not know
// is 0 and goes into the error document.
int16_t keyCode(const QString& name, const char* what) {
    const int16_t code = int16_t(general().convert_constants(name));
    if (code == 0 && !name.isEmpty())
        write_err_doc_line(QStringLiteral("press_key"),
                           QStringLiteral("The host named an unknown %1 \"%2\"").arg(QLatin1String(what), name));
    return code;
}

} // namespace

void kelet::locked_screen(int16_t mode, bool enable) {
    Q_UNUSED(mode);
    reported("locked_screen", [&] {
        const QString& show = state.sw_show;
        if (show == QLatin1String("zar")) {
            flex->setEditable(enable ? 1 : 0);
        } else if (show == QLatin1String("rahav")) {
            for (int16_t i = 1; i <= state.num_sadot_controls; ++i)
                curr_screen_event(QStringLiteral("locked"), i < sadot.size() ? sadot[i] : nullptr, i, !enable,
                                  QString());
        }
        if (QWidget* printMenu = loadedForm(QStringLiteral("frm_print_menu"));
            printMenu && !windowRegistryState().sw_modaly_win)
            printMenu->setEnabled(enable);
        if (enable)
            unlocked_mouse_and_key_board();
        else
            locked_mouse_and_key_board(false);
    });
}

void kelet::bizua_delays_actions(const QString& kind) {
    reported("bizua_delays_actions", [&] {
        if (kind == QLatin1String("SHOW")) {
            foundationState().sw_keep_hodaa = true;
            if (state.sw_auto_size_after_show == 1)
                auto_size_cols();
            state.sw_auto_size_after_show = 0;
        }
        int16_t target = 1;
        const bool toFirstField = kind == QLatin1String("SHOW") || kind == QLatin1String("IDKUN") ||
                                  kind == QLatin1String("UNDO_ROW") || kind == QLatin1String("DELETE") ||
                                  kind == QLatin1String("TAB");
        if (!toFirstField)
            target = int16_t(get_idx_arr_sade().toInt());
        // On the header row, or on no row at all (a form view's grid, which
        // the user never moved, has no current cell yet), the focus starts
        // at the first record.
        if (flex->Row() < 1)
            focuse_fictive(1, target);
        flex_force_before_row(flex->Row());
        // The next row entry opens the row dialogue even on the same row.
        flag_force_before_row = true;
        tipul_focus(QString(), QString::number(target), QString(), QString(), QString(), QString());
    });
}

void kelet::press_key(const QString& obj, const QString& obj_num, const QString& data) {
    reported("press_key", [&] {
        const QString kind = vb::Trim(vb::Mid(data, 1, 10));
        if (kind == QLatin1String("UPDATE")) {
            if (VORIREV* main = VORIREV::loaded())
                main->f_update_Click();
            return;
        }
        int16_t key = keyCode(kind, "key");
        int16_t shift = keyCode(vb::Trim(vb::Mid(data, 11, 10)), "shift state");
        const QString& show = state.sw_show;
        // The record's object number comes blank-padded: blanks are no number.
        const QString number = vb::RTrim(obj_num);
        const bool noFieldNumber = number == QLatin1String("0") || number.isEmpty();
        QString field_name = obj;
        if (kind == QLatin1String("FIND") && noFieldNumber) {
            const QString control = GetActiveControlName();
            const bool known = mayHoldLookupFocus(control);
            if (!known)
                // Not a reason to end the program: the lookup goes to the
                // current field.
                write_err_doc_line(QStringLiteral("no_focus"),
                                   QStringLiteral("A lookup of the host with the focus on \"%1\"; the current field "
                                                  "%2 takes it")
                                       .arg(vb::Trim(control))
                                       .arg(paging.curr_col_sade));
            int16_t v = 0;
            if (show == QLatin1String("rahav")) {
                const QString meant = foundationState().g_buffer_focus_ctl;
                if (!known || control == QLatin1String("sadot"))
                    v = paging.curr_col_sade;
                else if ((control == QLatin1String("txtMax") || control == QLatin1String("navigation")) &&
                         (meant == QLatin1String("sadot") || meant.isEmpty()))
                    v = paging.curr_col_sade;
            }
            if (formMode(show))
                field_name = idx_2_sade(v);
            else if (gridMode(show))
                field_name = arr_sade[flex->Col() - 1].name;
        }
        // A key named without a field (the note box's Enter in criteria or
        // update mode) is pressed in the current one.
        if (noFieldNumber && vb::Trim(field_name).isEmpty()) {
            if (formMode(show))
                field_name = idx_2_sade(paging.curr_col_sade);
            else if (gridMode(show) && arr_sade.contains(flex->Col() - 1))
                field_name = arr_sade[flex->Col() - 1].name;
        }
        const int16_t field = noFieldNumber ? get_idx_sade(field_name) : vb::CInt(obj_num);
        if (field < 1 || field > state.num_sadot)
            throw vb::VbError(vb::SubscriptOutOfRange,
                              QStringLiteral("The host's key names no field of the screen: \"%1\" (%2)")
                                  .arg(vb::Trim(field_name), vb::Trim(obj_num)));
        if (formMode(show))
            TipulKeyDown(field, key, shift);
        else if (gridMode(show))
            press_grid_key(key, shift);
    });
}

void kelet::press_grid_key(int16_t key, int16_t shift) {
    // The grid does the work of these keys at their key down (it moves, End
    // confirms): the host's key is typed into the grid as a key of the
    // keyboard, so it does there what the same key typed does.
    const bool typed = key == kelet_keys::kUp || key == kelet_keys::kDown || key == kelet_keys::kPageUp ||
                       key == kelet_keys::kPageDown || key == kelet_keys::kLeft || key == kelet_keys::kRight ||
                       key == kelet_keys::kEnd;
    if (!typed) {
        flex_KeyUp(key, shift);
        return;
    }
    Qt::KeyboardModifiers modifiers;
    if (shift & 1)
        modifiers |= Qt::ShiftModifier;
    if (shift & 2)
        modifiers |= Qt::ControlModifier;
    if (shift & 4)
        modifiers |= Qt::AltModifier;
    if (!flex->hasFocusWithin())
        flex->setFocus();
    keyboard::pressKey(key, modifiers);
}

void kelet::tipul_key_list_parms() {
    reported("tipul_key_list_parms", [&] {
        SessionState& session = sessionState();
        const QString list = session.g_key_list_parms;
        if (!list.isEmpty()) {
            const QStringList values = list.split(QLatin1Char(','));
            for (int k = 1; k <= values.size(); ++k)
                tipul_disp_fld(QString(), values[k - 1], QString::number(k));
        }
        session.g_key_list_parms.clear();
        press_key(arr_sade[0].name, QString(), QStringLiteral("ENTER"));
    });
}

} // namespace veltra
