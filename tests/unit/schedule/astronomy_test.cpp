// Dates, the sun's position and the day's times of the model.

#include <gtest/gtest.h>

#include <cmath>

#include "civil_date.hpp"
#include "prayer_times.hpp"
#include "solar_position.hpp"
#include "sun_events.hpp"

namespace dayglass::schedule {
namespace {

constexpr Coordinates kBishkek{42.8746, 74.5698};
constexpr Coordinates kMoscow{55.7558, 37.6173};

TEST(CivilDate, CountsDaysBothWaysAcrossLeapYearsAndCenturies) {
  EXPECT_EQ(days_from_civil({1970, 1, 1}), 0);
  EXPECT_EQ(days_from_civil({2000, 3, 1}) - days_from_civil({2000, 2, 28}), 2);
  EXPECT_EQ(days_from_civil({1900, 3, 1}) - days_from_civil({1900, 2, 28}), 1);
  for (long day = days_from_civil({1899, 12, 25}); day < days_from_civil({2101, 1, 7}); day += 13) {
    ASSERT_EQ(days_from_civil(civil_from_days(day)), day);
  }
  EXPECT_EQ(add_days({2027, 2, 28}, 1), (CivilDate{2027, 3, 1}));
  EXPECT_EQ(add_days({2028, 2, 28}, 1), (CivilDate{2028, 2, 29}));
}

TEST(CivilDate, ParsesOnlyRealIsoDates) {
  EXPECT_EQ(parse_iso_date("2027-02-08"), (CivilDate{2027, 2, 8}));
  EXPECT_EQ(parse_iso_date("2028-02-29"), (CivilDate{2028, 2, 29}));
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-2-8", "27-02-08", "2027/02/08",
                          "2027-02-08x", "", "0000-01-01"}) {
    EXPECT_FALSE(parse_iso_date(bad)) << bad;
  }
  EXPECT_EQ(format_iso({2027, 2, 8}), "2027-02-08");
}

TEST(SolarPosition, MatchesKnownDeclinationAndEquationOfTime) {
  // June solstice 2026 at 08:24 UT; the equation of time's yearly extremes.
  const double solstice = julian_day_at_midnight(days_from_civil({2026, 6, 21})) + 8.4 / 24;
  EXPECT_NEAR(solar_position(solstice).declination_deg, 23.4379, 0.0005);
  const double february = julian_day_at_midnight(days_from_civil({2026, 2, 11})) + 0.5;
  EXPECT_NEAR(solar_position(february).equation_of_time_min, -14.2, 0.1);
  const double november = julian_day_at_midnight(days_from_civil({2026, 11, 3})) + 0.5;
  EXPECT_NEAR(solar_position(november).equation_of_time_min, 16.45, 0.1);
}

TEST(SunCrossing, SaysWhenTheSunStaysAboveOrBelow) {
  const Coordinates north{80.0, 20.0};
  EXPECT_EQ(sun_crossing(north, {2026, 6, 21}, 60, -0.833, Crossing::rising).kind, CrossingTime::Kind::always_above);
  EXPECT_EQ(sun_crossing(north, {2026, 12, 21}, 60, -0.833, Crossing::setting).kind, CrossingTime::Kind::always_below);
  EXPECT_EQ(sun_crossing(kMoscow, {2026, 6, 21}, 180, -18.0, Crossing::rising).kind, CrossingTime::Kind::always_above);
  const CrossingTime rise = sun_crossing({0, 0}, {2026, 3, 20}, 0, -0.833, Crossing::rising);
  const CrossingTime set = sun_crossing({0, 0}, {2026, 3, 20}, 0, -0.833, Crossing::setting);
  ASSERT_EQ(rise.kind, CrossingTime::Kind::crosses);
  EXPECT_NEAR((set.seconds - rise.seconds) / 60, 12 * 60 + 7, 1.0);  // the equator's equinox day
}

TEST(PrayerTimes, ReproducesTheKyrgyzTimetableWithTheDefaultProfile) {
  const MinuteTimes solstice = minute_times(kBishkek, {2026, 6, 21}, Profile{});
  EXPECT_EQ(solstice.fajr, 3 * 60 + 5);
  EXPECT_EQ(solstice.sunrise, 5 * 60 + 23);
  EXPECT_EQ(solstice.maghrib, 20 * 60 + 50);
}

TEST(PrayerTimes, AppliesTheProfileOffsets) {
  Profile plain;
  plain.maghrib_offset_min = 0;
  Profile shifted = plain;
  shifted.sunrise_offset_min = -7;
  shifted.maghrib_offset_min = 7;
  const ExactTimes a = exact_times(kBishkek, {2027, 2, 8}, plain);
  const ExactTimes b = exact_times(kBishkek, {2027, 2, 8}, shifted);
  EXPECT_DOUBLE_EQ(b.fajr, a.fajr);
  EXPECT_DOUBLE_EQ(b.sunrise, a.sunrise - 7 * 60);
  EXPECT_DOUBLE_EQ(b.maghrib, a.maghrib + 7 * 60);
}

TEST(PrayerTimes, HighLatitudeRulesTakeAPortionOfTheNight) {
  Profile profile;
  profile.utc_offset_min = 180;
  profile.maghrib_offset_min = 0;
  const CivilDate midsummer{2026, 6, 21};
  double fajr[3];
  const HighLatitudeRule rules[] = {HighLatitudeRule::seventh, HighLatitudeRule::middle, HighLatitudeRule::angle};
  const double portions[] = {1.0 / 7, 0.5, 18.0 / 60};
  for (int i = 0; i < 3; ++i) {
    profile.high_latitude = rules[i];
    const ExactTimes times = exact_times(kMoscow, midsummer, profile);
    ASSERT_TRUE(times.fajr_by_high_latitude_rule);
    const double night = 86400 - (times.maghrib - times.sunrise);
    EXPECT_NEAR(times.fajr, times.sunrise - portions[i] * night, 1e-6);
    fajr[i] = times.fajr;
  }
  EXPECT_LT(fajr[1], fajr[2]);
  EXPECT_LT(fajr[2], fajr[0]);
  // Where the sun reaches the angle, the rule is not used.
  EXPECT_FALSE(exact_times(kMoscow, {2026, 3, 1}, profile).fajr_by_high_latitude_rule);
}

TEST(PrayerTimes, RefusesADayWithoutSunriseNamingIt) {
  Profile profile;
  profile.utc_offset_min = 60;
  try {
    minute_times({78.2, 15.6}, {2026, 12, 21}, profile);
    FAIL() << "no error";
  } catch (const NoTimeError& error) {
    EXPECT_STREQ(error.what(), "the sun does not rise at this latitude on 2026-12-21");
  }
  try {
    minute_times({78.2, 15.6}, {2026, 6, 21}, profile);
    FAIL() << "no error";
  } catch (const NoTimeError& error) {
    EXPECT_STREQ(error.what(), "the sun does not set at this latitude on 2026-06-21");
  }
}

TEST(PrayerTimes, RefusesATimeOutsideTheLocalDay) {
  Profile profile;
  profile.utc_offset_min = 14 * 60;  // sunset at 0 degrees east falls after midnight
  EXPECT_THROW(minute_times({0, 0}, {2026, 3, 20}, profile), NoTimeError);
}

TEST(Rounding, FloorNearestAndUp) {
  EXPECT_EQ(round_to_minute(3 * 3600 + 5 * 60 + 59.9, Rounding::floor), 185);
  EXPECT_EQ(round_to_minute(3 * 3600 + 5 * 60 + 29.9, Rounding::nearest), 185);
  EXPECT_EQ(round_to_minute(3 * 3600 + 5 * 60 + 30.0, Rounding::nearest), 186);
  EXPECT_EQ(round_to_minute(3 * 3600 + 5 * 60 + 0.1, Rounding::up), 186);
  EXPECT_EQ(round_to_minute(3 * 3600 + 5 * 60, Rounding::up), 185);
}

}  // namespace
}  // namespace dayglass::schedule
