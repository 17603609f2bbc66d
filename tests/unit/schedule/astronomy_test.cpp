// Dates, the sun's position and the day's times of the model.

#include <gtest/gtest.h>

#include <cmath>

#include "civil_date.h"
#include "prayer_times.h"
#include "solar_position.h"
#include "sun_events.h"

namespace schedule {
namespace {

constexpr Coordinates kBishkek{42.8746, 74.5698};
constexpr Coordinates kMoscow{55.7558, 37.6173};

TEST(CivilDate, CountsDaysBothWaysAcrossLeapYearsAndCenturies)
{
    EXPECT_EQ(DaysFromCivil({1970, 1, 1}), 0);
    EXPECT_EQ(DaysFromCivil({2000, 3, 1}) - DaysFromCivil({2000, 2, 28}), 2);
    EXPECT_EQ(DaysFromCivil({1900, 3, 1}) - DaysFromCivil({1900, 2, 28}), 1);
    for (long day = DaysFromCivil({1899, 12, 25}); day < DaysFromCivil({2101, 1, 7}); day += 13)
        ASSERT_EQ(DaysFromCivil(CivilFromDays(day)), day);
    EXPECT_EQ(AddDays({2027, 2, 28}, 1), (CivilDate{2027, 3, 1}));
    EXPECT_EQ(AddDays({2028, 2, 28}, 1), (CivilDate{2028, 2, 29}));
}

TEST(CivilDate, ParsesOnlyRealIsoDates)
{
    EXPECT_EQ(ParseIsoDate("2027-02-08"), (CivilDate{2027, 2, 8}));
    EXPECT_EQ(ParseIsoDate("2028-02-29"), (CivilDate{2028, 2, 29}));
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-2-8", "27-02-08", "2027/02/08",
                            "2027-02-08x", "", "0000-01-01"})
        EXPECT_FALSE(ParseIsoDate(bad)) << bad;
    EXPECT_EQ(FormatIso({2027, 2, 8}), "2027-02-08");
}

TEST(SolarPosition, MatchesKnownDeclinationAndEquationOfTime)
{
    // June solstice 2026 at 08:24 UT; the equation of time's yearly extremes.
    const double solstice = JulianDayAtMidnight(DaysFromCivil({2026, 6, 21})) + 8.4 / 24;
    EXPECT_NEAR(SolarPositionAt(solstice).declinationDeg, 23.4379, 0.0005);
    const double february = JulianDayAtMidnight(DaysFromCivil({2026, 2, 11})) + 0.5;
    EXPECT_NEAR(SolarPositionAt(february).equationOfTimeMin, -14.2, 0.1);
    const double november = JulianDayAtMidnight(DaysFromCivil({2026, 11, 3})) + 0.5;
    EXPECT_NEAR(SolarPositionAt(november).equationOfTimeMin, 16.45, 0.1);
}

TEST(SunCrossing, SaysWhenTheSunStaysAboveOrBelow)
{
    const Coordinates north{80.0, 20.0};
    EXPECT_EQ(SunCrossing(north, {2026, 6, 21}, 60, -0.833, Crossing::Rising).kind, CrossingTime::Kind::AlwaysAbove);
    EXPECT_EQ(SunCrossing(north, {2026, 12, 21}, 60, -0.833, Crossing::Setting).kind, CrossingTime::Kind::AlwaysBelow);
    EXPECT_EQ(SunCrossing(kMoscow, {2026, 6, 21}, 180, -18.0, Crossing::Rising).kind, CrossingTime::Kind::AlwaysAbove);
    const CrossingTime rise = SunCrossing({0, 0}, {2026, 3, 20}, 0, -0.833, Crossing::Rising);
    const CrossingTime set = SunCrossing({0, 0}, {2026, 3, 20}, 0, -0.833, Crossing::Setting);
    ASSERT_EQ(rise.kind, CrossingTime::Kind::Crosses);
    EXPECT_NEAR((set.seconds - rise.seconds) / 60, 12 * 60 + 7, 1.0);  // the equator's equinox day
}

TEST(PrayerTimes, ReproducesTheKyrgyzTimetableWithTheDefaultProfile)
{
    const MinuteTimes solstice = MinuteTimesOf(kBishkek, {2026, 6, 21}, Profile{});
    EXPECT_EQ(solstice.fajr, 3 * 60 + 5);
    EXPECT_EQ(solstice.sunrise, 5 * 60 + 23);
    EXPECT_EQ(solstice.maghrib, 20 * 60 + 50);
}

TEST(PrayerTimes, AppliesTheProfileOffsets)
{
    Profile plain;
    plain.maghribOffsetMin = 0;
    Profile shifted = plain;
    shifted.sunriseOffsetMin = -7;
    shifted.maghribOffsetMin = 7;
    const ExactTimes a = ExactTimesOf(kBishkek, {2027, 2, 8}, plain);
    const ExactTimes b = ExactTimesOf(kBishkek, {2027, 2, 8}, shifted);
    EXPECT_DOUBLE_EQ(b.fajr, a.fajr);
    EXPECT_DOUBLE_EQ(b.sunrise, a.sunrise - 7 * 60);
    EXPECT_DOUBLE_EQ(b.maghrib, a.maghrib + 7 * 60);
}

TEST(PrayerTimes, HighLatitudeRulesTakeAPortionOfTheNight)
{
    Profile profile;
    profile.utcOffsetMin = 180;
    profile.maghribOffsetMin = 0;
    const CivilDate midsummer{2026, 6, 21};
    double fajr[3];
    const HighLatitudeRule rules[] = {HighLatitudeRule::Seventh, HighLatitudeRule::Middle, HighLatitudeRule::Angle};
    const double portions[] = {1.0 / 7, 0.5, 18.0 / 60};
    for (int i = 0; i < 3; ++i) {
        profile.highLatitude = rules[i];
        const ExactTimes times = ExactTimesOf(kMoscow, midsummer, profile);
        ASSERT_TRUE(times.fajrByHighLatitudeRule);
        const double night = 86400 - (times.maghrib - times.sunrise);
        EXPECT_NEAR(times.fajr, times.sunrise - portions[i] * night, 1e-6);
        fajr[i] = times.fajr;
    }
    EXPECT_LT(fajr[1], fajr[2]);
    EXPECT_LT(fajr[2], fajr[0]);
    // Where the sun reaches the angle, the rule is not used.
    EXPECT_FALSE(ExactTimesOf(kMoscow, {2026, 3, 1}, profile).fajrByHighLatitudeRule);
}

TEST(PrayerTimes, RefusesADayWithoutSunriseNamingIt)
{
    Profile profile;
    profile.utcOffsetMin = 60;
    try {
        MinuteTimesOf({78.2, 15.6}, {2026, 12, 21}, profile);
        FAIL() << "no error";
    } catch (const NoTimeError& error) {
        EXPECT_STREQ(error.what(), "the sun does not rise at this latitude on 2026-12-21");
    }
    try {
        MinuteTimesOf({78.2, 15.6}, {2026, 6, 21}, profile);
        FAIL() << "no error";
    } catch (const NoTimeError& error) {
        EXPECT_STREQ(error.what(), "the sun does not set at this latitude on 2026-06-21");
    }
}

TEST(PrayerTimes, RefusesATimeOutsideTheLocalDay)
{
    Profile profile;
    profile.utcOffsetMin = 14 * 60;  // sunset at 0 degrees east falls after midnight
    EXPECT_THROW(MinuteTimesOf({0, 0}, {2026, 3, 20}, profile), NoTimeError);
}

TEST(Rounding, FloorNearestAndUp)
{
    EXPECT_EQ(RoundToMinute(3 * 3600 + 5 * 60 + 59.9, Rounding::Floor), 185);
    EXPECT_EQ(RoundToMinute(3 * 3600 + 5 * 60 + 29.9, Rounding::Nearest), 185);
    EXPECT_EQ(RoundToMinute(3 * 3600 + 5 * 60 + 30.0, Rounding::Nearest), 186);
    EXPECT_EQ(RoundToMinute(3 * 3600 + 5 * 60 + 0.1, Rounding::Up), 186);
    EXPECT_EQ(RoundToMinute(3 * 3600 + 5 * 60, Rounding::Up), 185);
}

}  // namespace
}  // namespace schedule
