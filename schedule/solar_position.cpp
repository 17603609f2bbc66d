#include "solar_position.h"

#include <cmath>

#include "angles.h"

namespace schedule {

namespace {

constexpr double kJulianDayOf1970 = 2440587.5;

}  // namespace

double JulianDayAtMidnight(long daysSince1970)
{
    return kJulianDayOf1970 + static_cast<double>(daysSince1970);
}

SolarPosition SolarPositionAt(double julianDay)
{
    const double t = (julianDay - kJ2000) / kDaysPerCentury;  // Julian centuries since J2000

    const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double centre = SinDeg(meanAnomaly) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          SinDeg(2 * meanAnomaly) * (0.019993 - 0.000101 * t) + SinDeg(3 * meanAnomaly) * 0.000289;
    const double trueLongitude = meanLongitude + centre;

    // Perturbations by the Moon, Venus and Jupiter and a long-period term (Meeus,
    // Astronomical Formulae for Calculators, ch. 18; its centuries count from 1900,
    // one more than ours). They halve the error in declination, to about 5".
    const double t1900 = t + 1.0;
    const double perturbations = 0.00134 * CosDeg(153.23 + 22518.7541 * t1900) +
                                 0.00154 * CosDeg(216.57 + 45036.5082 * t1900) +
                                 0.00200 * CosDeg(312.69 + 32964.3577 * t1900) +
                                 0.00179 * SinDeg(350.74 + 445267.1142 * t1900 - 0.00144 * t1900 * t1900) +
                                 0.00178 * SinDeg(231.19 + 20.20 * t1900);

    // Aberration and the main term of nutation in longitude (Meeus 25.8).
    const double node = 125.04 - 1934.136 * t;
    const double apparentLongitude = trueLongitude + perturbations - 0.00569 - 0.00478 * SinDeg(node);

    const double meanObliquity = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = meanObliquity + 0.00256 * CosDeg(node);

    SolarPosition position;
    position.declinationDeg = std::asin(SinDeg(obliquity) * SinDeg(apparentLongitude)) / kDegree;

    // Equation of time from the apparent right ascension (Meeus 28.3), in minutes:
    // E = L0 - 0.0057183 - alpha + nutation in longitude * cos(obliquity).
    const double rightAscension =
        std::atan2(CosDeg(obliquity) * SinDeg(apparentLongitude), CosDeg(apparentLongitude)) / kDegree;
    const double nutationInLongitude = -0.00478 * SinDeg(node);
    double equationDeg = meanLongitude - 0.0057183 - rightAscension + nutationInLongitude * CosDeg(obliquity);
    equationDeg = std::remainder(equationDeg, 360.0);  // into -180..180
    position.equationOfTimeMin = equationDeg * 4.0;
    return position;
}

}  // namespace schedule
