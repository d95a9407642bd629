/*
 * Handles the opening of entry screens, with the data held for continuing, and moves or refreshes
 * loaded windows. Stage 1 of between_teur_knisa_and_continue stores an offset in
 * g_knisa_top_offset; stage 2 brings back the tool bars, moves the kelet forms up by that offset
 * and clears it. The offset is shared state: 0 means nothing to finish, a negative value means
 * nothing to move, and a positive one is the distance in twips. redraw_form and
 * refresh_mdiform_scroll work independently of it.
 */
#include "mdl_Maintenance_opening.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "form_dimensions.h"
#include "frm_print_menu.h"
#include "geometry/twips.h"
#include "input_screen_state.h"
#include "loaded_forms.h"
#include "mdl_arr_window.h"
#include "mdl_nihul_windows.h"
#include "mdl_resulation.h"
#include "mdl_system.h"
#include "session_state.h"
#include "station_settings.h"
#include "tab_strip.h"
#include "vb/vb_values.h"
#include "window_registry_state.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QToolBar>

namespace veltra {
namespace {

// The screen's height in twips, as far as the 16-bit offset holds it.
int16_t screenHeightTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int height = screen ? twips::fromPixels(screen->geometry().height()) : 0;
    // A height of 43200 twips is held at 32767. A bare conversion to 16 bits would wrap to a
    // negative number, which openingEnds takes as nothing to move.
    return int16_t(qMin(height, 32767));
}

QWidget* printMenu() {
    if (QWidget* loaded = loadedForm(QStringLiteral("frm_print_menu")))
        return loaded;
    return new frm_print_menu;
}

void openingStarts() {
    VORIREV& main = VORIREV::get();
    main.Toolbar_win->hide();
    const QString mode = vb::Trim(stationSettings().g_opening_windows_mode);
    // A mode that is no number at all builds the windows in place with the
    // tool bars shown.
    if (vb::IsNumeric(mode) && vb::Val(mode) == 0)
        main.SetToolBarMain(false, false);
    // Only the exact text "0" gives a real distance; any other mode stores -1, so that stage 2
    // resets the value without touching bars or windows.
    inputScreenState().g_knisa_top_offset = mode == QLatin1String("0") ? screenHeightTwips() : int16_t(-1);
    if (IsLoaded(QStringLiteral("frm_print"))) {
        if (QWidget* menu = loadedForm(QStringLiteral("frm_print_menu")))
            menu->hide();
    }
}

void openingEnds() {
    // This is a reference, so the assignments below clear the shared value itself.
    int16_t& offset = inputScreenState().g_knisa_top_offset;
    if (offset == 0)
        return;
    if (offset < 0) {
        offset = 0;
        return;
    }
    VORIREV& main = VORIREV::get();
    const WindowRegistryState& windows = windowRegistryState();
    if (windows.arr_tabs.size() > 1) {
        if (main.tab_win->count() >= 1) {
            main.Toolbar_win->show();
        } else {
            show_frm_keep_stop_process(printMenu(), true, true, nullptr, false);
            // The registry is scanned over 20 fixed slots. A slot counts only when it has a
            // number, is marked active and its form is still loaded, since a record alone does not
            // prove that the window exists.
            for (int i = 0; i < 20; ++i) {
                const window_details& record = windows.arr_window[i];
                if (record.num != 0 && record.sw_active && formAtSystemNumber(record.sys_num))
                    focus_win(record.name, QString());
            }
        }
    }
    main.SetToolBarMain(true, true);
    // This must run before the offset is cleared, because refresh_kelet_top reads the shared
    // value. Clearing it afterwards keeps a repeated stage 2 from moving the forms again.
    refresh_kelet_top();
    offset = 0;
}

bool isBlankGroup(const QString& group) { return group == QLatin1String("     "); }

} // namespace

void update_globals_for_continue(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                                 const QString& header, const QString& win) {
    SessionState& s = sessionState();
    // Emptying op, obj and data together is the one way past a protected entry. While "FIND" is
    // held, for example, a call with a new op returns and leaves all six fields as they were.
    const bool clearing = op.isEmpty() && obj.isEmpty() && data.isEmpty();
    const bool heldIsProtected = s.g_continue_op == QLatin1String("PRESS_KEY") ||
                                 s.g_continue_data == QLatin1String("FIND") ||
                                 s.g_continue_op == QLatin1String("ISHUR_WIN");
    if (!clearing && heldIsProtected)
        return;
    s.g_continue_op = op;
    s.g_continue_obj = obj;
    s.g_continue_obj_num = obj_num;
    s.g_continue_data = data;
    s.g_continue_header = header;
    s.g_continue_win = win;
}

void between_teur_knisa_and_continue(const QVariant& stage) {
    guarded(QStringLiteral("between_teur_knisa_and_continue--- mdl_Maintenance"), [&] {
        // The stage may arrive as a number or as numeric text; any other value does nothing.
        const std::optional<double> number = vb::numericValue(stage);
        if (number && *number == 1)
            openingStarts();
        else if (number && *number == 2)
            openingEnds();
    });
}

void refresh_kelet_top() {
    guarded(QStringLiteral("refresh_kelet_top--- mdl_Maintenance"), [] {
        const int16_t offset = inputScreenState().g_knisa_top_offset;
        for (QObject* form : loadedForms().named(QStringLiteral("kelet"))) {
            // Forms in another window state keep their place, and an offset of 0 or -1 moves
            // nothing. With an offset of 16200, a form at 16500 goes to 300.
            if (formWindowState(form) == 0 && offset >= 1)
                setDimension(form, "Top", getDimension(form, "Top") - offset);
        }
    });
}

void redraw_form(const QVariant& win_name, const QVariant& geometry) {
    guarded(QStringLiteral("redraw_form--- mdl_Maintenance"), [&] {
        // The name is padded or cut to exactly 20 characters before the registry lookup.
        const QString name = win_name.toString().leftJustified(20, QLatin1Char(' '), true);
        const int index = get_index_arr_window(name);
        if (index == -1) {
            display_takala(QStringLiteral("win_name"), name);
            return;
        }
        // The index found in the window registry is used directly on the loaded forms, so both
        // lists must keep the same order.
        QObject* form = loadedForms().at(index);
        const QString g = geometry.toString();
        // Groups count from 0 and are five columns wide, so group 2 starts at column 11. The text
        // "  120      6000 4000" sets Left to 120, keeps Top, and sets Width to 6000 and Height to
        // 4000.
        auto group = [&](int n) { return vb::Mid(g, n * 5 + 1, 5); };
        auto value = [&](int n, const char* property) {
            const QString columns = group(n);
            // Only a group of exactly five blanks keeps the form's present value, so the geometry
            // text needs its full twenty columns.
            return isBlankGroup(columns) ? getDimension(form, property) : vb::Val(columns);
        };
        design_rect rect;
        rect.Left = vb::CInt(value(0, "Left"));
        rect.Top = vb::CInt(value(1, "Top"));
        rect.Width = vb::CLng(value(2, "Width"));
        rect.Height = vb::CInt(value(3, "Height"));
        int16_t noBands = 0;
        set_dim_for_res(form, 0, rect, noBands);
    });
}

void refresh_mdiform_scroll() {
    guarded(QStringLiteral("refresh_mdiform_scroll--- mdl_Maintenance"), [] {
        LoadedForms& forms = loadedForms();
        for (int i = 0; i < forms.count(); ++i) {
            auto* form = qobject_cast<QWidget*>(forms.at(i));
            // Objects that are not widgets, the main window itself and forms in a window state
            // other than 0 are passed over.
            if (!form || form->objectName() == QLatin1String("VORIREV") || formWindowState(form) != 0)
                continue;
            QWidget* frame = formFrame(form);
            // Old and new position are the same, so nothing moves, but whatever handles the
            // frame's move events runs again. sendEvent delivers at once, which is why the event
            // can live on the stack.
            QMoveEvent onItsPlace(frame->pos(), frame->pos());
            QCoreApplication::sendEvent(frame, &onItsPlace);
        }
    });
}

} // namespace veltra
