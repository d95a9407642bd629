#include "mdl_Maintenance_help.h"

#include "CaptionModule.h"
#include "Tree.h"
#include "MsgBoxModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "mdl_Maintenance_files.h"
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
#include <QListWidget>

namespace veltra {
namespace {

// The cache's lines, each without the quotes around it.
QStringList cacheLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::VbError(vb::FileNotFound);
    QStringList lines;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        // A line too short to hold its quotes holds no record.
        const QString text = codepage::decode(line);
        if (text.size() >= 2)
            lines.append(text.mid(1, text.size() - 2));
    }
    return lines;
}

// Every line of the cache goes to the menu tree as the host's record would,
// the tree's grid hidden meanwhile; then the list is ended.
void replay(const QStringList& lines) {
    Tree& tree = Tree::load();
    tree.flex_tree->setVisible(false);
    const QString caller = QStringLiteral("build_tree_from_file");
    for (const QString& line : lines) {
        QString obj = vb::Left(line, 20);
        QString data = vb::Mid(line, 21);
        tree.build_tree(obj, data, caller);
    }
    tree.flex_tree->setVisible(true);
    tree.end_build_tree(caller);
}

bool folderHoldsSomething(const QString& path) {
    const QDir dir(folders::toNativePath(path));
    return dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

void open_help_knisa_file() {
    guarded(QStringLiteral("open_help_knisa_file--- mdl_Maintenance"), [] {
        const QString code = shellState().g_help_kod_knisa;
        if (vb::Trim(code).isEmpty())
            return;
        const QString page = QStringLiteral("H") + code + QStringLiteral(".htm");
        QString folder = GetCurrentPath(QStringLiteral("Veltra_Help"));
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
        if (!QFileInfo(path).isFile())
            return;
        if (!w_mode) {
            replay(cacheLines(path));
            return;
        }
        const QStringList lines = cacheLines(path);
        const bool byDesignation = w_value.contains(QLatin1Char('g'), Qt::CaseInsensitive);
        const QString key = vb::Trim(w_value);
        for (const QString& line : lines) {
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
