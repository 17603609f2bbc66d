/*
 * Reads and edits the list of file operations that Windows carries out when it restarts.
 * DeletedAtRestart and ForgetRestartOperationsUnder both take the registry value through
 * PendingOperations as a flat list of pairs, sources at even indexes and targets at odd ones. The
 * first reports the sources whose target is empty; the second writes back the pairs outside a
 * folder, and touches the registry only when it dropped one.
 */
#include "restart_operations.h"

#include <windows.h>
#include <shlwapi.h>

namespace testing_support {

namespace {

constexpr const wchar_t* kSessionManager = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr const wchar_t* kPendingOperations = L"PendingFileRenameOperations";

// The value's strings, in pairs: a source, then its target (empty to delete it).
std::vector<std::wstring> PendingOperations()
{
    // The first call gets the size in bytes, the second the data; a value that is missing or
    // cannot be read gives an empty list.
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPendingOperations, RRF_RT_REG_MULTI_SZ, nullptr, nullptr,
                     &size) != ERROR_SUCCESS)
        return {};
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 2, L'\0');
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPendingOperations, RRF_RT_REG_MULTI_SZ, nullptr, text.data(),
                     &size) != ERROR_SUCCESS)
        return {};
    text.resize(size / sizeof(wchar_t));
    std::vector<std::wstring> strings;
    std::wstring current;
    for (const wchar_t c : text) {
        if (c != L'\0') {
            current += c;
            continue;
        }
        strings.push_back(current);
        current.clear();
    }
    // The list ends with empty strings of its own: the last pair's empty target is
    // told apart from them by the count.
    while (!strings.empty() && strings.back().empty()) strings.pop_back();
    // A single deletion of "a" is stored as "a", "" and the end of the list; the loop above strips
    // that to "a", and this puts the empty target back, so 1 string becomes 2.
    if (strings.size() % 2 != 0) strings.emplace_back();
    return strings;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace

std::vector<std::string> DeletedAtRestart()
{
    const std::vector<std::wstring> strings = PendingOperations();
    std::vector<std::string> deleted;
    for (size_t at = 0; at + 1 < strings.size(); at += 2)
        if (strings[at + 1].empty()) deleted.push_back(Narrow(strings[at]));
    return deleted;
}

void ForgetRestartOperationsUnder(const std::string& folder)
{
    const std::vector<std::wstring> strings = PendingOperations();
    std::wstring kept;
    bool changed = false;
    for (size_t at = 0; at + 1 < strings.size(); at += 2) {
        // The stored source has a prefix before the path, so the folder is looked for anywhere in
        // it, in any letter case.
        if (StrStrIA(Narrow(strings[at]).c_str(), folder.c_str())) {
            changed = true;
            continue;
        }
        kept += strings[at] + L'\0' + strings[at + 1] + L'\0';
    }
    if (!changed) return;
    if (kept.empty()) {
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPendingOperations);
        return;
    }
    // Each string has brought its own null; this one more ends the list.
    kept += L'\0';
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPendingOperations, REG_MULTI_SZ, kept.data(),
                    static_cast<DWORD>(kept.size() * sizeof(wchar_t)));
}

}  // namespace testing_support
