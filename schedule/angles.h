// Degrees and the astronomical time scale that the Sun's and the Moon's formulas share.
#pragma once

#include <cmath>
#include <numbers>

namespace schedule {

inline constexpr double kDegree = std::numbers::pi / 180.0;  // one degree in radians
inline constexpr double kJ2000 = 2451545.0;                  // the Julian day of the epoch J2000.0
inline constexpr double kDaysPerCentury = 36525.0;           // a Julian century

inline double SinDeg(double degrees)
{
    return std::sin(degrees * kDegree);
}

inline double CosDeg(double degrees)
{
    return std::cos(degrees * kDegree);
}

}  // namespace schedule
