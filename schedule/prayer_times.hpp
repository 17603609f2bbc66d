#pragma once
// A profile of conventions (angles, margins, rounding) and the day's three times.

#include <stdexcept>
#include <string>

#include "civil_date.hpp"
#include "sun_events.hpp"

namespace dayglass::schedule {

enum class Rounding { floor, nearest, up };

// What stands for dawn when the sun does not get as low as the dawn angle.
enum class HighLatitudeRule {
  seventh,  // sunrise - 1/7 of the night
  middle,   // sunrise - 1/2 of the night (the middle of the night)
  angle,    // sunrise - angle/60 of the night
};

// The defaults reproduce the timetables of the Spiritual Administration of
// Muslims of Kyrgyzstan.
struct Profile {
  double fajr_angle_deg = 18.0;
  int sunrise_offset_min = 0;
  int maghrib_offset_min = 7;
  Rounding rounding = Rounding::floor;
  int utc_offset_min = 6 * 60;
  HighLatitudeRule high_latitude = HighLatitudeRule::angle;
};

inline constexpr double kSunriseAltitudeDeg = -0.833;  // refraction and the sun's radius

// The day's times before rounding, in seconds after local midnight, the
// profile's offsets included.
struct ExactTimes {
  double fajr = 0;
  double sunrise = 0;
  double maghrib = 0;
  bool fajr_by_high_latitude_rule = false;
};

// The same, rounded to minutes after local midnight (0..1439).
struct MinuteTimes {
  int fajr = 0;
  int sunrise = 0;
  int maghrib = 0;
};

// A day for which no time can be given (no sunrise or sunset, or a time that
// falls outside the local day). The message names the day.
class NoTimeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

ExactTimes exact_times(Coordinates place, CivilDate date, const Profile& profile);
MinuteTimes minute_times(Coordinates place, CivilDate date, const Profile& profile);

// Whole minutes from seconds after midnight.
int round_to_minute(double seconds, Rounding rounding);

}  // namespace dayglass::schedule
