// Cutting an uninstall log into lines.
#include <algorithm>
#include <string>

#include "fuzz_support.h"
#include "rtl/string_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = bytes.substr(0, bytes.find('\0'));
    const auto lines = rtl::SplitLines<char>(bytes);

    // The lines are the text before the first NUL with its line ends taken out.
    std::string joined;
    for (const auto& line : lines) {
        fuzz::Require(line.find_first_of("\r\n") == std::string::npos, "no line end inside a line");
        joined += line;
    }
    std::string content = text;
    content.erase(std::remove_if(content.begin(), content.end(), [](char c) { return c == '\r' || c == '\n'; }),
                  content.end());
    fuzz::Require(joined == content, "lines hold every character before the first NUL");

    // One line per line end (CR LF counts once), plus an unterminated last line.
    size_t ends = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n'))) ++ends;
    }
    const bool openLast = !text.empty() && text.back() != '\n' && text.back() != '\r';
    fuzz::Require(lines.size() == ends + (openLast ? 1 : 0), "one line per line end");

    // Joining the lines with line ends and cutting again gives the same lines.
    std::string rejoined;
    for (const auto& line : lines) rejoined += line + "\r\n";
    fuzz::Require(rtl::SplitLines<char>(rejoined) == lines, "cutting is stable");
    return 0;
}
