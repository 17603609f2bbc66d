#include "rtl/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/string_list.h"

using namespace std::string_literals;

namespace {

TEST(IsValidUtf8, TakesWellFormedTextAndRefusesEveryKindOfMalformedSequence)
{
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"C:\\App\\a.exe", true},
        {"\xD0\xB0\xD0\xB9\xD0\xB3\xD2\xAF\xD0\xBB", true},  // айгүл
        {"\xD3\xA9\xD2\xA3", true},                          // өң
        {"\xE2\x82\xAC", true},                              // the euro sign
        {"\xF0\x9F\x98\x80", true},                          // beyond the first plane
        {"\xF4\x8F\xBF\xBF", true},                          // U+10FFFF, the last code point
        {"\xEF\xBB\xBF", true},                              // a byte order mark is a character too
        {"\x80", false},                                     // a continuation byte alone
        {"a\xBF", false},
        {"\xD2", false},      // cut short at the end
        {"\xD2x", false},     // cut short by an ASCII byte
        {"\xE2\x82", false},  // three-byte sequence cut short
        {"\xE2\x82x", false},
        {"\xC0\xAF", false},          // overlong "/"
        {"\xC1\xBF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong in three bytes
        {"\xF0\x80\x80\xAF", false},  // overlong in four bytes
        {"\xED\xA0\x80", false},      // a surrogate half
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\xE9t\xE9", false},  // ANSI (code page 1252) bytes
        {"\xC2\xA0\xC2", false},
    };
    for (const Case& c : cases) EXPECT_EQ(rtl::IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

struct Loaded {
    std::vector<std::string> lines;
    rtl::TextEncoding encoding;
};

Loaded Load(const std::string& text, size_t piece)
{
    rtl::MemorySource source(text, {piece});
    rtl::ByteOrderMarkSkipper skipper(source);
    rtl::TStringList list;
    rtl::AddLines(skipper, list);
    return {list.Lines(), skipper.Encoding()};
}

// The mark goes, whatever the reads' sizes; the bytes of a text without it all stay,
// a start that only looks like the mark's included.
TEST(ByteOrderMarkSkipper, TakesTheMarkOffTheStartAndNothingElse)
{
    using Lines = std::vector<std::string>;
    using rtl::TextEncoding;
    struct Case {
        std::string text;
        Lines lines;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "CreateDir::C:\\\xD2\xAF\r\nExec::x\r\n",
         {"CreateDir::C:\\\xD2\xAF", "Exec::x"},
         TextEncoding::Utf8},
        {"\xEF\xBB\xBF", {}, TextEncoding::Utf8},
        {"\xEF\xBB\xBF\r\n", {""}, TextEncoding::Utf8},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", {"\xEF\xBB\xBFx"}, TextEncoding::Utf8},  // only one mark is taken
        {"CreateDir::C:\\App\r\n", {"CreateDir::C:\\App"}, TextEncoding::Ansi},
        {"", {}, TextEncoding::Ansi},
        {"\xEF", {"\xEF"}, TextEncoding::Ansi},
        {"\xEF\xBB", {"\xEF\xBB"}, TextEncoding::Ansi},
        {"\xEF\xBB\xBE"
         "a",
         {"\xEF\xBB\xBE"
          "a"},
         TextEncoding::Ansi},
        {"a\xEF\xBB\xBF", {"a\xEF\xBB\xBF"}, TextEncoding::Ansi},
        {"\0\xEF\xBB\xBF"s, {}, TextEncoding::Ansi},
        {"\xEF\xBB\xBF\0x"s, {}, TextEncoding::Utf8},
    };
    for (const Case& c : cases)
        for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{4096}}) {
            SCOPED_TRACE(testing::PrintToString(c.text) + " in pieces of " + std::to_string(piece));
            const Loaded loaded = Load(c.text, piece);
            EXPECT_EQ(loaded.lines, c.lines);
            EXPECT_EQ(loaded.encoding, c.encoding);
        }
}

}  // namespace
