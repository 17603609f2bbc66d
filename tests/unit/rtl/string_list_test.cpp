#include <gtest/gtest.h>

#include "rtl/string_list.h"

namespace {

using Lines = std::vector<std::string>;

TEST(SplitLines, CutsAtEveryKindOfLineEnd)
{
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"CR LF", "a\r\nb", {"a", "b"}},
        {"lone CR", "a\rb\rc", {"a", "b", "c"}},
        {"lone LF", "a\nb", {"a", "b"}},
        {"LF CR ends two lines", "a\n\rb", {"a", "", "b"}},
        {"a line end at the very end adds no line", "a\r\n", {"a"}},
        {"two line ends at the end add one empty line", "a\n\n", {"a", ""}},
        {"empty text", "", {}},
        {"NUL ends the text", std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {"NUL first", std::string("\0a", 2), {}},
        {"nothing trimmed", " a \t\n\tb ", {" a \t", "\tb "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rtl::SplitLines<char>(c.text), c.lines);
    }
}

TEST(TStringList, IndexOutOfBoundsNamesTheIndex)
{
    rtl::TWideStringList list;
    list.SetText(L"3\r\n45");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], L"45");
    for (int index : {2, -1}) {
        try {
            (void)list[index];
            ADD_FAILURE() << index;
        } catch (const rtl::EStringListError& e) {
            EXPECT_EQ(e.Message(), L"List index out of bounds (" + std::to_wstring(index) + L")");
        }
    }
}

}  // namespace
