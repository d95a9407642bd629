/*
 * Turns the one-letter switches of a window record into the state of menu items and toolbar
 * buttons. Most operations describe their commands in an Enabler and hand it to run or
 * windowButton, which go through apply; those with rules of their own call set directly.
 * enable_icons is the full pass for one window: it runs the single-switch operations, then puts
 * the commands of other modes back, so where two steps touch the same command the later one
 * decides.
 */
#include "mdl_screen_event.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_nihul_windows.h"
#include "mdl_sheilta.h"
#include "mdl_sheilta_menus.h"
#include "navigation.h"
#include "screen_event_support.h"
#include "shell_state.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QPushButton>
#include <QStatusBar>
#include <initializer_list>

namespace veltra {
namespace {

using screen_events::label;
using screen_events::set;

// Compared exactly and untrimmed by the switch operations, so a padded letter counts as no.
const QString kYes = QStringLiteral("כ");

// One switch of the window record and the commands it turns on or off.
struct Enabler {
    // The name the guard reports an error under, after label().
    const char* operation;
    // These lists only refer to arrays made along with the initializer. An Enabler built inside a
    // call must therefore not be kept after that call; the static one in enabled_new_rec keeps its
    // arrays alive with it.
    std::initializer_list<const char*> items;   // menu items, Enabled
    std::initializer_list<const char*> buttons; // toolbar buttons, Enabled
    bool picture;                               // buttons show the letter's picture
    bool copyLetterToo = false;                 // "ח" counts as yes
};

// Gives the enabled state only. The picture is chosen from the letter itself, so for "ח" with
// copyLetterToo the button is enabled while its picture is still picked by "ח".
bool isOn(const Enabler& e, const QString& letter) {
    return letter == kYes || (e.copyLetterToo && letter == QStringLiteral("ח"));
}

// The picture first, then the menu items, then the buttons.
bool apply(const Enabler& e, const QString& letter) {
    const bool on = isOn(e, letter);
    if (e.picture)
        for (const char* button : e.buttons)
            img_Toolbar_main_by_sw(letter, QString::fromLatin1(button), QString());
    for (const char* item : e.items)
        set("enabled", item, on);
    for (const char* button : e.buttons)
        set("enabled", button, on);
    return on;
}

// For switches with nothing to do after apply; its result is dropped here, while windowButton and
// enabled_new_rec use it.
void run(const Enabler& e, const QString& letter) {
    guarded(label(e.operation), [&] { apply(e, letter); });
}

// The window button of the active input screen follows the switch; another
// kind of active window has none.
void windowButton(const Enabler& e, const QString& letter, QPushButton* kelet::*button) {
    // The button comes as a member pointer and is looked up on kelet::active() only after the
    // check for an input screen. The menu item is set before that, whatever window is active.
    guarded(label(e.operation), [&] {
        const bool on = apply(e, letter);
        if (activeIsInputScreen())
            screen_event(QStringLiteral("visible"), kelet::active().*button, on);
    });
}

// The caption that offers the other view, on the view menu item and as the
// view button's tool tip with its picture.
void offerView(const char* captionKey, const char* defaultCaption, const char* picture) {
    // One looked-up caption serves both the menu text and the tool tip, so the two cannot differ.
    // The default is Hebrew source text and needs fromUtf8; key and picture names are plain ASCII.
    const QString caption = GetCaption(QString::fromLatin1(captionKey), QString::fromUtf8(defaultCaption));
    mainMenuItem(QStringLiteral("f_zar_rahav"))->setText(caption);
    img_Toolbar_main(QStringLiteral("t_window"), QString::fromLatin1(picture), caption);
}

} // namespace

void offerFormView() { offerView("toolbar_formshape", "מבט טופס", "t_rahav"); }
void offerRowsView() { offerView("toolbar_tableshape", "מבט שורות", "t_zar"); }

void screen_event(const QString& kind, QObject* target, bool value) {
    guarded(label("screen_event"), [&] {
        // The property name comes from this fixed pair, never from the caller's text, so "Visible"
        // or "VISIBLE" gives null and nothing happens.
        const char* property = kind == QLatin1String("visible")   ? "visible"
                               : kind == QLatin1String("enabled") ? "enabled"
                                                                   : nullptr;
        if (!property)
            return;
        // Checked after the kind, so an unknown kind with a null target returns quietly, while a
        // known kind raises an error.
        if (!target)
            throw vb::VbError(vb::ObjectNotSet);
        // Qt's setProperty with an undeclared name would just add a dynamic property and change
        // nothing on screen. The lookup turns that silent miss into an error.
        if (target->metaObject()->indexOfProperty(property) < 0)
            throw vb::VbError(vb::ObjectDoesNotSupport);
        target->setProperty(property, value);
    });
}

// Does not use run because the result is needed once more: the active screen's navigation must
// allow new records exactly when the menu item and button do. That step comes last, so an error in
// it leaves both commands already set.
void enabled_new_rec(const QString& letter) {
    static const Enabler e{"enabled_new_rec", {"f_new"}, {"t_new"}, true};
    guarded(label(e.operation), [&] {
        const bool on = apply(e, letter);
        kelet::active().navigation->setEnableNewRec(on);
    });
}

// The picture flag is off here: only the enabled state of the item and button changes.
void enabled_del_rec(const QString& letter) { run({"enabled_del_rec", {"f_del"}, {"t_del"}, false}, letter); }

void enabled_copy_rec(const QString& letter) {
    run({"enabled_copy_rec", {"f_copy_line"}, {"t_copy_prev_line"}, true, true}, letter);
}

void enabled_insert_rec(const QString& letter) {
    run({"enabled_insert_rec", {"f_insert_record"}, {"t_insert_record"}, true}, letter);
}

void enabled_copy_fld(const QString& letter) {
    run({"enabled_copy_fld", {"f_copy_field"}, {"t_copy_field"}, true}, letter);
}

void enabled_undo_row(const QString& letter) {
    run({"enabled_undo_row", {"f_undo_row"}, {"t_undo_row"}, true}, letter);
}

void enabled_update(const QString& letter) { run({"enabled_update", {"f_update"}, {"t_update"}, true}, letter); }
void enabled_ishur(const QString& letter) { run({"enabled_ishur", {"f_ishur"}, {"t_ishur"}, true}, letter); }
void enabled_hataka(const QString& letter) { run({"enabled_hataka", {"f_hataka"}, {"t_hataka"}, true}, letter); }

void enabled_kod_peula(const QString& letter) {
    run({"enabled_kod_peula", {"f_kod_peula"}, {"t_kod_peula"}, true}, letter);
}

void enabled_tofes(const QString& letter) { run({"enabled_tofes", {"f_tofes"}, {"t_tofes"}, true}, letter); }
void enabled_sgira(const QString& letter) { run({"enabled_sgira", {"f_sgira"}, {"t_sgira"}, true}, letter); }

// Items and buttons need not pair up: three menu items and two buttons follow the one order
// letter.
void enabled_order(const QString& letter) {
    run({"enabled_order", {"f_sort", "f_ascending", "f_descending"}, {"t_ascend", "t_descend"}, true}, letter);
}

// Shares the t_window button with zar_rahav_enabled, which also sets its enabled state, and with
// offerView, which sets its picture. The last call decides.
void t_window(const QString& letter) { run({"t_window", {"f_window"}, {"t_window"}, true}, letter); }

// No toolbar button belongs to this switch, hence the empty list; the button that follows it sits
// on the input screen itself.
void enabled_ishur_win(const QString& letter) {
    windowButton({"enabled_ishur_win", {"f_ishur_win"}, {}, false}, letter, &kelet::cmd_ishur_win);
}

void enabled_del_win(const QString& letter) {
    windowButton({"enabled_del_win", {"f_del_win"}, {}, false}, letter, &kelet::cmd_del_win);
}

// With show "ל" and idkun "כ" the criteria button is visible and enabled, yet its picture is the
// one for "ל". f_more_rows follows the combined result too.
void enabled_show(const QString& show_letter, const QString& idkun_letter) {
    guarded(label("enabled_show"), [&] {
        const bool on = show_letter == kYes || idkun_letter == kYes;
        img_Toolbar_main_by_sw(show_letter, QStringLiteral("t_criteria"), QString());
        set("visible", "t_criteria", on);
        set("enabled", "f_criteria", on);
        set("enabled", "t_criteria", on);
        set("enabled", "f_more_rows", on);
    });
}

void enabled_print_flex(bool value) {
    guarded(label("enabled_print_flex"), [&] { set("enabled", "f_print_flex", value); });
}

void enabled_sql_st(const QString& letter) {
    guarded(label("enabled_sql_st"), [&] {
        if (letter == kYes) {
            set_sql_st_icon();
            set("enabled", "f_sql_st", true);
            set("visible", "t_sql_st", true);
            set("enabled", "t_sql_st", true);
            // The letter passed to the screen is the reverse of the switch: "ל" when the command
            // turns on, "כ" when it turns off.
            kelet::active().dell_simun_more_rows(QStringLiteral("ל"));
        } else {
            set("visible", "t_sql_st", false);
            set("enabled", "f_sql_st", false);
            set("enabled", "t_sql_st", false);
            // Turning the command off must also work when the active window is of another kind,
            // which has no input screen to tell.
            if (activeIsInputScreen())
                kelet::active().dell_simun_more_rows(kYes);
        }
    });
}

// Trims the caller's own string, so pass one that may change. The switch is on only for style
// "both" in mode "zar" or "rahav": "both " in mode "criteria" becomes "both", and item and button
// still go off.
void zar_rahav_enabled(QString& style) {
    guarded(label("zar_rahav_enabled"), [&] {
        const QString mode = kelet::active().get_sw_show();
        style = style.trimmed();
        const bool view = mode == QLatin1String("zar") || mode == QLatin1String("rahav");
        const bool on = style == QLatin1String("both") && view;
        set("enabled", "f_zar_rahav", on);
        set("enabled", "t_window", on);
        // The caption is set even when the switch has just been disabled. A mode outside these
        // four leaves the earlier caption in place.
        if (mode == QLatin1String("zar"))
            offerFormView();
        else if (mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN") || mode == QLatin1String("criteria"))
            offerRowsView();
    });
}

void enabled_f_open_mizkar(const QString& field_type) {
    guarded(label("enabled_f_open_mizkar"), [&] {
        // Compared as numbers rather than text, so "014" matches 14 as well. Whole numbers of this
        // size are exact in a double, which makes the equality test reliable.
        const double type = vb::Val(field_type.trimmed());
        bool memo = false;
        for (double t : {141.0, 14.0, 12.0, 13.0, 998.0, 999.0})
            memo = memo || type == t;
        set("enabled", "f_open_mizkar_1", memo);
        set("enabled", "f_open_mizkar_2", memo);
    });
}

// Despite the name only visibility changes; the enabled state stays as it was.
void sw_enabled_pre_operation(bool value) {
    guarded(label("sw_enabled_pre_operation"), [&] {
        set("visible", "f_pre_operation", value);
        set("visible", "t_pre_operation", value);
    });
}

// Pass keep as false for a temporary change, as tipul_enter_or_exit_bizua does; the stored choice
// then survives and can be restored from foundationState().
void visible_StatusBar1(bool visible, bool keep) {
    guarded(label("visible_StatusBar1"), [&] {
        mainMenuItem(QStringLiteral("f_status_bar"))->setChecked(visible);
        VORIREV* main = VORIREV::loaded();
        main->StatusBar1->setVisible(visible);
        // Read back with isHidden rather than isVisible: in Qt a widget whose parent window is not
        // showing is not visible even when nobody has hidden it.
        if (keep)
            foundationState().sw_status_bar_visible = !main->StatusBar1->isHidden();
    });
}

void set_exit_pic(const QString& kind) {
    guarded(label("set_exit_pic"), [&] {
        if (kind == QLatin1String("tree"))
            img_Toolbar_main(QStringLiteral("t_exit"), QStringLiteral("t_exit_app"),
                             GetCaption(QStringLiteral("toolbar_exit_application"), QStringLiteral("יציאה מהיישום")));
        else
            img_Toolbar_main(QStringLiteral("t_exit"), QStringLiteral("t_exit"),
                             GetCaption(QStringLiteral("toolbar_exit_program"), QStringLiteral("יציאה מהתכנית")));
    });
}

// The record must be that of the active window, because several steps act on kelet::active();
// win_num serves tipul_modaly_win alone. Taking the record by value keeps the trimming in
// zar_rahav_enabled away from the caller's data.
void enable_icons(window_details record, int16_t win_num) {
    guarded(label("enable_icons"), [&] {
        enabled_undo_row(record.sw_undo_row);
        zar_rahav_enabled(record.style);
        enabled_kod_peula(record.sw_kod_peula);
        enabled_tofes(record.sw_tofes);
        enabled_sgira(record.sw_sgira);
        enabled_new_rec(record.sw_new_rec);
        enabled_del_rec(record.del_rec);
        enabled_copy_rec(record.sw_copy_rec);
        enabled_insert_rec(record.sw_insert_rec);
        enabled_copy_fld(record.sw_copy_fld);
        enabled_show(record.sw_show, record.sw_idkun);
        enabled_order(record.sw_order);
        enabled_update(record.sw_update);
        enabled_ishur(record.sw_ishur);
        enabled_ishur_win(record.sw_ishur_win);
        enabled_del_win(record.sw_del_win);
        enabled_hataka(record.sw_hataka);

        kelet::active().visible_navigation(record.sw_navigation);
        visible_hadpasa(record.sw_hadpasa, record.prog_name);
        tipul_modaly_win(record.sw_modal, win_num);

        // The commands of the other modes back in their regular state.
        enabled_sql_st(QStringLiteral("ל"));
        set("visible", "t_idkun_orech", false);
        set("enabled", "f_idkun_orech", false);
        set("visible", "t_after_idkun_orech", false);
        set("enabled", "f_after_idkun_orech", false);
        set("visible", "t_original_screen", false);
        set("enabled", "f_original_screen", false);

        // Puts the general text back on the button, since set_sql_st_icon gives it one for a
        // particular row count.
        mainToolbarButton(QStringLiteral("t_sql_st"))
            ->setToolTipText(GetCaption(QStringLiteral("toolbarSqlMoreRows"), QStringLiteral("שורות נוספות")));
        set("enabled", "f_open_menu", true);
        set("enabled", "f_refresh_tree", false);

        const bool parameters = is_parm_sheilta_win(record.name);
        // The order matters: enabled_sheilta enables f_sheilta in any case, and sw_visible_sh_list
        // then disables it again for a parameter window. Swapped, the query menu would stay
        // enabled there.
        enabled_sheilta();
        sw_visible_sh_list(!parameters);
        // Shown only when both hold: the window is a parameter window and g_win_mode reads as 2.
        sw_enabled_pre_operation(vb::Val(shellState().g_win_mode) == 2 && parameters);
    });
}

} // namespace veltra
