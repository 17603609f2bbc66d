#pragma once
// When the sun's centre crosses a given altitude on a local calendar day.

#include "civil_date.hpp"
#include "solar_position.hpp"

namespace dayglass::schedule {

struct Coordinates {
  double latitude_deg = 0;   // north positive
  double longitude_deg = 0;  // east positive
};

enum class Crossing { rising, setting };

struct CrossingTime {
  enum class Kind {
    crosses,       // seconds holds the moment
    always_above,  // the sun stays above the altitude all day
    always_below,  // the sun stays below the altitude all day
  };
  Kind kind = Kind::crosses;
  // Seconds after local midnight of the day; may fall outside 0..86400 when the
  // clock's offset is far from the place's longitude.
  double seconds = 0;
};

// The sun at the place's mean noon of the day: the first estimate for each of the
// day's crossings.
SolarPosition sun_at_mean_noon(Coordinates place, CivilDate date, int utc_offset_minutes);

// altitude_deg: the target altitude of the sun's centre, refraction included
// (-0.833 for sunrise and sunset, -18 for dawn at 18 degrees).
// The hour angle is first estimated from the sun at noon, then computed twice more
// from the sun's position at the estimated time of the event itself.
CrossingTime sun_crossing(Coordinates place, CivilDate date, int utc_offset_minutes, double altitude_deg,
                          Crossing crossing, const SolarPosition& sun_at_noon);
CrossingTime sun_crossing(Coordinates place, CivilDate date, int utc_offset_minutes, double altitude_deg,
                          Crossing crossing);

}  // namespace dayglass::schedule
