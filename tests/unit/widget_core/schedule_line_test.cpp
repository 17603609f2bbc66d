/*
 * Checks that a schedule line is cut by character position, not by searching for spaces.
 */
#include <gtest/gtest.h>

#include "schedule_line.h"

namespace {

TEST(SplitScheduleLine, FixedColumns)
{
    struct Case {
        const wchar_t* line;
        const wchar_t* date;
        const wchar_t* morning;
        const wchar_t* evening;
    };
    // The date takes positions 0 to 9, the morning 11 to 14 and the evening 16 to 20. With "10:05"
    // the 5 falls on the skipped position 15, so the evening begins with the space. A line that
    // ends early gives shortened or empty fields, not a failure.
    const Case cases[] = {
        {L"01.08.2011 3:41 19:52", L"01.08.2011", L"3:41", L"19:52"},
        {L"01.08.2011 3:41 19:52 trailing text", L"01.08.2011", L"3:41", L"19:52"},
        {L"01.08.2011 10:05 19:52", L"01.08.2011", L"10:0", L" 19:5"},  // a two-digit morning hour does not fit
        {L"01.08.2011 3:41 19", L"01.08.2011", L"3:41", L"19"},
        {L"01.08.2011", L"01.08.2011", L"", L""},
        {L"1.8.2011", L"1.8.2011", L"", L""},
        {L"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        const auto fields = widget::SplitScheduleLine(c.line);
        EXPECT_EQ(fields.date, c.date) << testing::PrintToString(std::wstring(c.line));
        EXPECT_EQ(fields.morning, c.morning) << testing::PrintToString(std::wstring(c.line));
        EXPECT_EQ(fields.evening, c.evening) << testing::PrintToString(std::wstring(c.line));
    }
}

}  // namespace
