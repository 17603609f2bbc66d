#include "solar_position.hpp"

#include <cmath>
#include <numbers>

namespace dayglass::schedule {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kJulianDayOf1970 = 2440587.5;
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;

double sin_deg(double x) { return std::sin(x * kDegree); }
double cos_deg(double x) { return std::cos(x * kDegree); }

}  // namespace

double julian_day_at_midnight(long days_since_1970) { return kJulianDayOf1970 + static_cast<double>(days_since_1970); }

SolarPosition solar_position(double julian_day) {
  const double t = (julian_day - kJ2000) / kDaysPerCentury;  // Julian centuries since J2000

  const double mean_longitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
  const double mean_anomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  const double centre = sin_deg(mean_anomaly) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                        sin_deg(2 * mean_anomaly) * (0.019993 - 0.000101 * t) +
                        sin_deg(3 * mean_anomaly) * 0.000289;
  const double true_longitude = mean_longitude + centre;

  // Perturbations by the Moon, Venus and Jupiter and a long-period term (Meeus,
  // Astronomical Formulae for Calculators, ch. 18; its centuries count from 1900,
  // one more than ours). They halve the error in declination, to about 5".
  const double t1900 = t + 1.0;
  const double perturbations = 0.00134 * cos_deg(153.23 + 22518.7541 * t1900) +
                               0.00154 * cos_deg(216.57 + 45036.5082 * t1900) +
                               0.00200 * cos_deg(312.69 + 32964.3577 * t1900) +
                               0.00179 * sin_deg(350.74 + 445267.1142 * t1900 - 0.00144 * t1900 * t1900) +
                               0.00178 * sin_deg(231.19 + 20.20 * t1900);

  // Aberration and the main term of nutation in longitude (Meeus 25.8).
  const double node = 125.04 - 1934.136 * t;
  const double apparent_longitude = true_longitude + perturbations - 0.00569 - 0.00478 * sin_deg(node);

  const double mean_obliquity = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
  const double obliquity = mean_obliquity + 0.00256 * cos_deg(node);

  SolarPosition position;
  position.declination_deg = std::asin(sin_deg(obliquity) * sin_deg(apparent_longitude)) / kDegree;

  // Equation of time from the apparent right ascension (Meeus 28.3), in minutes:
  // E = L0 - 0.0057183 - alpha + nutation in longitude * cos(obliquity).
  const double right_ascension =
      std::atan2(cos_deg(obliquity) * sin_deg(apparent_longitude), cos_deg(apparent_longitude)) / kDegree;
  const double nutation_in_longitude = -0.00478 * sin_deg(node);
  double equation_deg = mean_longitude - 0.0057183 - right_ascension + nutation_in_longitude * cos_deg(obliquity);
  equation_deg = std::remainder(equation_deg, 360.0);  // into -180..180
  position.equation_of_time_min = equation_deg * 4.0;
  return position;
}

}  // namespace dayglass::schedule
