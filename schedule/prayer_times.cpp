#include "prayer_times.hpp"

#include <cmath>

namespace dayglass::schedule {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int kMinutesPerDay = 1440;

double night_portion(HighLatitudeRule rule, double fajr_angle_deg) {
  switch (rule) {
    case HighLatitudeRule::seventh: return 1.0 / 7.0;
    case HighLatitudeRule::middle: return 0.5;
    case HighLatitudeRule::angle: break;
  }
  return fajr_angle_deg / 60.0;
}

double required(const CrossingTime& time, CivilDate date, const char* what_missing) {
  if (time.kind != CrossingTime::Kind::crosses) {
    throw NoTimeError("the sun does not " + std::string(what_missing) + " at this latitude on " + format_iso(date));
  }
  return time.seconds;
}

int checked_minute(double seconds, Rounding rounding, CivilDate date, const char* name) {
  const int minute = round_to_minute(seconds, rounding);
  if (minute < 0 || minute >= kMinutesPerDay) {
    throw NoTimeError(std::string(name) + " of " + format_iso(date) +
                      " falls outside that day on this clock; check --utc-offset");
  }
  return minute;
}

}  // namespace

int round_to_minute(double seconds, Rounding rounding) {
  const double minutes = seconds / 60.0;
  switch (rounding) {
    case Rounding::floor: return static_cast<int>(std::floor(minutes));
    case Rounding::nearest: return static_cast<int>(std::floor(minutes + 0.5));
    case Rounding::up: break;
  }
  return static_cast<int>(std::ceil(minutes));
}

ExactTimes exact_times(Coordinates place, CivilDate date, const Profile& profile) {
  const int utc = profile.utc_offset_min;
  const SolarPosition noon = sun_at_mean_noon(place, date, utc);
  const CrossingTime rise = sun_crossing(place, date, utc, kSunriseAltitudeDeg, Crossing::rising, noon);
  const CrossingTime set = sun_crossing(place, date, utc, kSunriseAltitudeDeg, Crossing::setting, noon);
  const bool polar_day = rise.kind == CrossingTime::Kind::always_above || set.kind == CrossingTime::Kind::always_above;
  const double sunrise = required(rise, date, polar_day ? "set" : "rise");
  const double sunset = required(set, date, polar_day ? "set" : "rise");

  ExactTimes times;
  const CrossingTime dawn = sun_crossing(place, date, utc, -profile.fajr_angle_deg, Crossing::rising, noon);
  if (dawn.kind == CrossingTime::Kind::crosses) {
    times.fajr = dawn.seconds;
  } else {
    const double night = kSecondsPerDay - (sunset - sunrise);
    times.fajr = sunrise - night * night_portion(profile.high_latitude, profile.fajr_angle_deg);
    times.fajr_by_high_latitude_rule = true;
  }
  times.sunrise = sunrise + profile.sunrise_offset_min * 60.0;
  times.maghrib = sunset + profile.maghrib_offset_min * 60.0;
  return times;
}

MinuteTimes minute_times(Coordinates place, CivilDate date, const Profile& profile) {
  const ExactTimes exact = exact_times(place, date, profile);
  MinuteTimes minutes;
  minutes.fajr = checked_minute(exact.fajr, profile.rounding, date, "dawn");
  minutes.sunrise = checked_minute(exact.sunrise, profile.rounding, date, "sunrise");
  minutes.maghrib = checked_minute(exact.maghrib, profile.rounding, date, "iftar");
  return minutes;
}

}  // namespace dayglass::schedule
