#include "command_line.h"

#include <windows.h>

#include "rtl/command_line.h"
#include "text_conversion.h"

namespace win {

std::wstring ParamStr(int index)
{
    // Blanks, tabs and double quotes are single bytes in UTF-8 and stand for
    // themselves there: the command line is taken apart in its UTF-8 form.
    return Utf8ToWide(rtl::ParamStrOf(WideToUtf8(GetCommandLineW()), index));
}

int ParamCount()
{
    return rtl::ParamCountOf(WideToUtf8(GetCommandLineW()));
}

std::vector<std::string> Utf8ArgumentsFrom(int first)
{
    const std::string commandLine = WideToUtf8(GetCommandLineW());
    const int count = rtl::ParamCountOf(commandLine);
    std::vector<std::string> arguments;
    for (int index = first; index <= count; ++index) arguments.push_back(rtl::ParamStrOf(commandLine, index));
    return arguments;
}

}  // namespace win
