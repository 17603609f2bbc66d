// A profile of conventions (angles, margins, rounding) and the day's three times.
#pragma once

#include <stdexcept>
#include <string>

#include "civil_date.h"
#include "sun_events.h"

namespace schedule {

enum class Rounding { Floor, Nearest, Up };

// What stands for dawn when the sun does not get as low as the dawn angle.
enum class HighLatitudeRule {
    Seventh,  // sunrise - 1/7 of the night
    Middle,   // sunrise - 1/2 of the night (the middle of the night)
    Angle,    // sunrise - angle/60 of the night
};

// The defaults reproduce the timetables of the Spiritual Administration of
// Muslims of Kyrgyzstan.
struct Profile {
    double fajrAngleDeg = 18.0;
    int sunriseOffsetMin = 0;
    int maghribOffsetMin = 7;
    Rounding rounding = Rounding::Floor;
    int utcOffsetMin = 6 * 60;
    HighLatitudeRule highLatitude = HighLatitudeRule::Angle;
};

inline constexpr double kSunriseAltitudeDeg = -0.833;  // refraction and the sun's radius

// The day's times before rounding, in seconds after local midnight, the
// profile's offsets included.
struct ExactTimes {
    double fajr = 0;
    double sunrise = 0;
    double maghrib = 0;
    bool fajrByHighLatitudeRule = false;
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

ExactTimes ExactTimesOf(Coordinates place, CivilDate date, const Profile& profile);
MinuteTimes MinuteTimesOf(Coordinates place, CivilDate date, const Profile& profile);

// Whole minutes from seconds after midnight.
int RoundToMinute(double seconds, Rounding rounding);

}  // namespace schedule
