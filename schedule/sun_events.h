// When the sun's centre crosses a given altitude on a local calendar day.
#pragma once

#include "civil_date.h"
#include "solar_position.h"

namespace schedule {

struct Coordinates {
    double latitudeDeg = 0;   // north positive
    double longitudeDeg = 0;  // east positive
};

enum class Crossing { Rising, Setting };

struct CrossingTime {
    enum class Kind {
        Crosses,      // seconds holds the moment
        AlwaysAbove,  // the sun stays above the altitude all day
        AlwaysBelow,  // the sun stays below the altitude all day
    };
    Kind kind = Kind::Crosses;
    // Seconds after local midnight of the day; may fall outside 0..86400 when the
    // clock's offset is far from the place's longitude.
    double seconds = 0;
};

// The sun at the place's mean noon of the day: the first estimate for each of the
// day's crossings.
SolarPosition SunAtMeanNoon(Coordinates place, CivilDate date, int utcOffsetMinutes);

// altitudeDeg: the target altitude of the sun's centre, refraction included
// (-0.833 for sunrise and sunset, -18 for dawn at 18 degrees).
// The hour angle is first estimated from the sun at noon, then computed twice more
// from the sun's position at the estimated time of the event itself.
CrossingTime SunCrossing(Coordinates place, CivilDate date, int utcOffsetMinutes, double altitudeDeg, Crossing crossing,
                         const SolarPosition& sunAtNoon);
CrossingTime SunCrossing(Coordinates place, CivilDate date, int utcOffsetMinutes, double altitudeDeg,
                         Crossing crossing);

}  // namespace schedule
