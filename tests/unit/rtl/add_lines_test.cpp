#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "rtl/string_list.h"
#include "rtl/text_reader.h"

using namespace std::string_literals;

namespace {

std::vector<std::string> Load(const std::string& text, std::vector<size_t> pieces = {})
{
    rtl::MemorySource source(text, std::move(pieces));
    rtl::TStringList list;
    rtl::AddLines(source, list);
    return list.Lines();
}

TEST(AddLines, CutsAtEveryKindOfLineEnd)
{
    using Lines = std::vector<std::string>;
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\rb\rc\r", {"a", "b", "c"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"CreateDir::x\0CreateFile::y\r\n"s, {"CreateDir::x"}},
        {"\0a\r\nb"s, {}},
        {"a\r\n\0b"s, {"a"}},
        {"\xEF\xBB\xBF a\t \r\n", {"\xEF\xBB\xBF a\t "}},
    };
    for (const auto& [text, lines] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Load(text), lines);
        EXPECT_EQ(Load(text, {1}), lines);
    }
}

TEST(AddLines, ReadInPiecesGivesTheLinesOfTheWholeText)
{
    std::mt19937 random(11);
    for (int round = 0; round < 600; ++round) {
        std::string text(random() % 40, ' ');
        for (char& c : text) c = "ab\r\n\r\n\0"[random() % 7];
        if (round % 3 == 0) std::replace(text.begin(), text.end(), '\0', 'z');
        const std::vector<size_t> pieces{1 + random() % 5, 1 + random() % 3, 1 + random() % 9};
        ASSERT_EQ(Load(text, pieces), rtl::SplitLines(std::string_view(text))) << round;
    }
}

TEST(AddLines, KeepsALineLongerThanManyReads)
{
    const std::string longLine(300000, 'x');
    EXPECT_EQ(Load("a\r" + longLine + "\r\nb"), (std::vector<std::string>{"a", longLine, "b"}));
}

}  // namespace
