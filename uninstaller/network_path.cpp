#include "network_path.h"

namespace tidewipe {

namespace {

bool IsSlash(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

bool IsLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// The path without a "\\?\" or "\\.\" prefix; the text itself when it has none.
std::wstring_view WithoutPrefix(std::wstring_view path, bool& prefixed)
{
    prefixed = path.size() >= 4 && IsSlash(path[0]) && IsSlash(path[1]) && (path[2] == L'?' || path[2] == L'.') &&
               IsSlash(path[3]);
    return prefixed ? path.substr(4) : path;
}

bool StartsWithUnc(std::wstring_view path)
{
    return path.size() >= 4 && (path[0] == L'U' || path[0] == L'u') && (path[1] == L'N' || path[1] == L'n') &&
           (path[2] == L'C' || path[2] == L'c') && IsSlash(path[3]);
}

}  // namespace

bool IsUncPath(std::wstring_view fullPath)
{
    bool prefixed = false;
    const std::wstring_view rest = WithoutPrefix(fullPath, prefixed);
    if (prefixed) return StartsWithUnc(rest);
    return fullPath.size() > 2 && IsSlash(fullPath[0]) && IsSlash(fullPath[1]) && !IsSlash(fullPath[2]);
}

std::wstring DriveRootOf(std::wstring_view fullPath)
{
    bool prefixed = false;
    const std::wstring_view rest = WithoutPrefix(fullPath, prefixed);
    if (rest.size() < 3 || !IsLetter(rest[0]) || rest[1] != L':' || !IsSlash(rest[2])) return {};
    return std::wstring{rest[0], L':', L'\\'};
}

namespace {

// "C:" for a folder on a drive letter, "\\server\share" for one on a share; empty otherwise.
std::wstring_view RootOf(std::wstring_view folder)
{
    if (folder.size() >= 3 && IsLetter(folder[0]) && folder[1] == L':' && IsSlash(folder[2]))
        return folder.substr(0, 2);
    if (!IsUncPath(folder) || folder.starts_with(L"\\\\?") || folder.starts_with(L"//?")) return {};
    const size_t server = folder.find_first_of(L"\\/", 2);
    if (server == std::wstring_view::npos) return {};
    const size_t share = folder.find_first_of(L"\\/", server + 1);
    return share == std::wstring_view::npos ? folder : folder.substr(0, share);
}

std::wstring Joined(std::wstring_view folder, std::wstring_view rest)
{
    std::wstring joined(folder);
    if (rest.empty()) return joined;
    if (!joined.empty() && !IsSlash(joined.back())) joined += L'\\';
    joined += rest;
    return joined;
}

}  // namespace

bool StartsFull(std::string_view path)
{
    const auto slash = [](char c) { return c == '\\' || c == '/'; };
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 2 && slash(path[0]) && slash(path[1])) return true;
    return path.size() >= 3 && letter(path[0]) && path[1] == ':' && slash(path[2]);
}

std::wstring AgainstFolder(std::wstring_view path, std::wstring_view folder)
{
    const std::wstring_view root = RootOf(folder);
    if (path.empty() || root.empty()) return std::wstring(path);
    if (IsSlash(path[0])) {
        // "\\..." is a UNC or device path; a single slash starts at the folder's root.
        if (path.size() >= 2 && IsSlash(path[1])) return std::wstring(path);
        return std::wstring(root) + std::wstring(path);
    }
    if (path.size() >= 2 && IsLetter(path[0]) && path[1] == L':') {
        if (path.size() >= 3 && IsSlash(path[2])) return std::wstring(path);
        // "C:a.txt" means the current directory of drive C.
        const bool sameDrive = root.size() == 2 && (root[0] | 0x20) == (path[0] | 0x20);
        return sameDrive ? Joined(folder, path.substr(2)) : std::wstring(path);
    }
    return Joined(folder, path);
}

}  // namespace tidewipe
