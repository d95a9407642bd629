/*
 * Reads and writes INI values through the profile library and builds folder paths that end in one
 * slash, so that a file name can be appended directly.
 */
#include "shell/mdl_files.h"

#include "folders/folders.h"
#include "profile/profile_file.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace veltra::qry {

static QString withOneSeparatorQry(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString read_ini_value(const QString& section, const QString& key, const QString& file, const QString& defaultValue) {
    // Asking with an empty default makes a missing key look like a blank one. A value that is not
    // blank comes back untrimmed.
    const QString value = profile::readString(section, key, QString(), file, 10000);
    return value.trimmed().isEmpty() ? defaultValue : value;
}

void write_ini_value(const QString& section, const QString& key, const QString& value, const QString& file) {
    profile::writeString(section, key, value, file);
}

QString get_curr_path() {
    // dladdr names the library file that contains this very function; when it can't, the program's
    // folder stands in.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&get_curr_path), &info) == 0 || !info.dli_fname)
        return folders::programFolder();
    return withOneSeparatorQry(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath());
}

QString get_windows_temporary_path(const QString& fileName) {
    return withOneSeparatorQry(folders::privateTempFolder()) + fileName;
}

} // namespace veltra::qry
