// A registry value that a test or a benchmark sets for as long as it runs: Wine reads
// its settings (the window manager's part, the system's density) from the prefix's
// registry, and the prefix is shared, so the value it had is put back at the end, or
// taken away again when there was none.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "win/handle.h"

namespace e2e {

class RegistrySetting {
public:
    RegistrySetting(HKEY root, const wchar_t* key, const wchar_t* name, DWORD type, std::vector<BYTE> data);
    ~RegistrySetting();
    RegistrySetting(const RegistrySetting&) = delete;
    RegistrySetting& operator=(const RegistrySetting&) = delete;

    // A string value (REG_SZ).
    static RegistrySetting Text(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& text);
    // A number (REG_DWORD).
    static RegistrySetting Number(HKEY root, const wchar_t* key, const wchar_t* name, DWORD number);

private:
    struct Value {
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };

    win::UniqueKey key_;
    std::wstring name_;
    std::optional<Value> previous_;
};

}  // namespace e2e
