#include "progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace tidewipe {
namespace {

std::vector<int32_t> Published(int count)
{
    std::vector<int32_t> values;
    for (int i = count - 1; i >= 0; --i) values.push_back(ProgressPercent(count - i, count));
    return values;
}

TEST(ProgressPercent, RoundsTheQuotientTimesHundredWithTiesToEven)
{
    EXPECT_EQ(Published(1), (std::vector<int32_t>{100}));
    EXPECT_EQ(Published(3), (std::vector<int32_t>{33, 67, 100}));
    EXPECT_EQ(Published(8), (std::vector<int32_t>{12, 25, 38, 50, 62, 75, 88, 100}));
    // 16 lines: 6.25, 12.5, 18.75, 25, 31.25, 37.5, 43.75, 50, ...
    EXPECT_EQ(Published(16), (std::vector<int32_t>{6, 12, 19, 25, 31, 38, 44, 50, 56, 62, 69, 75, 81, 88, 94, 100}));
    // 40 lines: 2.5 goes down to 2, 7.5 up to 8, 12.5 down to 12, 17.5 up to 18.
    EXPECT_EQ(ProgressPercent(1, 40), 2);
    EXPECT_EQ(ProgressPercent(3, 40), 8);
    EXPECT_EQ(ProgressPercent(5, 40), 12);
    EXPECT_EQ(ProgressPercent(7, 40), 18);
    // 200 lines: 0.5 rounds to 0, 1.5 to 2; 1,000,000 lines: the first line is 0.0001.
    EXPECT_EQ(ProgressPercent(1, 200), 0);
    EXPECT_EQ(ProgressPercent(3, 200), 2);
    EXPECT_EQ(ProgressPercent(1, 1000000), 0);
    EXPECT_EQ(ProgressPercent(999999, 1000000), 100);
}

// Where the precision shows: 23 / 40 is a little above 0.575 in extended precision but
// below it in double precision (which would give 57), and 59 / 200 is a little below
// 0.295 (exact arithmetic would meet the tie 29.5 and give 30).
TEST(ProgressPercent, FormsTheQuotientInExtendedPrecision)
{
    EXPECT_EQ(ProgressPercent(23, 40), 58);
    EXPECT_EQ(ProgressPercent(59, 200), 29);
}

// The value as the floating-point unit forms it at its full 64 bits of precision.
int32_t ByTheUnit(int64_t walked, int64_t count)
{
    const long double quotient = static_cast<long double>(walked) / static_cast<long double>(count);
    return static_cast<int32_t>(std::nearbyint(quotient * 100.0L));
}

// The whole-number working gives what the extended format gives, for every pair of
// small counts and for large ones, where the build has that format (the host, and
// the main thread of the Windows builds, which starts at 64 bits).
TEST(ProgressPercent, AgreesWithTheExtendedFormatEverywhere)
{
    if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "long double is not the extended format";
    for (int64_t count = 1; count <= 1000; ++count)
        for (int64_t walked = 0; walked <= count; ++walked)
            ASSERT_EQ(ProgressPercent(walked, count), ByTheUnit(walked, count)) << walked << " / " << count;
    std::mt19937_64 random(18);
    for (int i = 0; i < 200000; ++i) {
        const int64_t count = static_cast<int64_t>(random() >> (1 + random() % 63)) + 1;
        const int64_t walked = static_cast<int64_t>(random() % static_cast<uint64_t>(count)) + 1;
        ASSERT_EQ(ProgressPercent(walked, count), ByTheUnit(walked, count)) << walked << " / " << count;
    }
}

TEST(UsesTahoma, FromVersion4Point10On)
{
    struct Case {
        bool known;
        unsigned long major, minor;
        bool tahoma;
    };
    const Case cases[] = {
        {true, 4, 0, false}, {true, 4, 10, true}, {true, 4, 90, true},  {true, 5, 0, true},
        {true, 5, 1, true},  {true, 6, 1, true},  {true, 3, 51, false}, {false, 6, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsesTahoma(c.known, c.major, c.minor), c.tahoma) << c.major << "." << c.minor << " " << c.known;
}

}  // namespace
}  // namespace tidewipe
