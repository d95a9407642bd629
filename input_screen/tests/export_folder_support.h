#pragma once
// Shared by the tests of the spreadsheet exports: the station's export
// folder (MyFilesPath) made in the test's program folder, a left-to-right
// interface, and every document handed to the desktop's opener recorded
// instead of opened.

#include "foundation_state.h"
#include "station_settings.h"

#include "office/desktop_opener.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QUrl>

namespace veltra::testing {

class ExportFolder {
public:
    QList<QUrl> opened;
    QString exports;

    void start(const QString& program_folder) {
        desktop::setOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        foundationState().sw_rtl = false;
        exports = program_folder + QStringLiteral("exports/");
        QDir().mkpath(exports);
        stationSettings().g_my_files_path = exports;
    }
    ~ExportFolder() { desktop::setOpener({}); }
};

} // namespace veltra::testing
