/*
 * Small path, text and key helpers. The settings folder hangs off the base path, which is
 * g_base_folder when that is set and the program's folder otherwise.
 */
#include "Module1.h"

#include "folders/folders.h"

#include <QFileInfo>

namespace veltra::station {

QString& g_base_folder() {
    static QString folder;
    return folder;
}

// An empty text becomes "/".
void add_backslash(QString& text) {
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
}

QString get_base_path() {
    // A copy, so the added separator never reaches g_base_folder.
    QString base = g_base_folder().isEmpty() ? folders::programFolder() : g_base_folder();
    add_backslash(base);
    return base;
}

QString get_settings_folder() { return get_base_path() + QStringLiteral("veltra_ws"); }

int get_os_platform() { return 2; }

bool is_wow64() { return false; }

bool is_vista_or_later() { return true; }

// Ignores case; an empty ending matches every text.
bool ends_with_text(const QString& text, const QString& ending) {
    if (text.size() < ending.size())
        return false;
    return text.right(ending.size()).compare(ending, Qt::CaseInsensitive) == 0;
}

bool file_exists(const QString& path) {
    if (path.trimmed().isEmpty())
        return false;
    return QFileInfo::exists(folders::toNativePath(path));
}

// Returns the key to accept or 0 to drop it; code 8 passes along with the digits.
int digits_only_key(int key_code, bool minus_allowed) {
    if ((key_code >= '0' && key_code <= '9') || key_code == 8)
        return key_code;
    if (minus_allowed && key_code == '-')
        return key_code;
    return 0;
}

// Changes the caller's text: "007" becomes "7" and "000" becomes empty.
QString& strip_leading_zeros(QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n] == QLatin1Char('0'))
        ++n;
    text.remove(0, n);
    return text;
}

} // namespace veltra::station
