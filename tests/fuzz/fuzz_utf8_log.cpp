// Reading an uninstall log that may begin with the UTF-8 byte order mark: the first
// input byte sets the size of the pieces the source delivers, the rest is the file.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "rtl/string_list.h"
#include "rtl/text_reader.h"
#include "rtl/utf8.h"

namespace {

// A piece larger than any input: the file comes in one read.
constexpr size_t kWhole = size_t{1} << 20;

struct Read {
    std::vector<std::string> lines;
    rtl::TextEncoding encoding;
};

Read ReadLog(std::string_view bytes, size_t piece)
{
    rtl::MemorySource source(bytes, {piece});
    rtl::ByteOrderMarkSkipper text(source);
    rtl::TStringList list;
    rtl::AddLines(text, list);
    return {list.Lines(), text.Encoding()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const size_t piece = data[0] % 8 + 1;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const Read read = ReadLog(bytes, piece);

    // The mark, and only the mark, makes the log UTF-8; it is not part of the first line.
    const bool marked = bytes.starts_with(rtl::kUtf8ByteOrderMark);
    fuzz::Require((read.encoding == rtl::TextEncoding::Utf8) == marked, "UTF-8 exactly when the mark opens it");
    const std::string_view text = std::string_view(bytes).substr(marked ? rtl::kUtf8ByteOrderMark.size() : 0);
    fuzz::Require(read.lines == rtl::SplitLines<char>(text), "the lines are those of the text after the mark");
    fuzz::Require(ReadLog(bytes, kWhole).lines == read.lines, "the pieces the file comes in change nothing");

    // Line ends are ASCII: the lines of a well-formed UTF-8 text are well-formed each.
    const std::string_view content = text.substr(0, text.find('\0'));
    if (rtl::IsValidUtf8(content))
        for (const std::string& line : read.lines) fuzz::Require(rtl::IsValidUtf8(line), "lines stay well-formed");

    // Written again, with the mark when it had one, the log reads the same. Read whole:
    // the pieces were looked at above, and a read in pieces of a few bytes is most of
    // what each run costs.
    std::string written(marked ? rtl::kUtf8ByteOrderMark : std::string_view{});
    for (const std::string& line : read.lines) {
        written += line;
        written += "\r\n";
    }
    const Read again = ReadLog(written, kWhole);
    fuzz::Require(again.lines == read.lines, "lines round-trip");
    // An unmarked log whose first line happens to begin with the mark's bytes cannot be.
    fuzz::Require(again.encoding == read.encoding, "the encoding round-trips");
    return 0;
}
