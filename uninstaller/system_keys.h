// Registry keys that Windows itself keeps: no installation owns them, so a log line
// that names one of them never removes it, whatever the letter case or backslashes.
// Portable.
#pragma once

#include <string_view>

#include "uninstall_entry.h"

namespace tidewipe {

// True when the key path below the root is one that Windows keeps: the root itself, a
// first-level key of any root but HKEY_CLASSES_ROOT, every control set and the other
// machine hives beside SOFTWARE with all below them, "Windows NT" and "Cryptography"
// with all below them, the file types, ProgIDs and shell classes that Windows
// registers itself with their verbs and handlers, the 32-bit views' own keys, and a
// few shared keys further down. What an installation makes for itself stays
// removable: its vendor's key, its Uninstall entry, its own extension and ProgID.
bool IsSystemKey(RootKey root, std::string_view keyPath);

}  // namespace tidewipe
