/*
 * Builds folder paths, checks that files exist, deletes work files and opens a written export.
 * Each deletion goes through deleteWorkFile, which logs a failure and returns, so the loops in
 * report_kill_doc and del_files carry on with the next file. Fixed paths in the Windows form pass
 * through folders::toNativePath before the file system sees them. The wildcard search in
 * matchingFiles serves both the existence check and the deletion.
 */
#include "mdl_Maintenance_files.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"
#include "office/desktop_opener.h"
#include "z2u_func/c_general.h"
#include "folders/folders.h"
#include "mdl_system.h"
#include "reports_state.h"
#include "vb/vb_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veltra {
namespace {

bool endsInSeparator(const QString& path) {
    return path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'));
}

// Only the first character decides: "/srv/app" gives "/", while "c:\app" or a relative path gives
// "\".
QChar separatorFor(const QString& path) {
    return path.startsWith(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
}

// A work file is deleted when it is there; one that stays is written to the
// error document as a fault that need not stop the work, and the caller
// goes on with the next.
void deleteWorkFile(const QString& native, const QString& procText) {
    const QFileInfo file(native);
    // exists() follows a link and is false when its target is gone; the isSymLink() test still
    // lets such a link through to be deleted.
    if (!file.exists() && !file.isSymLink())
        return;
    if (QFile::remove(native))
        return;
    write_to_err_doc(int(vb::PermissionDenied), QStringLiteral("proc:  ") + procText + QStringLiteral("   ;  ") +
                                                    vb::errorDescription(vb::PermissionDenied) +
                                                    QStringLiteral(": ") + native);
}

// The files of a folder whose names match a pattern, in any letter case,
// as the Windows file system finds them.
QStringList matchingFiles(const QString& nativePattern) {
    // Wildcards work only in the last part of the path; the folder part is taken literally.
    const QFileInfo pattern(nativePattern);
    const QDir folder = pattern.dir();
    QStringList found;
    // Without QDir::CaseSensitive the name filter ignores letter case.
    const QFileInfoList entries = folder.entryInfoList({pattern.fileName()}, QDir::Files | QDir::System, QDir::Name);
    for (const QFileInfo& e : entries)
        found.append(e.filePath());
    return found;
}

} // namespace

QString AddSlashToPath(const QString& path) {
    // A blank path comes back unchanged, because a separator added to it would make it point at
    // the root.
    if (vb::Trim(path).isEmpty() || endsInSeparator(path))
        return path;
    return path + separatorFor(path);
}

QString GetCurrentPath(const QString& sub_folder) {
    QString path = AddSlashToPath(folders::programFolder());
    if (!vb::Trim(sub_folder).isEmpty())
        path += sub_folder + separatorFor(path);
    return path;
}

void check_exist_file(const QVariant& path) {
    const QString native = folders::toNativePath(path.toString());
    const QString name = QFileInfo(native).fileName();
    const bool wildcards = name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
    // A plain name must be a file, and a path that ends in a separator has an empty name and
    // counts as not found.
    const bool found = wildcards ? !matchingFiles(native).isEmpty() : !name.isEmpty() && QFileInfo(native).isFile();
    if (!found)
        display_takala(QStringLiteral("FILE_NOT_EXIST"), path);
}

void report_kill_doc() {
    const int16_t parts = reportsState().g_doch_file_no;
    for (int n = 1; n <= parts; ++n) {
        const QString name = QStringLiteral("Veltra_report") + QString::number(n) + QStringLiteral(".vp");
        deleteWorkFile(general().get_windows_temporary_path(name), QStringLiteral("report_kill_doc--- mdl_Maintenance"));
    }
}

void del_files() {
    const QString proc = QStringLiteral("del_files--- mdl_Maintenance");
    deleteWorkFile(folders::toNativePath(QStringLiteral("c:\\Veltra_Z2U.RTF")), proc);
    // The list of matches is complete before the first deletion, so removing files does not
    // disturb the search.
    for (const QString& f : matchingFiles(folders::toNativePath(QStringLiteral("c:\\veltra_data*"))))
        deleteWorkFile(f, proc);
}

void open_written_file(const QString& path) {
    FoundationState& f = foundationState();
    // A missing g_general object and a failed opening end the same way, in the message below.
    if (f.g_general && f.g_general->open_doc(path) == desktop::kOpened)
        return;
    f.g_hodaa_text = GetMessage(QStringLiteral("file_written_not_opened"),
                                QStringLiteral("הקובץ נכתב: $1 $2 אין בתחנה תוכנה שפותחת אותו."), path,
                                QStringLiteral("\n"));
    MsgBox(f.g_hodaa_text, f.sw_rtl ? 1572864 + 64 : 64);
}

} // namespace veltra
