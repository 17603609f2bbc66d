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

}  // namespace tidewipe
