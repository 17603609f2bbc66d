// The program's command-line arguments and file existence.
#pragma once

#include <string>
#include <string_view>

namespace win {

// The argument at the index (0: the program itself) of an ANSI command line, empty
// when there is none. Blanks, tabs and other control characters separate arguments;
// double quotes enclose text with blanks and are not part of the argument. Portable.
inline std::string ParamStrOf(std::string_view commandLine, int index)
{
    size_t at = 0;
    const size_t n = commandLine.size();
    auto separates = [&](size_t i) { return static_cast<unsigned char>(commandLine[i]) <= ' '; };
    for (int current = 0;; ++current) {
        while (at < n && separates(at)) ++at;
        if (at == n) return {};
        std::string argument;
        bool quoted = false;
        for (; at < n && (quoted || !separates(at)); ++at) {
            if (commandLine[at] == '"')
                quoted = !quoted;
            else
                argument.push_back(commandLine[at]);
        }
        if (current == index) return argument;
    }
}

// The argument of this process's command line.
std::string ParamStr(int index);

// True when the name is that of an existing file on disk; a directory or a device
// does not count.
bool FileExists(const std::string& name);

}  // namespace win
