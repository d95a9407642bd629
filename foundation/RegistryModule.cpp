/*
 * Reads text values from the registry by opening a key, querying it and closing it again.
 */
#include "RegistryModule.h"

namespace veltra {
namespace {

// The readers' buffer: 259 characters and the terminating NUL.
constexpr qsizetype kValueBuffer = 260;

} // namespace

uint32_t RegOpenKeyRead(uint32_t root, const QString& subKey) { return registry::openKey(root, subKey); }

QString RegQueryString(uint32_t& key, QString& valueName) {
    if (key == 0)
        return QString();
    const std::optional<QString> value = registry::queryValue(key, valueName);
    // The whole length is tested before the cut at the NUL: 259 characters pass, and 260 give an
    // empty text even if a NUL comes early.
    if (!value || value->size() >= kValueBuffer)
        return QString();
    const qsizetype nul = value->indexOf(QChar(0));
    return nul < 0 ? *value : value->left(nul);
}

QString GetHKLMString(QString& subKey, QString& valueName) {
    uint32_t key = RegOpenKeyRead(HKEY_LOCAL_MACHINE, subKey);
    if (key == 0)
        return QString();
    const QString text = RegQueryString(key, valueName);
    // Reached also when the value was missing, so an opened key is always closed.
    registry::closeKey(key);
    return text;
}

} // namespace veltra
