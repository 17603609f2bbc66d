#pragma once
// The sun's apparent position by the standard low-precision formulas
// (NOAA's solar calculator; Meeus, Astronomical Algorithms, ch. 25 and 28).

namespace dayglass::schedule {

struct SolarPosition {
  double declination_deg = 0;
  // Apparent minus mean solar time, in minutes: the sun crosses the meridian
  // at 12:00 - equation_of_time local mean time.
  double equation_of_time_min = 0;
};

// julian_day: the Julian day of the moment (UT; the difference to TT is far below
// this model's accuracy).
SolarPosition solar_position(double julian_day);

// Julian day of 0 h UT on the day that is `days` after 1970-01-01.
double julian_day_at_midnight(long days_since_1970);

}  // namespace dayglass::schedule
