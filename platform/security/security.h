#pragma once
// The safe keeping of the passwords the station settings file stores (the
// mail gateway's and the signing password), in place of the outside security
// component: a value is sealed with an authenticated secret-key cipher
// (libsodium's secretbox) under a key of the installation. The key lives in
// its own file of mode 0600 in the settings folder, shared by the client and
// the settings program; no key is built into the program.
//
// A stored value is the text "sb1:" followed by the base64 form of the nonce
// and the sealed bytes, plain ASCII so it survives any code page.

#include <QString>
#include <optional>

namespace veltra::security {

// The key file of the settings folder (a folder path, with or without its
// trailing separator).
QString keyFilePath(const QString& settingsFolder);

// The stored form of a clear text, sealed under the settings folder's key;
// the key is made (random, mode 0600) when the folder has none yet. None
// when no key can be read or made.
std::optional<QString> encrypt(const QString& clear, const QString& settingsFolder);

// The clear text of a stored value; none when it does not decipher: no key,
// a malformed value, or one sealed under another key or altered since.
std::optional<QString> decrypt(const QString& stored, const QString& settingsFolder);

} // namespace veltra::security
