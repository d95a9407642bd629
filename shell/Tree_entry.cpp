// Running an entry from the menu tree, and what the host and the session
// ask of the menu tree while it is the active window.

#include "Tree.h"
#include "tree_procedure.h"

#include "BufferModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "form_frame.h"
#include "frm_tikshoret.h"
#include "mdl_Maintenance.h"
#include "mdl_enters_file.h"
#include "mdl_knisut_file.h"
#include "mdl_system.h"
#include "menu_cache.h"
#include "session_state.h"

#include "flex_grid.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QMdiSubWindow>

namespace veltra {
namespace {

constexpr qsizetype kKeyAndBlanks = 5;

// The entries the client runs itself.
bool isLocalEntry(const QString& code) {
    for (const char* local : {"914", "915", "916", "917", "919"})
        if (code == QLatin1String(local))
            return true;
    return false;
}

// Removes one record of the menu ("000") from the open-entries file, with
// curr_knisa blank for the removal and given back afterwards.
void removeMenuRecord() {
    SessionState& s = sessionState();
    const QString code = s.curr_knisa;
    s.curr_knisa.clear();
    del_enter_from_file();
    s.curr_knisa = code;
}

} // namespace

void Tree::open_program(QString& code) {
    guarded(treeProcedure("open_program"), [&] {
        SessionState& s = sessionState();
        code = vb::Trim(code);
        const QString previous = s.curr_knisa;
        s.curr_knisa = code;
        if (!check_exist_enter()) {
            // The user chose not to run it again: nothing runs.
            s.curr_knisa = previous;
            return;
        }
        setEnabled(false);
        setFormShown(this, false);
        enabled_all_files(true, QString());

        const int row = flex_tree->Row();
        const QString description = row >= 0 ? vb::Trim(flex_tree->TextMatrix(row, 0).mid(kKeyAndBlanks)) : QString();
        s.g_help_teur = description;
        s.g_help_kod_knisa = s.curr_knisa;
        add_item_to_combo(description, s.curr_knisa);
        // The row shows its description in reading order already.
        set_entry_caption(s.curr_knisa, description);
        s.run_program_parm = row >= 0 ? vb::Trim(flex_tree->CellData(row, 0).toString().left(10)) : QString();

        if (frm_tikshoret* session = frm_tikshoret::loaded())
            tcpclient_Open(session->host, QString::number(session->port), true);
        const bool local = isLocalEntry(code);
        if (local)
            removeMenuRecord();
        else
            show_frm_animation();
        StartRecoredBuffer(false);
        if (s.sw_keep_connection) {
            if (frm_tikshoret* session = frm_tikshoret::loaded())
                session->send_data(QStringLiteral("OPEN"), code, QString(), QStringLiteral(" "), QString(), false);
        }
        if (foundationState().g_lock_input_mode == 1 && local)
            removeMenuRecord();
    });
}

bool Tree::nihul_masach(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA) {
    Q_UNUSED(OBJ);
    Q_UNUSED(OBJ_NUM);
    if (OP != QLatin1String("DISP_FLD"))
        return false;
    guarded(treeProcedure("nihul_masach"), [&] {
        combo_knisot->setEditText(DATA);
        if (frm_tikshoret* session = frm_tikshoret::loaded())
            session->send_data(QStringLiteral("OK"), QString(), QString(), QString(), QString(), false);
    });
    return true;
}

void Tree::press_key(QString& OBJ, QString& OBJ_NUM, QString& DATA) {
    Q_UNUSED(OBJ);
    Q_UNUSED(OBJ_NUM);
    guarded(treeProcedure("press_key"), [&] {
        int key = general().convert_constants(vb::Trim(DATA.left(10)));
        const int shift = general().convert_constants(vb::Trim(DATA.mid(10, 10)));
        combo_knisot_KeyUp(key, shift);
    });
}

void Tree::tipul_focus(const QString&, const QString&, const QString&, const QString&, const QString&,
                       const QString&) {
    guarded(treeProcedure("tipul_focus"), [this] {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->showMaximized();
        combo_knisot->setFocus();
    });
}

} // namespace veltra
