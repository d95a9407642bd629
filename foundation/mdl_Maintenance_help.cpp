/*
 * Finds and opens an entry's help page, and reads the menu cache either to rebuild the menu tree
 * or to look up one entry. The help code comes from the session state, and the outcome is an
 * opened document or a message. The cache is read whole into a list first, then replayed into the
 * tree or searched from the top, where the first match wins.
 */
#include "mdl_Maintenance_help.h"

#include "CaptionModule.h"
#include "Tree.h"
#include "flex_grid.h"
#include "MsgBoxModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "mdl_Maintenance_files.h"
#include "menu_cache.h"
#include "session_state.h"
#include "shell_state.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "message_box/message_box.h"
#include "office/desktop_opener.h"
#include "vb/vb_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veltra {
namespace {

// Every line of the cache goes to the menu tree as the host's record would,
// the tree's grid hidden meanwhile; then the list is ended.
void replay(QList<menu_cache_record>& records) {
    Tree& tree = Tree::load();
    tree.flex_tree->setVisible(false);
    const QString caller = QStringLiteral("build_tree_from_file");
    for (menu_cache_record& record : records)
        tree.build_tree(record.OBJ, record.DATA, caller);
    tree.flex_tree->setVisible(true);
    tree.end_build_tree(caller);
}

// A missing folder and an empty one both give false; hidden and system entries count as content.
bool folderHoldsSomething(const QString& path) {
    const QDir dir(folders::toNativePath(path));
    return dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

void open_help_knisa_file() {
    guarded(QStringLiteral("open_help_knisa_file--- mdl_Maintenance"), [] {
        const QString code = sessionState().g_help_kod_knisa;
        if (vb::Trim(code).isEmpty())
            return;
        const QString page = QStringLiteral("H") + code + QStringLiteral(".htm");
        QString folder = GetCurrentPath(QStringLiteral("Veltra_Help"));
        // The choice of folder depends on its content, not on the page: once the program's help
        // folder holds anything, a page missing there is not looked for under the station's path.
        if (!folderHoldsSomething(folder))
            folder = AddSlashToPath(stationSettings().g_help_path) + QStringLiteral("Veltra_Help\\");
        for (const char* kind : {"User_Help\\", "Special_Help\\", "Klali\\"}) {
            const QString candidate = folders::toNativePath(folder + QString::fromLatin1(kind) + page);
            if (QFileInfo(candidate).isFile()) {
                desktop::openDocument(candidate);
                return;
            }
        }
        FoundationState& s = foundationState();
        s.g_hodaa_text = GetMessage(QStringLiteral("29"), QStringLiteral("קובץ העזרה $1 חסר"), page, QString(), QString());
        MsgBox(s.g_hodaa_text, msgbox::Information | (s.sw_rtl ? msgbox::RightToLeft : 0));
    });
}

void GetDetailsFromMenuFile(bool& w_mode, QString& w_value) {
    guarded(QStringLiteral("GetDetailsFromMenuFile--- mdl_Maintenance"), [&] {
        const QString path = Tree::menu_cache_path();
        // A missing cache is no error and ends the call quietly, whereas one that exists but
        // cannot be read raises an error below.
        if (!QFileInfo(path).isFile())
            return;
        QList<menu_cache_record> records;
        if (!read_menu_cache(path, records))
            throw vb::VbError(vb::FileNotFound);
        if (!w_mode) {
            replay(records);
            return;
        }
        // One "g" in either letter case selects the search by designation, which uses w_value
        // untrimmed; the key search uses the trimmed text.
        const bool byDesignation = w_value.contains(QLatin1Char('g'), Qt::CaseInsensitive);
        const QString key = vb::Trim(w_value);
        for (const menu_cache_record& record : records) {
            // Column numbers count from 1 across OBJ and DATA joined together, so a change in the
            // length of OBJ shifts every column read below.
            const QString line = record.OBJ + record.DATA;
            if (byDesignation) {
                if (line.contains(w_value, Qt::CaseInsensitive)) {
                    w_value = vb::Mid(line, 6, 6);
                    return;
                }
            } else if (vb::Trim(vb::Mid(line, 6, 5)).compare(key, Qt::CaseInsensitive) == 0) {
                w_value = vb::Mid(line, 70);
                return;
            }
        }
    });
}

} // namespace veltra
