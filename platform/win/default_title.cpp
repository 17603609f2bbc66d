/*
 * Gives the portable title rule the system's lower-casing, which works in place on a counted,
 * non-empty text.
 */
#include "default_title.h"

#include <windows.h>

#include "rtl/app_title.h"

namespace win {

namespace {

void SystemLowerCase(std::wstring& text)
{
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
}

}  // namespace

std::wstring DefaultTitle(std::wstring_view programPath)
{
    return rtl::DefaultTitle(programPath, &SystemLowerCase);
}

}  // namespace win
