// The query menus: each list of stored queries is asked of the host once a
// session, a chosen query runs, the designer opens once the trial list is
// there, and the output options window opens.

#include "VORIREV.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "frm_formula_editor.h"
#include "frm_pre_operation_sh.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "main_command_table.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_resulation.h"
#include "mdl_sheilta.h"
#include "mdl_system.h"
#include "queries_state.h"
#include "session_state.h"
#include "shell_state.h"

#include "folders/folders.h"
#include "geometry/twips.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace veltra {
namespace {

// Error number raised by create_screen_z2u_file when screen.z2u cannot be opened for writing; the
// file's name goes with it.
constexpr int kPathFileAccessError = 75;

// Keeps to one window: a loaded frm_pre_operation_sh is used again and a new one is made only when
// none is there, with the main window as its parent. Either way it is placed again before it is
// shown.
void f_pre_operation_Click() {
    guarded(QStringLiteral("f_pre_operation_Click"), [] {
        frm_pre_operation_sh* window = frm_pre_operation_sh::loaded();
        if (!window)
            window = new frm_pre_operation_sh(VORIREV::loaded());
        // The rectangle is in twips, 1440 to the inch, so the window's pixel size is converted
        // first. Left 4000 is about 2.8 inches and Top 200 about 0.14.
        design_rect size;
        size.Width = twips::fromPixels(window->width());
        size.Left = 4000;
        size.Height = int16_t(twips::fromPixels(window->height()));
        size.Top = 200;
        int16_t band = 0;
        set_dim_for_res(window, 0, size, band);
        window->show();
    });
}

} // namespace

void VORIREV::f_sheilta_Click() {
    guarded(QStringLiteral("f_sheilta_Click"), [this] {
        QueriesState& q = queriesState();
        // 0 means the list was not asked for yet. Any other value ends the command here, so a
        // second press sends nothing.
        if (q.g_sheilta_idx_1 != 0)
            return;
        send_accept_sheilta(sessionState().curr_knisa, QStringLiteral("0"));
        if (QWidget* active = activeChildForm())
            active->update();
        // Set only after the request went out: if sending throws, the value stays 0 and the next
        // press asks again.
        q.g_sheilta_idx_1 = -1;
    });
}

// Runs one query of either list. The tag is cut by fixed columns counted from 1: 1 to 20, 26
// alone, and 27 to 46. The caption gives six characters from column 4, so "ABC123456XY" gives
// "123456". There is no guard here; errors rise to the guard of the calling handler.
void VORIREV::f_sheilta_i_Click(const QString& array, int16_t index, const QString& list_flag) {
    // value() answers null for an index without an item, and that becomes the subscript error
    // below instead of a null access.
    const QAction* item = commands_.elements(array).value(index);
    if (!item)
        throw vb::VbError(vb::SubscriptOutOfRange);
    const QString tag = item->data().toString();
    shellState().g_win_mode = vb::Mid(tag, 26, 1);
    // With no input screen active (the host may just have closed the top
    // window) the query is still asked for; its request names no window.
    const auto* screen = qobject_cast<kelet*>(activeChildForm());
    const QString window = screen ? screen->WindowCaptionFrom4gl : QString();
    sheilta_retrieve(window, vb::Mid(item->text(), 4, 6), vb::Mid(tag, 27, 20), vb::Mid(tag, 1, 20), list_flag);
}

// The array name and the flag belong together: f_sheilta_1_i goes with "0" and f_sheilta_2_i with
// "1". f_sheilta_last_three_Click relies on the same pairs.
void VORIREV::f_sheilta_1_i_Click(int16_t index) {
    guarded(QStringLiteral("f_sheilta_1_i_Click"),
            [&] { f_sheilta_i_Click(QStringLiteral("f_sheilta_1_i"), index, QStringLiteral("0")); });
}

void VORIREV::f_sheilta_2_i_Click(int16_t index) {
    guarded(QStringLiteral("f_sheilta_2_i_Click"),
            [&] { f_sheilta_i_Click(QStringLiteral("f_sheilta_2_i"), index, QStringLiteral("1")); });
}

// This tag is laid out differently from those of the two lists: column 1 is the list flag and the
// owner follows in columns 2 to 21. A flag other than "0" or "1" runs nothing.
void VORIREV::f_sheilta_last_three_Click(int16_t index) {
    guarded(QStringLiteral("f_sheilta_last_three_Click"), [&] {
        const QAction* item = commands_.elements(QStringLiteral("f_sheilta_last_three")).value(index);
        if (!item)
            throw vb::VbError(vb::SubscriptOutOfRange);
        const QString tag = item->data().toString();
        const QString flag = vb::Mid(tag, 1, 1);
        // The number stands before the three blanks: four columns, or a
        // longer number whole.
        const QString caption = item->text();
        const qsizetype blanks = caption.indexOf(QStringLiteral("   "));
        // "123456   Name" has its blanks at 6 and gives "123456"; "12   Name" has them at 2, is
        // raised to 4 and gives "12  ". Without three blanks in a row the first four characters
        // are taken.
        const QString number = blanks < 0 ? vb::Left(caption, 4) : caption.left(qMax<qsizetype>(blanks, 4));
        const QString owner = vb::Mid(tag, 2, 20);
        if (flag == QLatin1String("0"))
            operate_f_sheilta_i(flag, QStringLiteral("f_sheilta_1_i"), owner, number);
        else if (flag == QLatin1String("1"))
            operate_f_sheilta_i(flag, QStringLiteral("f_sheilta_2_i"), owner, number);
    });
}

void VORIREV::f_sheilta_builder_Click() {
    guarded(QStringLiteral("f_sheilta_builder_Click"), [this] {
        QueriesState& q = queriesState();
        // Raised before the list is asked for, and left raised by the early return below, so it
        // stands while the host's answer is awaited. It is lowered once the list is there.
        q.sw_sheilta_builder = true;
        // The first time the trial list is asked for; the end of the host's
        // catalogue brings the command back here.
        if (get_list_sheiltot_ashaf())
            return;
        del_hodaa();
        create_screen_z2u_file();
        commands_.item(QStringLiteral("f_sheilta_builder"))->setEnabled(false);
        q.sw_sheilta_builder = false;
        if (frm_tikshoret* session = frm_tikshoret::loaded())
            session->enable_arr_timer(false);
        auto* designer = new frm_formula_editor(this);
        show_frm_keep_stop_process(designer, true, true, designer, true);
    });
}

// Called before the designer is built. Truncate drops what an earlier run wrote, and the file is
// closed when this function returns, so its content is complete by the time the designer is
// constructed. With no input screen loaded the file is left empty.
void VORIREV::create_screen_z2u_file() {
    QFile file(folders::toNativePath(general().get_windows_temporary_path(QStringLiteral("screen.z2u"))));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw vb::VbError(kPathFileAccessError, file.fileName());
    for (QObject* form : loadedForms().named(QStringLiteral("kelet")))
        if (auto* screen = qobject_cast<kelet*>(form))
            screen->add_to_screen_z2u_file(file);
}

// The handlers of the query items themselves need an index, which these entries do not carry, so
// they are not listed here.
QList<MainCommand> queryCommands() {
    return {
        {"f_sheilta", [](VORIREV& m) { m.f_sheilta_Click(); }},
        {"f_sheilta_trying",
         [](VORIREV&) { guarded(QStringLiteral("f_sheilta_trying_Click"), [] { get_list_sheiltot_ashaf(); }); }},
        {"f_sheilta_builder", [](VORIREV& m) { m.f_sheilta_builder_Click(); }},
        {"f_pre_operation", [](VORIREV&) { f_pre_operation_Click(); }},
    };
}

} // namespace veltra
