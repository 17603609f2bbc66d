// Table-file line reading from any bytes, handed out in pieces of any size.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "rtl/text_reader.h"

namespace {

// The rules read another way: the text ends at the first Ctrl-Z, lines end at LF,
// every CR is dropped, and a final LF adds no line.
std::vector<std::string> Reference(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\x1A'));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const size_t piece = 1 + data[0] % 7;
    rtl::MemorySource source(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), {piece});
    rtl::TextReader reader(source);
    std::vector<std::string> lines;
    while (!reader.Eof()) {
        lines.push_back(reader.ReadLine());
        fuzz::Require(lines.size() <= size, "every line consumes input");
    }
    fuzz::Require(lines == Reference(data + 1, size - 1), "lines match the reference reading");
    fuzz::Require(reader.ReadLine().empty() && reader.Eof(), "reading past the end gives empty text");
    for (const auto& line : lines)
        fuzz::Require(line.find_first_of("\r\n\x1A") == std::string::npos, "no line end or Ctrl-Z inside a line");
    return 0;
}
