#include "text_fit.h"

#include <gtest/gtest.h>

namespace tidewipe {
namespace {

// Every character one unit wide.
FitsWidth AtMost(size_t width)
{
    return [width](std::wstring_view text) { return text.size() <= width; };
}

TEST(ShortenInTheMiddle, KeepsTheStartAndTheEndAroundAnEllipsis)
{
    EXPECT_EQ(ShortenInTheMiddle(L"C:\\App\\a.txt", AtMost(12)), L"C:\\App\\a.txt");
    EXPECT_EQ(ShortenInTheMiddle(L"C:\\App\\a.txt", AtMost(11)), L"C:\\A....txt");
    EXPECT_EQ(ShortenInTheMiddle(L"C:\\App\\a.txt", AtMost(10)), L"C:\\....txt");
    EXPECT_EQ(ShortenInTheMiddle(L"File: C:\\" + std::wstring(300, L'x') + L"\\end.txt", AtMost(40)),
              L"File: C:\\" + std::wstring(9, L'x') + L"..." + std::wstring(11, L'x') + L"\\end.txt");
    EXPECT_EQ(ShortenInTheMiddle(L"abcdef", AtMost(3)), L"...");
    EXPECT_EQ(ShortenInTheMiddle(L"abcdef", AtMost(0)), L"...");
}

TEST(ShortenInTheMiddle, FollowsTheWidthOfEachCharacter)
{
    // "W" four units wide, everything else one.
    const FitsWidth fits = [](std::wstring_view text) {
        size_t width = 0;
        for (wchar_t c : text) width += c == L'W' ? 4 : 1;
        return width <= 12;
    };
    EXPECT_EQ(ShortenInTheMiddle(L"WWabcdefghij", fits), L"W...ij");
}

TEST(BreakIntoLines, BreaksAfterABackslashOrABlankAndElseAnywhere)
{
    EXPECT_EQ(BreakIntoLines(L"C:\\App\\a.txt", AtMost(20)), L"C:\\App\\a.txt");
    EXPECT_EQ(BreakIntoLines(L"C:\\App\\Data\\a.txt", AtMost(12)), L"C:\\App\\Data\\\r\na.txt");
    EXPECT_EQ(BreakIntoLines(L"File: C:\\a", AtMost(8)), L"File: \r\nC:\\a");
    EXPECT_EQ(BreakIntoLines(L"C:\\" + std::wstring(10, L'x'), AtMost(4)), L"C:\\\r\nxxxx\r\nxxxx\r\nxx");
    EXPECT_EQ(BreakIntoLines(L"abc", AtMost(0)), L"a\r\nb\r\nc");
    EXPECT_EQ(BreakIntoLines(L"", AtMost(4)), L"");
}

}  // namespace
}  // namespace tidewipe
