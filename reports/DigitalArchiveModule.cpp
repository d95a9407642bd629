/*
 * Runs the digital archive program as a separate process, one command word at a time, and keeps
 * the record context those commands refer to. A report sets the context in the shared reports
 * state, which also shows the archive items of the main menu; clearing it empties the state and
 * hides them. Scan and show read the record's key values from the main kelet screen at the moment
 * of the command, while search and signing send the session's details only.
 */
#include "DigitalArchiveModule.h"

#include "MsgBoxModule.h"
#include "VORIREV.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "mdl_Maintenance_files.h"
#include "mdl_printers.h"
#include "mdl_system.h"
#include "reports_state.h"
#include "session_state.h"

#include "codepage/codepage.h"
#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QStringList>

namespace veltra {
namespace {

// The tables whose documents are signed from the archive.
bool isSignedTable(const QString& table) {
    // Case and outer blanks do not matter, so " EBT21 " is a signed table too.
    const QString name = vb::Trim(table).toLower();
    return name == QLatin1String("ebt21") || name == QLatin1String("eht03");
}

// Does nothing when the main form is not loaded or lacks the item.
void showArchiveItem(const char* name, bool visible) {
    if (VORIREV* main = VORIREV::loaded())
        if (QAction* item = main->commands().item(QString::fromLatin1(name)))
            item->setVisible(visible);
}

// The base of every command: the word, then the user, the password's place
// and the session's concern, company and year.
QStringList archiveBaseArguments(const QString& word) {
    QString conc, hevra, shana;
    if (frm_tikshoret* session = frm_tikshoret::loaded()) {
        conc = session->conc;
        hevra = session->hevra;
        shana = session->shana;
    }
    // The six places are fixed: without a session form the last three are empty strings, not left
    // out. The dash fills the password's place, as runArchiveCommand hands the password over apart
    // from the arguments.
    return {word, vb::Trim(sessionState().login_user), QStringLiteral("-"), vb::Trim(conc), vb::Trim(hevra),
            vb::Trim(shana)};
}

// Runs one command of the archive program and waits until it ends; false
// when nothing was started. Any failure ends the command without a word.
bool runArchiveCommand(const QString& word, bool with_record) {
    try {
        const ReportsState& r = reportsState();
        const QString program = vb::Trim(r.g_arg_relay_path);
        if (program.isEmpty())
            return false;
        QStringList arguments = archiveBaseArguments(word);
        // After a clear the command still runs, with the six base arguments alone. With a live
        // context but no key on the screen it does not run.
        if (with_record && !r.sw_da_context_cleared) {
            const archive_key_values keys = getMainFormKeyValues();
            if (!keys.found)
                return false;
            // Makes ten arguments in all; the last is empty when the context has no second key
            // field.
            arguments << vb::Trim(r.g_da_table) << vb::Trim(r.g_da_entry_teur) << vb::Trim(keys.key_value_1)
                      << vb::Trim(keys.key_value_2);
        }
        const QByteArray password = codepage::encode(vb::Trim(sessionState().login_password)) + '\n';
        return WaitForProcessEnd(program, arguments, password);
    } catch (const vb::VbError&) {
        return false;
    }
}

} // namespace

void SetDigitalArchiveContext(const QString& table, const QString& entry_teur, const QString& field_name) {
    try {
        ReportsState& r = reportsState();
        // A table already set means this is a further call for the same context: it only adds the
        // second key field, and its table and entry text are ignored. A new table therefore needs
        // ClearDigitalArchiveContext first.
        if (!vb::Trim(r.g_da_table).isEmpty()) {
            r.g_da_key_field_2 = vb::Trim(field_name);
            return;
        }
        r.g_da_table = vb::Trim(table);
        r.g_da_entry_teur = entry_teur;
        r.g_da_key_field = vb::Trim(field_name);
        r.sw_da_context_cleared = false;
        showArchiveItem("f_showDA", true);
        showArchiveItem("f_addDA", true);
        showArchiveItem("f_signSecond", isSignedTable(table));
    } catch (const vb::VbError&) {
        // An error halfway must not leave menu items shown over a partly filled context.
        ClearDigitalArchiveContext();
    }
}

void ClearDigitalArchiveContext() {
    ReportsState& r = reportsState();
    r.g_da_table.clear();
    r.g_da_entry_teur.clear();
    r.g_da_key_field.clear();
    r.g_da_key_field_2.clear();
    r.sw_da_context_cleared = true;
    for (const char* name : {"f_signSecond", "f_showDA", "f_addDA"})
        showArchiveItem(name, false);
}

void DigitalArchiveSearch() { runArchiveCommand(QStringLiteral("search"), false); }

void DigitalArchiveScan() {
    // The prompt depends on a true result, so a missing program path or record key brings none.
    if (runArchiveCommand(QStringLiteral("scan"), true))
        MsgBox(QStringLiteral("נא לסרוק את המסמך"), msgbox::Information, QStringLiteral("ארכיון דיגיטלי"));
}

void DigitalArchiveScanAdd() { DigitalArchiveScan(); }

void DigitalArchiveShow() { runArchiveCommand(QStringLiteral("show"), true); }

void DigitalArchiveSignDoc() { runArchiveCommand(QStringLiteral("sign_doc"), false); }

archive_key_values getMainFormKeyValues() {
    archive_key_values result;
    try {
        kelet* main_screen = nullptr;
        // Several kelet screens may be loaded; the keys come from the one whose win_num is 1.
        for (QObject* form : loadedForms().named(QStringLiteral("kelet")))
            if (auto* screen = qobject_cast<kelet*>(form); screen && screen->win_num == 1) {
                main_screen = screen;
                break;
            }
        if (!main_screen)
            return result;
        const ReportsState& r = reportsState();
        const QString first = main_screen->GetFieldData(r.g_da_key_field);
        // Without a first key there is no record, and found stays false; the second key is
        // optional.
        if (vb::Trim(first).isEmpty())
            return result;
        result.key_value_1 = first;
        if (!vb::Trim(r.g_da_key_field_2).isEmpty())
            result.key_value_2 = main_screen->GetFieldData(r.g_da_key_field_2);
        result.found = true;
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(), QStringLiteral("getMainFormKeyValues --- DigitalArchiveModule"),
                     false);
        // A fresh result drops a first key that was read before the second one failed.
        return archive_key_values{};
    }
    return result;
}

// runArchiveCommand does not use this folder; it starts the program from g_arg_relay_path.
QString GetArgRelayFolder() { return GetCurrentPath(QStringLiteral("DocumentManagement")); }

} // namespace veltra
