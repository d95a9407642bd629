#pragma once
// Reading facts of the machine from the registry (the default mail client,
// the installed PDF printer software); the client never writes there.

#include "registry/registry_store.h"

#include <QString>
#include <cstdint>

namespace veltra {

inline constexpr uint32_t HKEY_CURRENT_USER = registry::kCurrentUser;
inline constexpr uint32_t HKEY_LOCAL_MACHINE = registry::kLocalMachine;

// The key under root opened for reading, or 0 when it cannot be opened.
uint32_t RegOpenKeyRead(uint32_t root, const QString& subKey);
// The value's text read through a buffer of 260 characters, up to its first
// NUL; empty when key is 0, the value is missing or it does not fit.
QString RegQueryString(uint32_t& key, QString& valueName);
// The text of a value under HKEY_LOCAL_MACHINE\subKey; empty when the key or
// the value is missing. The key is closed again.
QString GetHKLMString(QString& subKey, QString& valueName);

} // namespace veltra
