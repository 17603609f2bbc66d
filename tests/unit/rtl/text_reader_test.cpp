#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rtl/text_reader.h"

namespace {

// Reads the way the table readers do: test the end, then read a line.
std::vector<std::string> ReadAll(const std::string& bytes)
{
    rtl::MemorySource source(bytes, {3});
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

TEST(MemorySource, HandsOutThePiecesInTurnThenAsMuchAsAsked)
{
    rtl::MemorySource pieces("abcdefghij", {1, 3});
    rtl::MemorySource whole("abcdefghij");
    char buffer[16] = {};
    std::vector<size_t> sizes;
    for (size_t n = 0; (n = pieces.Read(buffer, 16)) != 0;) sizes.push_back(n);
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 3, 1, 3, 1, 1}));
    EXPECT_EQ(whole.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(whole.Read(buffer, 16), 6u);
    EXPECT_EQ(std::string(buffer, 6), "efghij");
    EXPECT_EQ(whole.Read(buffer, 16), 0u);
}

TEST(TextReader, ReadingPastTheEndGivesEmptyText)
{
    rtl::MemorySource source("only\n", {3});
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
