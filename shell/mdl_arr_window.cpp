/*
 * Keeps the shared window table in step with the list of loaded forms. Registering a window gives
 * it a number, links it to the window active until then and makes it the active one; closing
 * unloads the form first, then frees the record and moves later system numbers down. Window
 * numbers stay fixed while a window is open, but system numbers are places in a list and shift
 * whenever an earlier form goes. Each change to that list therefore needs its matching correction
 * here, or look-ups reach the wrong form.
 */
#include "mdl_arr_window.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "form_frame.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "main_commands.h"
#include "mdl_system.h"
#include "queries_state.h"
#include "shell_state.h"

#include "vb/vb_values.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace veltra {
namespace {

constexpr int kNameWidth = 20;

QString procedure(const char* name) { return procedureText(QString::fromLatin1(name), u"mdl_arr_window"); }

// Names are compared at full width, so every name from a caller must pass through here first:
// "ABC" matches only as "ABC" followed by 17 blanks.
QString padded(const QString& name) { return vb::Fixed(name, kNameWidth); }

// Returns a reference to the shared state, so changes made through it last. The array has 21
// entries, while the loops stop at kWindowPositions, which is 20.
std::array<window_details, 21>& table() { return windowRegistryState().arr_window; }

bool used(const window_details& record) { return record.num != 0; }

// The record of the first used position with that window number.
window_details* byNumber(int16_t num) {
    // Free positions hold number 0, so without this test a search for 0 would return the first
    // free record as if it were a window.
    if (num == 0)
        return nullptr;
    for (int i = 0; i < kWindowPositions; ++i)
        if (table()[i].num == num)
            return &table()[i];
    return nullptr;
}

// The used test matters because 0 is a possible place in the loaded forms: a free record's sys_num
// must not pass for a real window.
window_details* bySystemNumber(int16_t sys_num) {
    for (int i = 0; i < kWindowPositions; ++i)
        if (used(table()[i]) && table()[i].sys_num == sys_num)
            return &table()[i];
    return nullptr;
}

const window_details* active() {
    for (int i = 0; i < kWindowPositions; ++i)
        if (used(table()[i]) && table()[i].sw_active)
            return &table()[i];
    return nullptr;
}

// Reads one member, picked by pointer to member, as a copy. With no such window the result is T(),
// so an empty QString or 0 depending on the field.
template <class T>
T field(int16_t num, T window_details::*member) {
    const window_details* record = byNumber(num);
    return record ? record->*member : T();
}

QString blanks(int width) { return QString(width, QLatin1Char(' ')); }

// The transient windows stand in the loaded-forms list only until the next
// look-up, which unloads them first.
bool transientLoaded() { return IsLoaded(QStringLiteral("frm_stop_procees")) || IsLoaded(QStringLiteral("frm_animation")); }

// The newest loaded input screen: the form that is registering.
QWidget* registeringForm() {
    // Forms loaded later stand further back, so the search runs from the end and passes over
    // anything that is not an input screen, such as a transient window.
    for (int place = loadedForms().count() - 1; place >= 0; --place)
        if (auto* form = qobject_cast<QWidget*>(loadedForms().at(place)); isInputScreen(form))
            return form;
    return nullptr;
}

// Runs when the table is full. The form was loaded before registration was tried and has no
// record, so it is found through the loaded forms rather than by number.
void refuseWindow(const window_details& record) {
    const QString name = vb::Trim(record.name);
    tipul_vb_err(vb::SubscriptOutOfRange,
                 QStringLiteral("לא ניתן לפתוח יותר מ-%1 חלונות, החלון %2 לא נפתח").arg(kWindowPositions).arg(name),
                 procedure("ins_arr_window"), false);
    unloadChildForm(registeringForm());
}

} // namespace

QWidget* formAtSystemNumber(int sys_num) { return qobject_cast<QWidget*>(loadedForms().at(sys_num)); }

bool isInputScreen(const QObject* form) { return qobject_cast<const kelet*>(form) != nullptr; }

int positionOfWindow(int16_t num) {
    if (num == 0)
        return -1;
    for (int i = 0; i < kWindowPositions; ++i)
        if (table()[i].num == num)
            return i;
    return -1;
}

// --- Registration and removal ------------------------------------------------

int16_t ins_arr_window(window_details& record) {
    int16_t result = 0;
    guarded(procedure("ins_arr_window"), [&] {
        // The caller and the new number are both read before the table changes. With windows 1, 2
        // and 4 open the new one gets 5; gaps are not filled, but the number of a closed highest
        // window can come back.
        const int16_t caller = get_num_arr_window();
        const int16_t number = int16_t(get_max_num_arr_window() + 1);
        for (int i = 0; i < kWindowPositions; ++i) {
            window_details& place = table()[i];
            if (used(place))
                continue;
            // The whole record is copied first and the fields owned by the table are set after it,
            // since the copy would overwrite them.
            place = record;
            place.sw_enabled = true;
            place.num = number;
            place.num_caller = caller;
            // The new form is last in the list, so its place is the count less one. With 5 forms
            // loaded that is 4, or 3 when a transient window is among them, because that one is
            // unloaded before look-ups.
            place.sys_num = int16_t(loadedForms().count() - 1 - (transientLoaded() ? 1 : 0));
            result = place.num;
            break;
        }
        // This also runs when no position was free. With windows 1 to 20 open the number is 21,
        // which no record has, so every active mark is cleared.
        simun_active_win_arr_win(number);
        if (result == 0)
            refuseWindow(record);
    });
    return result;
}

void del_arr_window(int16_t sys_num) {
    guarded(procedure("del_arr_window"), [&] {
        // The pointer difference turns the record back into its table position. If no record has
        // this system number, the steps below still run.
        if (window_details* record = bySystemNumber(sys_num))
            initialize_arr_window_to_null(int16_t(record - table().data()));
        forms_moved_down_above(sys_num);
        // This must follow the clearing, so that the closed window no longer counts towards the
        // highest number. It also removes the active mark that the cleared record keeps. With no
        // window left the number is 0 and nothing is marked.
        simun_active_win_arr_win(get_max_num_arr_window());
    });
}

void forms_moved_down_above(int16_t place) {
    for (int i = 0; i < kWindowPositions; ++i) {
        window_details& record = table()[i];
        // Only places strictly above the removed one move: after 3 goes, 4 and 5 become 3 and 4.
        // The second test keeps a number from dropping below 0 when place is negative.
        if (used(record) && record.sys_num > place && record.sys_num > 0)
            --record.sys_num;
    }
}

void unload_unregistered_form(QObject* form) {
    // The place has to be read before the unload, as the form cannot be found in the list
    // afterwards.
    const int place = loadedForms().indexOf(form);
    if (place < 0)
        return;
    loadedForms().unload(form);
    forms_moved_down_above(int16_t(place));
}

namespace {

// The window the table now marks active is the one the user works in: its
// frame becomes the active one, and the main window takes the keys back
// when a window of its own that had them (the totals window, say) has gone,
// as no window manager may give them back. Nothing while a modal window
// holds the keys, or while the window is hidden.
void activateRecordedWindow() {
    VORIREV* main = VORIREV::loaded();
    const int16_t sys_num = get_sys_num_arr_window();
    QWidget* form = sys_num >= 0 ? formAtSystemNumber(sys_num) : nullptr;
    // Only a form whose parent is an MDI frame can be made active here; for any other, frame is
    // null and the function leaves.
    auto* frame = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    if (!main || !frame || !frame->isVisible() || QApplication::activeModalWidget())
        return;
    if (main->isVisible() && !main->isActiveWindow())
        main->activateWindow();
    main->mdi->setActiveSubWindow(frame);
}

} // namespace

void close_window(int16_t sys_num, int16_t num, QString& win_name) {
    Q_UNUSED(win_name);
    if (sys_num < 0) {
        display_takala(QStringLiteral("win_to_close"));
        return;
    }
    guarded(procedure("close_window"), [&] {
        // The closed window's own modal switch, read before its record goes.
        const window_details* record = byNumber(num);
        const bool modal = record && record->sw_modal == QStringLiteral("כ");
        QWidget* form = formAtSystemNumber(sys_num);
        // An input screen is asked first, and may keep itself (criteria
        // entry, a fault pending, a close only the host may make).
        if (auto* screen = qobject_cast<kelet*>(form)) {
            int16_t cancel = 0;
            // The screen answers through cancel. Any value but 0 ends the close here, with form,
            // record and switches unchanged.
            screen->Form_Unload(cancel);
            if (cancel != 0)
                return;
        }
        if (isInputScreen(form))
            windowRegistryState().sw_modaly_win = false;
        // The form goes first, then its record, then the activation. If forms stand at 1, 2 and 3
        // and 2 is closed, the last one moves to 2; activating before del_arr_window had corrected
        // its number would look at place 3.
        unloadChildForm(form);
        if (QWidget* background = loadedForm(QStringLiteral("FrmBkrnd")))
            background->lower();
        del_arr_window(sys_num);
        activateRecordedWindow();
        // Uses the value read at the start, because byNumber no longer finds the record once it is
        // freed.
        if (modal)
            windowRegistryState().sw_win_closed = true;
    });
}

void initialize_arr_window_to_null(int16_t position) {
    // The check is against the array's full size, so position 20 is accepted too; anything outside
    // 0 to 20 throws.
    if (position < 0 || position >= int(table().size()))
        throw vb::VbError(vb::SubscriptOutOfRange);
    window_details& r = table()[position];
    // A copy is needed because the next line resets the record itself, including the four fields
    // put back at the end. That reset also takes the number away, which is what frees the
    // position.
    const window_details kept = r;
    r = window_details{};
    r.sw_enabled = true;
    r.name = blanks(kNameWidth);
    r.prog_name = blanks(kNameWidth);
    r.max_input_rows = blanks(8);
    r.style = blanks(5);
    r.style_2 = blanks(5);
    // These one-letter switches are set to a single blank, not to an empty string, so code
    // comparing them must expect " ".
    for (QString* letter :
         {&r.sw_new_rec, &r.del_rec, &r.sw_copy_rec, &r.sw_insert_rec, &r.sw_copy_fld, &r.sw_show, &r.sw_idkun,
          &r.sw_order, &r.sw_update, &r.sw_ishur_win, &r.sw_del_win, &r.sw_hataka, &r.sw_undo_row, &r.sw_ishur,
          &r.sw_navigation, &r.sw_hadpasa, &r.sw_close_win, &r.sw_tofes, &r.sw_sgira, &r.sw_col78})
        *letter = blanks(1);
    r.sw_active = kept.sw_active;
    r.def_col31 = kept.def_col31;
    r.sw_modal = kept.sw_modal;
    r.sw_kod_peula = kept.sw_kod_peula;
}

// There is no lower limit here, unlike in forms_moved_down_above: it relies on every window
// standing behind the background form, so that 1, 2 and 3 become 0, 1 and 2.
void dec_sys_num_arr_window() {
    for (int i = 0; i < kWindowPositions; ++i)
        if (used(table()[i]))
            --table()[i].sys_num;
}

// --- The active window --------------------------------------------------------

void simun_active_win_arr_win(int16_t num) {
    // Writes the mark of all 20 positions, so an earlier active window loses it in the same pass.
    // Passing 0 clears them all, as a free position is not used.
    for (int i = 0; i < kWindowPositions; ++i)
        table()[i].sw_active = used(table()[i]) && table()[i].num == num;
}

int16_t get_num_arr_window() {
    const window_details* record = active();
    return record ? record->num : int16_t(0);
}

// None is -1 here rather than 0, because 0 is a possible place in the loaded forms.
int16_t get_sys_num_arr_window() {
    const window_details* record = active();
    return record ? record->sys_num : int16_t(-1);
}

QString get_curr_name_arr_window() {
    const window_details* record = active();
    return record ? record->name : QString();
}

int16_t get_max_num_arr_window() {
    int16_t highest = 0;
    // Free positions need no test: their number is 0 and cannot raise the maximum.
    for (int i = 0; i < kWindowPositions; ++i)
        highest = std::max(highest, table()[i].num);
    return highest;
}

void ipus_active_deactive_parms() {
    ShellState& shell = shellState();
    shell.g_active_win_name = blanks(kNameWidth);
    shell.g_active_prog_name = blanks(kNameWidth);
    shell.g_deactive_win_name = blanks(kNameWidth);
    shell.g_deactive_prog_name = blanks(kNameWidth);
    shell.g_active_rec = 1;
    shell.g_deactive_rec = 1;
}

// --- Look-ups --------------------------------------------------------------------

int16_t get_index_arr_window(const QString& win_name) {
    unloadForm(loadedForm(QStringLiteral("frm_stop_procees")));
    return getIndexArrWindow(win_name);
}

// Searches the table without unloading anything. With several windows of one name, the lowest
// position wins, which need not be the lowest number.
int16_t getIndexArrWindow(const QString& win_name) {
    const QString name = padded(win_name);
    for (int i = 0; i < kWindowPositions; ++i)
        if (used(table()[i]) && table()[i].name == name)
            return table()[i].sys_num;
    return -1;
}

int16_t get_first_sys_idx_win_visible(const QString& win_name, int16_t& num) {
    const QString name = padded(win_name);
    for (int i = 0; i < kWindowPositions; ++i) {
        const window_details& record = table()[i];
        // Several windows may share a name, so a hidden one is passed over and the search goes on.
        // The form is looked up last, only for records whose name already matches.
        if (!used(record) || record.name != name || !formShown(formAtSystemNumber(record.sys_num)))
            continue;
        num = record.num;
        return record.sys_num;
    }
    return -1;
}

void get_win_details(int16_t num, window_details& record) {
    if (const window_details* found = byNumber(num))
        record = *found;
}

bool get_win_sw_enabled(int16_t sys_num) {
    const window_details* record = bySystemNumber(sys_num);
    return record ? record->sw_enabled : true;
}

void set_win_sw_enabled(int16_t sys_num, bool value) {
    if (window_details* record = bySystemNumber(sys_num))
        record->sw_enabled = value;
}

void focus_win(const QString& win_name, const QString& unused) {
    Q_UNUSED(unused);
    guarded(procedure("focus_win"), [&] {
        // Unloaded before any look-up, because recorded system numbers do not count this window.
        // The stop-process window goes the same way inside get_index_arr_window.
        unloadForm(loadedForm(QStringLiteral("frm_animation")));
        WindowRegistryState& registry = windowRegistryState();
        // The designer is reached through the loaded forms by name, not through the table, so this
        // branch returns before the look-up that would report an unknown window.
        if (win_name == QLatin1String("SQL_BUILDER")) {
            QWidget* designer = loadedForm(QStringLiteral("frm_formula_editor"));
            if (!designer)
                return;
            // The flag works once: it brings the designer up and is then cleared, so later calls
            // only give focus to a designer that is already visible and enabled.
            if (queriesState().sw_focus_sheilta_win) {
                designer->show();
                queriesState().sw_focus_sheilta_win = false;
            }
            if (designer->isVisible() && designer->isEnabled())
                designer->setFocus();
            return;
        }

        QString current;
        bool screenActive = false;
        if (activeIsInputScreen()) {
            QString prog_name;
            kelet::active().get_curr_prog_and_win_name(current, prog_name);
            screenActive = true;
        }
        // This only raises the flag and does not lower it. If it was already set, even a request
        // for the current screen takes the frame route below.
        if (!screenActive || padded(win_name) != current)
            registry.sw_win_change_by_host = true;

        const int16_t sys_num = get_index_arr_window(win_name);
        if (sys_num == -1) {
            display_takala(QStringLiteral("win_name"), win_name);
            return;
        }
        QWidget* form = formAtSystemNumber(sys_num);
        if (!form || !form->isEnabled())
            return;
        if (registry.sw_win_change_by_host) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()); frame && VORIREV::loaded())
                VORIREV::loaded()->mdi->setActiveSubWindow(frame);
            form->setFocus();
        } else {
            // Reached only when the flag is still false, which means an input screen was active
            // and has the wanted name. It already has its frame, so only its activation is run
            // again.
            kelet::active().Form_Activate();
        }
    });
}

// --- One field of a window, by its number -------------------------------------

QString get_name_arr_window(int16_t num) { return field(num, &window_details::name); }
QString get_prog_name_arr_window(int16_t num) { return field(num, &window_details::prog_name); }
int16_t get_height_arr_window(int16_t num) { return field(num, &window_details::height); }
int32_t get_width_arr_window(int16_t num) { return field(num, &window_details::width); }
QString get_style_arr_window(int16_t num) { return field(num, &window_details::style); }

// The double is converted to the width of the field: CInt for the 16-bit height, CLng for the
// 32-bit width below. An unknown number changes nothing.
void set_height_arr_window(int16_t num, double height) {
    if (window_details* record = byNumber(num))
        record->height = vb::CInt(height);
}

void set_width_arr_window(int16_t num, double width) {
    if (window_details* record = byNumber(num))
        record->width = vb::CLng(width);
}

QString get_sw_new_rec(int16_t num) { return field(num, &window_details::sw_new_rec); }
QString get_del_rec(int16_t num) { return field(num, &window_details::del_rec); }
QString get_sw_insert_rec(int16_t num) { return field(num, &window_details::sw_insert_rec); }
QString get_sw_show_arr_window(int16_t num) { return field(num, &window_details::sw_show); }
QString get_sw_idkun_arr_window(int16_t num) { return field(num, &window_details::sw_idkun); }
QString get_sw_order_arr_window(int16_t num) { return field(num, &window_details::sw_order); }
// Gives the same value as get_sw_order_arr_window, so a change to that read reaches callers of
// both names. get_sw_ishur_win_arr_window forwards in the same way.
QString get_order_arr_window(int16_t num) { return get_sw_order_arr_window(num); }
QString get_sw_update(int16_t num) { return field(num, &window_details::sw_update); }
QString get_sw_ishur_win(int16_t num) { return field(num, &window_details::sw_ishur_win); }
QString get_sw_ishur_win_arr_window(int16_t num) { return get_sw_ishur_win(num); }
QString get_sw_navigation_arr_window(int16_t num) { return field(num, &window_details::sw_navigation); }
QString get_sw_close_win(int16_t num) { return field(num, &window_details::sw_close_win); }

} // namespace veltra
