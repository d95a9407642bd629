#include "mdl_Maintenance_help.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "mdl_Maintenance_files.h"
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
        const QString text = codepage::decode(line);
        lines.append(text.size() >= 2 ? text.mid(1, text.size() - 2) : QString());
    }
    return lines;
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

QString menu_tree_cache_path() {
    return general().get_windows_temporary_path(vb::RTrim(sessionState().login_user) + QStringLiteral("_menu_tree.z2u"));
}

void GetDetailsFromMenuFile(bool& w_mode, QString& w_value) {
    guarded(QStringLiteral("GetDetailsFromMenuFile--- mdl_Maintenance"), [&] {
        const QString path = menu_tree_cache_path();
        if (!QFileInfo(path).isFile())
            return;
        const QStringList lines = cacheLines(path);
        if (!w_mode)
            return;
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
