#include "command_line.h"

#include <windows.h>

#include "rtl/command_line.h"

namespace win {

std::string ParamStr(int index)
{
    return rtl::ParamStrOf(GetCommandLineA(), index);
}

bool FileExists(const std::string& name)
{
    const DWORD attributes = GetFileAttributesA(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace win
