// TRegistry: one root key and at most one open key. Paths are relative to the root
// key. Names in bytes go to the ANSI registry calls, wide names to the Unicode ones.
// Failures are returned, never raised: every call that can fail says so by its result,
// which the caller must look at.
#pragma once

#include <windows.h>

#include <string>

#include "handle.h"

namespace win {

class TRegistry {
public:
    TRegistry() = default;  // HKEY_CURRENT_USER, KEY_ALL_ACCESS

    HKEY RootKey() const noexcept { return rootKey_; }
    void SetRootKey(HKEY root) noexcept;  // closes the open key

    // Opens an existing key (never creates one) as the current key.
    [[nodiscard]] bool OpenKey(const std::string& key);
    [[nodiscard]] bool OpenKey(const std::wstring& key);
    // Deletes the key with every sub-key below it, depth first, passing over failures
    // on the way. True when the key itself was deleted. A symbolic link met on the way,
    // the named key included, is deleted as a link: its target stays untouched.
    [[nodiscard]] bool DeleteKey(const std::string& key);
    [[nodiscard]] bool DeleteKey(const std::wstring& key);
    // Deletes a value of the current key; the empty name is the default value.
    [[nodiscard]] bool DeleteValue(const std::string& name);
    [[nodiscard]] bool DeleteValue(const std::wstring& name);
    [[nodiscard]] bool ValueExists(const std::string& name) const;
    void CloseKey() noexcept { currentKey_.reset(); }

private:
    HKEY rootKey_ = HKEY_CURRENT_USER;
    REGSAM access_ = KEY_ALL_ACCESS;
    UniqueKey currentKey_;
};

// True when the key is certainly not there: looked for with the right to read it, no
// such key is found, or its name is one that the registry cannot hold. A key that
// cannot be looked at (its access denied) is not taken for gone.
[[nodiscard]] bool KeyIsAbsent(HKEY root, const std::string& key);
[[nodiscard]] bool KeyIsAbsent(HKEY root, const std::wstring& key);
// The same for a value of a key, looked for with the right to read the key.
[[nodiscard]] bool ValueIsAbsent(HKEY root, const std::string& key, const std::string& name);
[[nodiscard]] bool ValueIsAbsent(HKEY root, const std::wstring& key, const std::wstring& name);

}  // namespace win
