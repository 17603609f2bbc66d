/*
 * Saves a registry value, overwrites it, and restores it when the object dies. The constructor
 * opens the key and keeps the old type and bytes, and the destructor reads what was kept to choose
 * between writing back and deleting. The static functions only turn their argument into bytes for
 * that constructor.
 */
#include "registry_setting.h"

namespace e2e {

RegistrySetting::RegistrySetting(HKEY root, const wchar_t* key, const wchar_t* name, DWORD type, std::vector<BYTE> data)
    : name_(name)
{
    // When the key can't be opened, key_ stays empty, nothing is written, and the destructor
    // returns at once.
    if (RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key_.put(), nullptr) !=
        ERROR_SUCCESS)
        return;
    DWORD size = 0;
    Value previous;
    // The first call passes no buffer and only learns the size; the second fetches the bytes.
    if (RegQueryValueExW(key_.get(), name, nullptr, &previous.type, nullptr, &size) == ERROR_SUCCESS) {
        previous.data.resize(size);
        if (RegQueryValueExW(key_.get(), name, nullptr, &previous.type, previous.data.data(), &size) == ERROR_SUCCESS) {
            previous.data.resize(size);
            previous_ = std::move(previous);
        }
    }
    RegSetValueExW(key_.get(), name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

RegistrySetting::~RegistrySetting()
{
    if (!key_) return;
    if (previous_)
        RegSetValueExW(key_.get(), name_.c_str(), 0, previous_->type, previous_->data.data(),
                       static_cast<DWORD>(previous_->data.size()));
    else
        RegDeleteValueW(key_.get(), name_.c_str());
}

RegistrySetting RegistrySetting::Text(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    // The + 1 stores the terminating null too: "ab" gives 6 bytes.
    return RegistrySetting(root, key, name, REG_SZ,
                           std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t)));
}

RegistrySetting RegistrySetting::Number(HKEY root, const wchar_t* key, const wchar_t* name, DWORD number)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(&number);
    return RegistrySetting(root, key, name, REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof number));
}

}  // namespace e2e
