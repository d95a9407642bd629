/*
 * Decides where an output file named by the host may go. A name is first sorted by its form: a
 * drive path is checked against the station's folders, a rooted, share or other colon name is
 * refused, and the rest goes to word_get_file_name. The check compares text prefixes, so the path
 * and the folders both pass through resolvedPath first.
 */
#include "report_output_paths.h"

#include "mdl_system.h"
#include "mdl_word.h"
#include "station_settings.h"

#include "folders/folders.h"

#include "vb/vb_values.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace veltra {
namespace {

// A native path with every link along it followed, as far as it exists; the
// parts that do not exist yet are appended as they stand.
QString resolvedPath(const QString& native) {
    QFileInfo file(QDir::cleanPath(native));
    QStringList missing;
    // A link that points nowhere yet still decides where the file is written.
    for (int hops = 0; file.isSymLink() && hops < 40; ++hops)
        file = QFileInfo(file.symLinkTarget());
    // Climbs to the nearest ancestor that exists: for /data/out/a.pdf with only /data present,
    // missing ends as out, a.pdf.
    while (!file.exists() && !file.isSymLink()) {
        const QString parent = file.absolutePath();
        if (parent == file.absoluteFilePath())
            break;
        missing.prepend(file.fileName());
        file = QFileInfo(parent);
    }
    // Empty when a link still points nowhere; the empty result then matches no folder.
    QString base = file.canonicalFilePath();
    if (base.isEmpty())
        return QString();
    for (const QString& part : missing)
        base += QLatin1Char('/') + part;
    return base;
}

QStringList stationFolders() {
    QStringList roots;
    for (const QString& folder : {stationSettings().g_belonging_path, stationSettings().g_my_files_path,
                                  folders::privateTempFolder()}) {
        if (vb::Trim(folder).isEmpty())
            continue;
        const QString resolved = resolvedPath(folders::toNativePath(vb::Trim(folder)));
        // The closing slash keeps /data/out from also matching /data/outside/a.pdf.
        if (!resolved.isEmpty())
            roots << (resolved.endsWith(QLatin1Char('/')) ? resolved : resolved + QLatin1Char('/'));
    }
    return roots;
}

bool climbsOut(const QString& name) {
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // Only a whole part equal to ".." counts, so "a..b" passes.
    return name.split(separators).contains(QLatin1String(".."));
}

// One ASCII letter and a colon, with no second colon: "C:\a.txt" passes, "C:\a.txt:b" does not.
bool isDrivePath(const QString& name) {
    return name.size() >= 2 && name[0].isLetter() && name[0].unicode() < 128 && name[1] == QLatin1Char(':') &&
           !name.mid(2).contains(QLatin1Char(':'));
}

} // namespace

bool doch_output_path_refused(const QString& name, const QString& path, const QString& command) {
    // Stays false unless a folder is proved to hold the path, so an unresolvable path is refused
    // too.
    bool inside = false;
    if (!climbsOut(name)) {
        const QString resolved = resolvedPath(folders::toNativePath(vb::Trim(path)));
        const QStringList roots = stationFolders();
        inside = !resolved.isEmpty() &&
                 std::any_of(roots.begin(), roots.end(), [&](const QString& root) { return resolved.startsWith(root); });
    }
    if (inside)
        return false;
    const QString trimmed = vb::Trim(name);
    write_err_doc_line(QStringLiteral("0"), QStringLiteral("File name outside the station's folders refused: ") +
                                                trimmed + QStringLiteral(" at ") + command);
    display_hodaa(QStringLiteral("bad_file_name"), trimmed);
    return true;
}

QString doch_output_file_name(const QString& name, const QString& command) {
    const QString trimmed = vb::Trim(name);
    if (isDrivePath(trimmed))
        return doch_output_path_refused(trimmed, trimmed, command) ? QString() : trimmed;
    // A share, a path from this system's root or any other name with a colon.
    if (trimmed.startsWith(QLatin1Char('/')) || trimmed.startsWith(QLatin1String("\\\\")) ||
        trimmed.contains(QLatin1Char(':'))) {
        // Called for its message and error line; this branch refuses whatever it returns.
        doch_output_path_refused(trimmed, QString(), command);
        return QString();
    }
    return word_get_file_name(trimmed);
}

} // namespace veltra
