#include "command_line.h"

namespace rtl {

namespace {

// Calls found(index, argument) for each argument in turn until it returns true.
template <class Found>
void ForEachArgument(std::string_view commandLine, Found found)
{
    size_t at = 0;
    const size_t n = commandLine.size();
    auto separates = [&](size_t i) { return static_cast<unsigned char>(commandLine[i]) <= ' '; };
    for (int current = 0;; ++current) {
        while (at < n && separates(at)) ++at;
        if (at == n) return;
        std::string argument;
        bool quoted = false;
        for (; at < n && (quoted || !separates(at)); ++at) {
            if (commandLine[at] == '"')
                quoted = !quoted;
            else
                argument.push_back(commandLine[at]);
        }
        if (found(current, std::move(argument))) return;
    }
}

}  // namespace

std::string ParamStrOf(std::string_view commandLine, int index)
{
    std::string result;
    ForEachArgument(commandLine, [&](int current, std::string argument) {
        if (current != index) return false;
        result = std::move(argument);
        return true;
    });
    return result;
}

int ParamCountOf(std::string_view commandLine)
{
    int count = 0;
    ForEachArgument(commandLine, [&](int current, const std::string&) {
        count = current;
        return false;
    });
    return count;
}

}  // namespace rtl
