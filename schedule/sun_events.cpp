#include "sun_events.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dayglass::schedule {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerHourAngleDegree = 240.0;  // the sky turns 15 degrees an hour
constexpr int kRefinements = 2;

// The place's mean noon on the clock, in seconds after local midnight.
double mean_noon(Coordinates place, int utc_offset_minutes) {
  return kSecondsPerDay / 2 - place.longitude_deg * kSecondsPerHourAngleDegree + utc_offset_minutes * 60.0;
}

double julian_day_of(CivilDate date, int utc_offset_minutes, double seconds) {
  return julian_day_at_midnight(days_from_civil(date)) + (seconds - utc_offset_minutes * 60.0) / kSecondsPerDay;
}

struct HourAngle {
  double cosine;  // outside -1..1 when the sun does not reach the altitude
  double seconds_from_noon;
  double noon;
};

HourAngle hour_angle(Coordinates place, int utc_offset_minutes, double altitude_deg, const SolarPosition& sun) {
  const double declination = sun.declination_deg * kDegree;
  const double latitude = place.latitude_deg * kDegree;
  const double cosine = (std::sin(altitude_deg * kDegree) - std::sin(latitude) * std::sin(declination)) /
                        (std::cos(latitude) * std::cos(declination));
  const double degrees = std::acos(std::clamp(cosine, -1.0, 1.0)) / kDegree;
  return {cosine, degrees * kSecondsPerHourAngleDegree,
          mean_noon(place, utc_offset_minutes) - sun.equation_of_time_min * 60.0};
}

}  // namespace

SolarPosition sun_at_mean_noon(Coordinates place, CivilDate date, int utc_offset_minutes) {
  return solar_position(julian_day_of(date, utc_offset_minutes, mean_noon(place, utc_offset_minutes)));
}

CrossingTime sun_crossing(Coordinates place, CivilDate date, int utc_offset_minutes, double altitude_deg,
                          Crossing crossing, const SolarPosition& sun_at_noon) {
  const double direction = crossing == Crossing::rising ? -1.0 : 1.0;
  // The estimate from noon may be clamped: only the sun at the event's own time decides.
  HourAngle angle = hour_angle(place, utc_offset_minutes, altitude_deg, sun_at_noon);
  double seconds = angle.noon + direction * angle.seconds_from_noon;
  for (int i = 0; i < kRefinements; ++i) {
    const SolarPosition sun = solar_position(julian_day_of(date, utc_offset_minutes, seconds));
    angle = hour_angle(place, utc_offset_minutes, altitude_deg, sun);
    if (angle.cosine > 1.0) return {CrossingTime::Kind::always_below, 0};
    if (angle.cosine < -1.0) return {CrossingTime::Kind::always_above, 0};
    seconds = angle.noon + direction * angle.seconds_from_noon;
  }
  return {CrossingTime::Kind::crosses, seconds};
}

CrossingTime sun_crossing(Coordinates place, CivilDate date, int utc_offset_minutes, double altitude_deg,
                          Crossing crossing) {
  return sun_crossing(place, date, utc_offset_minutes, altitude_deg, crossing,
                      sun_at_mean_noon(place, date, utc_offset_minutes));
}

}  // namespace dayglass::schedule
