// One offset for both times of every day.

#include <gtest/gtest.h>

#include "region_fit.h"

namespace schedule {
namespace {

TEST(RegionFit, ExactShiftHasNoError)
{
    const std::vector<ShownTimes> reference = {{200, 1200}, {199, 1201}};
    const std::vector<ShownTimes> region = {{212, 1212}, {211, 1213}};
    const OffsetFit fit = FitOffset(reference, region);
    EXPECT_EQ(fit.offsetMinutes, 12);
    EXPECT_EQ(fit.largestErrorMinutes, 0);
}

TEST(RegionFit, MinimisesTheLargestErrorOfBothTimes)
{
    // Differences: morning -3 and -1, evening +3 and +1: the middle is 0, 3 minutes off.
    const std::vector<ShownTimes> reference = {{200, 1200}, {200, 1200}};
    const std::vector<ShownTimes> region = {{197, 1203}, {199, 1201}};
    const OffsetFit fit = FitOffset(reference, region);
    EXPECT_EQ(fit.offsetMinutes, 0);
    EXPECT_EQ(fit.largestErrorMinutes, 3);
}

TEST(RegionFit, TakesTheEarlierOfTwoEquallyGoodOffsets)
{
    const std::vector<ShownTimes> reference = {{200, 1200}};
    const std::vector<ShownTimes> region = {{204, 1205}};  // differences 4 and 5
    const OffsetFit fit = FitOffset(reference, region);
    EXPECT_EQ(fit.offsetMinutes, 4);
    EXPECT_EQ(fit.largestErrorMinutes, 1);
    const OffsetFit negative = FitOffset(reference, {{195, 1196}});  // -5 and -4
    EXPECT_EQ(negative.offsetMinutes, -5);
    EXPECT_EQ(negative.largestErrorMinutes, 1);
}

TEST(RegionFit, NeedsTheSameDays)
{
    EXPECT_THROW(FitOffset({}, {}), std::invalid_argument);
    EXPECT_THROW(FitOffset({{1, 2}}, {{1, 2}, {3, 4}}), std::invalid_argument);
}

}  // namespace
}  // namespace schedule
