// The rule that names a program's window classes: the program's own name, then the
// kind of window ("TidewipeDialog", "DayglassForm", "DayglassTrayIcon"), so that no two
// programs share a class and a driver can tell their windows apart.
#pragma once

#include <string>
#include <string_view>

namespace win {

inline std::wstring ClassNameOf(std::wstring_view program, std::wstring_view kind)
{
    std::wstring name(program);
    name += kind;
    return name;
}

}  // namespace win
