#include "mdl_general.h"

#include "folders/folders.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

#include <QFile>
#include <QFileInfo>

namespace veltra {
namespace {

// The number of the line the error came from: the procedure has no line
// labels, so the language reports 0.
constexpr int kNoLineLabel = 0;

// A read-only file goes too: here the folder, not the file, decides whether
// a file may leave it. A folder is no file to delete.
void deleteFile(const QString& path) {
    const QString native = folders::toNativePath(path);
    const QFileInfo file(native);
    if ((!file.exists() || file.isDir()) && !file.isSymLink())
        throw vb::VbError(vb::FileNotFound);
    if (!QFile::remove(native))
        throw vb::VbError(vb::PermissionDenied);
}

} // namespace

void DeleteAFile(const QString& path) {
    try {
        deleteFile(path);
    } catch (const vb::VbError& e) {
        write_to_err_doc(e.number(), e.description() + QStringLiteral(" at DeleteAFile function at line ") +
                                         QString::number(kNoLineLabel) + QStringLiteral("  --- mdl_general "));
    }
}

QString GetSpecialFolderPath(int32_t folder_id) {
    QString path = folders::specialFolder(int(folder_id));
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace veltra
