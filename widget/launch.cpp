#include "launch.h"

#include <algorithm>

namespace widget {

namespace {

bool IsCloseSwitch(std::string_view argument)
{
    constexpr std::string_view kClose = "/close";
    // ASCII letters alone fold: no code page turns another byte into one of these.
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(argument, kClose, [&](char a, char b) { return fold(a) == b; });
}

}  // namespace

LaunchRequest LaunchRequestOf(const std::vector<std::string>& arguments)
{
    return std::ranges::any_of(arguments, IsCloseSwitch) ? LaunchRequest::Close : LaunchRequest::Widget;
}

std::wstring SessionObjectName(std::wstring_view userSid)
{
    return L"Local\\Dayglass.Widget." + std::wstring(userSid);
}

}  // namespace widget
