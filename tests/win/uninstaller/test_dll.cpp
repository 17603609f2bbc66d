// Registering this DLL writes HKEY_CURRENT_USER\Software\TidewipeTestDll; unregistering
// removes it again. The tests see whether regsvr32 really ran against it.
#include <windows.h>

#include "win/handle.h"

namespace {
constexpr const char* kKey = "Software\\TidewipeTestDll";
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer()
{
    win::UniqueKey key;
    return RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr) ==
                   ERROR_SUCCESS
               ? S_OK
               : E_FAIL;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllUnregisterServer()
{
    return RegDeleteKeyA(HKEY_CURRENT_USER, kKey) == ERROR_SUCCESS ? S_OK : E_FAIL;
}
