#include "app_title.h"

namespace rtl {

std::wstring DefaultTitle(std::wstring_view programPath)
{
    const size_t slash = programPath.find_last_of(L"\\/:");
    std::wstring_view name = slash == std::wstring_view::npos ? programPath : programPath.substr(slash + 1);
    name = name.substr(0, name.find(L'.'));
    std::wstring title(name);
    for (size_t i = 1; i < title.size(); ++i)
        if (title[i] >= L'A' && title[i] <= L'Z') title[i] = static_cast<wchar_t>(title[i] - L'A' + L'a');
    return title;
}

std::wstring ErrorBoxText(std::wstring_view message)
{
    std::wstring text(message);
    if (!text.empty() && text.back() > L'.') text.push_back(L'.');
    return text;
}

}  // namespace rtl
