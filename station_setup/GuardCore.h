#pragma once
// g_security: the keeper of the stored mail password, a thin holder over
// the secret layer. The settings folder's key seals what the program
// stores, as the client's reader expects; a file opened from another folder
// is deciphered with that folder's key. An empty password is stored as an
// empty text.

#include <QString>

#include <optional>

namespace veltra::station {

class GuardCore {
public:
    // The stored form of a password, sealed under the folder's key; none
    // when it cannot be sealed.
    std::optional<QString> Encrypt(const QString& clear, const QString& settings_folder) const;
    // The password of a stored form; none when it does not decipher.
    std::optional<QString> Decrypt(const QString& stored, const QString& settings_folder) const;
};

} // namespace veltra::station
