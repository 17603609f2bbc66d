// Registry keys that Windows itself keeps: no installation owns them, so a log line
// that names one of them never removes it, whatever the letter case or backslashes.
// Portable.
#pragma once

#include <string_view>

#include "uninstall_entry.h"

namespace tidewipe {

// True when the key path below the root is one that Windows keeps: the root itself,
// a first-level key of any root but HKEY_CLASSES_ROOT (whose first level holds the
// file types and programmatic identifiers that installations register), a user's
// first-level keys under HKEY_USERS, and a short list of shared keys further down.
bool IsSystemKey(RootKey root, std::string_view keyPath);

}  // namespace tidewipe
