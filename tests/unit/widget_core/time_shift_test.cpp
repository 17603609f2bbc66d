/*
 * Checks the shifting of a time by an offset in minutes, where both arrive as text and the result
 * is text again. The sum wraps into one day and is written with an unpadded hour and a two-digit
 * minute. Malformed input raises an rtl::Exception, and its message shows which conversion step
 * was reached first.
 */
#include <gtest/gtest.h>

#include "rtl/exceptions.h"
#include "time_shift.h"

namespace {

struct Shift {
    const wchar_t* time;
    const wchar_t* offset;
    const wchar_t* result;
};

TEST(ShiftTime, WorkedExamples)
{
    // Minutes above 59 carry into the hour: 3:75 is 3 * 60 + 75 = 255 minutes, or 4:15. Seconds
    // are ignored, leading spaces are accepted, and $A is hexadecimal for 10.
    const Shift cases[] = {
        {L"3:45", L"-7", L"3:38"},      {L"19:58", L"12", L"20:10"},  {L"4:02", L"0", L"4:02"},
        {L"3:05", L"-5", L"3:00"},      {L"18:55", L"5", L"19:00"},   {L"3:45", L"0", L"3:45"},
        {L"3:75", L"0", L"4:15"},       {L"19:58", L"+12", L"20:10"}, {L"3:45:10", L"0", L"3:45"},
        {L" 3:41", L"   -30", L"3:11"}, {L"03:05", L"$A", L"3:15"},
    };
    for (const auto& c : cases) EXPECT_EQ(widget::ShiftTime(c.time, c.offset), c.result) << c.time << " " << c.offset;
}

TEST(ShiftTime, TimesPastMidnightWrapIntoTheDay)
{
    // The extreme values guard against 32-bit overflow: adding 2147483647 to 720 already exceeds
    // the range. Reduced to the day, it is 720 + 127 = 847 minutes, or 14:07. A negative sum has
    // to come out as a time of the day before, not as a negative remainder.
    const Shift cases[] = {
        {L"23:50", L"20", L"0:10"},
        {L"0:30", L"-60", L"23:30"},
        {L"0:00", L"-1", L"23:59"},
        {L"23:59", L"1", L"0:00"},
        {L"12:00", L"1440", L"12:00"},
        {L"12:00", L"2147483647", L"14:07"},        // 2147483647 min = 1491308 days + 127 min
        {L"12:00", L"-2147483648", L"9:52"},        // -1491309 days + 1312 min
        {L"2147483647:2147483647", L"0", L"9:07"},  // 7 h + 127 min after whole days
    };
    for (const auto& c : cases) EXPECT_EQ(widget::ShiftTime(c.time, c.offset), c.result) << c.time << " " << c.offset;
}

TEST(ShiftTime, FailuresInTheirOrder)
{
    struct Failure {
        const wchar_t* time;
        const wchar_t* offset;
        const wchar_t* message;
    };
    const Failure cases[] = {
        {L"3:45", L"", L"'''' is not a valid integer value"},
        {L"3:45", L"12 ", L"''12 '' is not a valid integer value"},
        {L"", L"abc", L"''abc'' is not a valid integer value"},  // the offset is converted first
        {L"", L"0", L"List index out of bounds (0)"},
        {L"345", L"0", L"List index out of bounds (1)"},
        {L"abc", L"0", L"''abc'' is not a valid integer value"},  // the hour fails before the missing minute
        {L":45", L"0", L"'''' is not a valid integer value"},
        {L"3:4x", L"0", L"''4x'' is not a valid integer value"},
        {L"3:", L"0", L"List index out of bounds (1)"},  // a line break at the very end adds no line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.time)) << " / "
                                        << testing::PrintToString(std::wstring(c.offset)));
        try {
            widget::ShiftTime(c.time, c.offset);
            // Reached only when nothing was raised. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no failure";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

}  // namespace
