#include "app_title.h"

namespace rtl {

std::wstring DefaultTitle(std::wstring_view programPath, LowerCaseFn lowerCase)
{
    const size_t slash = programPath.find_last_of(L"\\/:");
    std::wstring_view name = slash == std::wstring_view::npos ? programPath : programPath.substr(slash + 1);
    name = name.substr(0, name.find(L'.'));
    if (name.empty()) return {};
    std::wstring rest(name.substr(1));
    lowerCase(rest);
    return name.front() + rest;
}

std::wstring ErrorBoxText(std::wstring_view message)
{
    std::wstring text(message);
    if (!text.empty() && text.back() > L'.') text.push_back(L'.');
    return text;
}

}  // namespace rtl
