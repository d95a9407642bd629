#pragma once
// The facts of the machine the client reads from the Windows registry (the
// default mail client, the installed PDF printer software) come here from a
// small keyed store: a settings file in the user's configuration folder,
// one section a key under its root ("[HKEY_LOCAL_MACHINE\SOFTWARE\Clients]"),
// one line a value ("name=value"; "@" names a key's default value).
// Key and value names are compared without letter case, as the registry
// compares them; a key exists when its section or a section under it does.
// A machine without the file is a machine without these keys: every read
// finds nothing. The store is only read, never written.

#include <QString>
#include <cstdint>
#include <optional>

namespace veltra::registry {

// The predefined roots.
constexpr uint32_t kClassesRoot = 0x80000000u;
constexpr uint32_t kCurrentUser = 0x80000001u;
constexpr uint32_t kLocalMachine = 0x80000002u;
constexpr uint32_t kUsers = 0x80000003u;

// The store file: the user's configuration folder + "VeltraPlus/registry.ini"
// (VELTRA_REGISTRY_FILE overrides it; setStorePath too, an empty text
// restoring the default).
QString storePath();
void setStorePath(const QString& path);

// Opens the key under a predefined root for reading: its handle, or 0 when
// the root is no predefined root or the key does not exist.
uint32_t openKey(uint32_t root, const QString& subKey);
// The value's text under an open key; none when the handle is not open or
// the key has no such value.
std::optional<QString> queryValue(uint32_t key, const QString& valueName);
void closeKey(uint32_t key);
// Keys open now (a reader that closes what it opens leaves this unchanged).
int openKeyCount();

} // namespace veltra::registry
