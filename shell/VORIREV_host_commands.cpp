// The commands whose only effect here is one record to the host: the host
// decides what confirming, closing or copying a document, deleting or
// inserting a row or cancelling a window means, and answers with its own
// records.

#include "VORIREV.h"

#include "CaptionModule.h"
#include "event_guard.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "main_command_table.h"
#include "mdl_Maintenance_grid.h"
#include "session_state.h"

#include <QAction>

namespace veltra {
namespace {

// A command the screen's unsaved-row check reads by name while it runs:
// the name is set for the time of the command, and the operation goes out
// unless the user is kept on the row.
template <class Send>
void namedRowCommand(const char* item, Send&& send) {
    const QString name = QString::fromLatin1(item);
    guarded(name + QStringLiteral("_Click"), [&] {
        SessionState& s = sessionState();
        s.g_curr_menu_cmd = name;
        struct Clear {
            ~Clear() { sessionState().g_curr_menu_cmd.clear(); }
        } clear;
        kelet& screen = kelet::active();
        if (!screen.unsaved_lefted_row())
            send(screen);
    });
}

// The row commands wait until the host has answered the row command before.
bool rowCommandPending() { return sessionState().sw_before_row_sent; }

} // namespace

void VORIREV::f_del_win_Click() {
    guarded(QStringLiteral("f_del_win_Click"), [] { kelet::active().send_op(QStringLiteral("DEL_WIN")); });
}

void VORIREV::f_ishur_win_Click() {
    guarded(QStringLiteral("f_ishur_win_Click"), [] { kelet::active().send_ishur_win(); });
}

void VORIREV::f_explain_Click() {
    guarded(QStringLiteral("f_explain_Click"), [this] {
        if (frm_tikshoret* session = frm_tikshoret::loaded())
            session->send_data(QStringLiteral("EXPLN"), QString(), QString(), QString(), QString(), false);
        // The record is the same at every press; the caption only tells the
        // user what the next press asks the host for. The item keeps which of
        // the two it is; the user reads it in the catalogue's words.
        QAction* item = commands_.item(QStringLiteral("f_explain"));
        const QString was = item->data().toString().isEmpty() ? item->text() : item->data().toString();
        const QString next = was != QLatin1String("EXPLAIN_OFF") ? QStringLiteral("EXPLAIN_OFF")
                                                                 : QStringLiteral("EXPLAIN_ON");
        item->setData(next);
        item->setText(GetCaption(next, next));
    });
}

QList<MainCommand> hostCommands() {
    return {
        {"f_del_win", [](VORIREV& m) { m.f_del_win_Click(); }},
        {"f_ishur",
         [](VORIREV&) {
             namedRowCommand("f_ishur", [](kelet& k) { k.send_op(QStringLiteral("ISHUR"), k.get_curr_sade_name()); });
         }},
        {"f_sgira", [](VORIREV&) { namedRowCommand("f_sgira", [](kelet& k) { k.send_op(QStringLiteral("SGIRA")); }); }},
        {"f_tofes",
         [](VORIREV&) {
             guarded(QStringLiteral("f_tofes_Click"), [] {
                 kelet& screen = kelet::active();
                 if (!screen.unsaved_lefted_row())
                     screen.send_op(QStringLiteral("TOFES"));
             });
         }},
        {"f_hataka",
         [](VORIREV&) {
             if (!rowCommandPending())
                 namedRowCommand("f_hataka", [](kelet& k) { k.send_op(QStringLiteral("COPY")); });
         }},
        {"f_del",
         [](VORIREV&) {
             guarded(QStringLiteral("f_del_Click"), [] {
                 if (!rowCommandPending() && kelet::active().before_send_del())
                     send_del_or_insert(QStringLiteral("DELETE"));
             });
         }},
        {"f_insert_record",
         [](VORIREV&) {
             guarded(QStringLiteral("f_insert_record_Click"), [] {
                 if (!rowCommandPending() && !kelet::active().unsaved_lefted_row())
                     send_del_or_insert(QStringLiteral("INSERT"));
             });
         }},
        {"f_explain", [](VORIREV& m) { m.f_explain_Click(); }},
        {"f_iturit",
         [](VORIREV&) { guarded(QStringLiteral("f_iturit_Click"), [] { kelet::active().Iturit(QStringLiteral("FIND")); }); }},
        {"f_ishur_win", [](VORIREV& m) { m.f_ishur_win_Click(); }},
        {"f_kod_peula", [](VORIREV&) { namedRowCommand("f_kod_peula", [](kelet& k) { k.open_win_kod_peula(); }); }},
    };
}

} // namespace veltra
