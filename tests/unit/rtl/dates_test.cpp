#include <gtest/gtest.h>

#include "rtl/dates.h"

namespace {

TEST(DayOfWeek, OneIsSunday)
{
    struct Case {
        int y, m, d, weekday;
    };
    const Case cases[] = {
        {2026, 12, 13, 1},  // Sunday
        {2026, 12, 16, 4},  // Wednesday
        {2011, 8, 1, 2},    // Monday
        {2000, 2, 29, 3},   // Tuesday, leap day
        {2027, 1, 2, 7},    // Saturday
        {1900, 3, 1, 5},    // Thursday
    };
    for (const auto& c : cases) EXPECT_EQ(rtl::DayOfWeek(c.y, c.m, c.d), c.weekday) << c.y << '-' << c.m << '-' << c.d;
}

}  // namespace
