#include "mdl_arr_window.h"

#include "VORIREV.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "mdl_system.h"
#include "shell_state.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

// The record of the first used position 0 to 19 with that window number.
const window_details* byNumber(int16_t num) {
    const auto& table = windowRegistryState().arr_window;
    for (int i = 0; i < 20; ++i)
        if (table[i].num != 0 && table[i].num == num)
            return &table[i];
    return nullptr;
}

QString field(int16_t num, QString window_details::*member) {
    const window_details* record = byNumber(num);
    return record ? record->*member : QString();
}

} // namespace

bool arr_window_in_use(const window_details& record) { return !vb::Trim(record.prog_name).isEmpty(); }

QWidget* form_of_arr_window(const window_details& record) {
    for (QObject* form : loadedForms().named(QStringLiteral("kelet"))) {
        auto* screen = qobject_cast<kelet*>(form);
        if (screen && screen->win_num == record.num)
            return screen;
    }
    return nullptr;
}

QVariant get_index_arr_window(const QString& win_name) {
    unloadForm(loadedForm(QStringLiteral("frm_stop_procees")));
    const QString name = win_name.leftJustified(20, QLatin1Char(' '), true);
    for (int i = 0; i < 20; ++i) {
        const window_details& record = windowRegistryState().arr_window[i];
        if (!arr_window_in_use(record) || record.name.leftJustified(20, QLatin1Char(' '), true) != name)
            continue;
        if (QWidget* form = form_of_arr_window(record))
            return loadedForms().indexOf(form);
    }
    return -1;
}

void del_arr_window(int16_t sys_num) {
    auto& table = windowRegistryState().arr_window;
    for (int i = 0; i < 20; ++i) {
        if (arr_window_in_use(table[i]) && table[i].sys_num == sys_num) {
            table[i] = window_details{};
            break;
        }
    }
    for (int i = 0; i < 20; ++i)
        if (arr_window_in_use(table[i]) && table[i].sys_num > sys_num)
            --table[i].sys_num;
    mark_active_arr_window();
}

void dec_sys_num_arr_window() {
    auto& table = windowRegistryState().arr_window;
    for (int i = 0; i < 20; ++i)
        if (arr_window_in_use(table[i]))
            --table[i].sys_num;
}

void mark_active_arr_window() {
    QWidget* active = nullptr;
    if (VORIREV* main = VORIREV::loaded()) {
        try {
            active = main->ActiveForm();
        } catch (const vb::VbError&) {
        }
    }
    auto& table = windowRegistryState().arr_window;
    for (int i = 0; i < 20; ++i)
        if (arr_window_in_use(table[i]))
            table[i].sw_active = active && form_of_arr_window(table[i]) == active;
}

void get_win_details(int16_t num, window_details& record) {
    if (const window_details* found = byNumber(num))
        record = *found;
}

QString get_sw_new_rec(int16_t num) { return field(num, &window_details::sw_new_rec); }
QString get_sw_show_arr_window(int16_t num) { return field(num, &window_details::sw_show); }
QString get_sw_idkun_arr_window(int16_t num) { return field(num, &window_details::sw_idkun); }
QString get_sw_order_arr_window(int16_t num) { return field(num, &window_details::sw_order); }

void ipus_active_deactive_parms() {
    ShellState& shell = shellState();
    const QString blank(20, QLatin1Char(' '));
    shell.g_active_win_name = blank;
    shell.g_active_prog_name = blank;
    shell.g_deactive_win_name = blank;
    shell.g_deactive_prog_name = blank;
    shell.g_active_rec = 1;
    shell.g_deactive_rec = 1;
}

} // namespace veltra
