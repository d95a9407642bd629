/*
 * Answers empty input with a present but empty text and hands the rest to the secret layer.
 */
#include "GuardCore.h"

#include "security/security.h"

namespace veltra::station {

std::optional<QString> GuardCore::Encrypt(const QString& clear, const QString& settings_folder) const {
    if (clear.isEmpty())
        return QString();
    return security::encrypt(clear, settings_folder);
}

// Blanks alone count as empty here, whereas Encrypt seals them.
std::optional<QString> GuardCore::Decrypt(const QString& stored, const QString& settings_folder) const {
    if (stored.trimmed().isEmpty())
        return QString();
    return security::decrypt(stored, settings_folder);
}

} // namespace veltra::station
