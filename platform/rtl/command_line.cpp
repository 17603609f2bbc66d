#include "command_line.h"

namespace rtl {

std::string ParamStrOf(std::string_view commandLine, int index)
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

}  // namespace rtl
