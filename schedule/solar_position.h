// The sun's apparent position by the standard low-precision formulas
// (NOAA's solar calculator; Meeus, Astronomical Algorithms, ch. 25 and 28).
#pragma once

namespace schedule {

struct SolarPosition {
    double declinationDeg = 0;
    // Apparent minus mean solar time, in minutes: the sun crosses the meridian
    // at 12:00 - equationOfTimeMin local mean time.
    double equationOfTimeMin = 0;
};

// julianDay: the Julian day of the moment (UT; the difference to TT is far below
// this model's accuracy).
SolarPosition SolarPositionAt(double julianDay);

// Julian day of 0 h UT on the day that is `days` after 1970-01-01.
double JulianDayAtMidnight(long daysSince1970);

}  // namespace schedule
