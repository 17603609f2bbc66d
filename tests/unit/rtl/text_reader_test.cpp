#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rtl/text_reader.h"

namespace {

// Hands out its bytes in small pieces, so that line ends fall across reads.
class MemorySource : public rtl::ByteSource {
public:
    explicit MemorySource(std::string bytes, size_t piece = 3) : bytes_(std::move(bytes)), piece_(piece) {}
    size_t Read(char* buffer, size_t size) override
    {
        const size_t n = std::min({size, piece_, bytes_.size() - pos_});
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }

private:
    std::string bytes_;
    size_t piece_;
    size_t pos_ = 0;
};

// Reads the way the table readers do: test the end, then read a line.
std::vector<std::string> ReadAll(const std::string& bytes)
{
    MemorySource source(bytes);
    rtl::TextReader reader(source);
    std::vector<std::string> lines;
    while (!reader.Eof()) lines.push_back(reader.ReadLine());
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TextReader, LineRules)
{
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"last line without line end", "a\r\nb", {"a", "b"}},
        {"lone CR is dropped", "a\rb\r\nc", {"ab", "c"}},
        {"empty lines count", "\n\nx\n", {"", "", "x"}},
        {"Ctrl-Z at a line start ends the file",
         "a\n\x1A"
         "b\nc\n",
         {"a"}},
        {"Ctrl-Z inside a line ends the line and the file",
         "ab\x1A"
         "cd\nef\n",
         {"ab"}},
        {"empty file", "", {}},
        {"byte-order mark kept as text", bom + "x\n", {bom + "x"}},
        {"bytes above 127 pass unchanged", "\xC3\xEE\xF0\xEE\xE4\r\n", {"\xC3\xEE\xF0\xEE\xE4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(c.bytes), c.lines);
    }
}

TEST(TextReader, ReadingPastTheEndGivesEmptyText)
{
    MemorySource source("only\n");
    rtl::TextReader reader(source);
    EXPECT_EQ(reader.ReadLine(), "only");
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_EQ(reader.ReadLine(), "");
}

TEST(TextReader, LinesOfAnyLength)
{
    const std::string longLine(100000, 'x');
    EXPECT_EQ(ReadAll(std::string(1000, '7') + "\r\n" + longLine), (Lines{std::string(1000, '7'), longLine}));
}

}  // namespace
