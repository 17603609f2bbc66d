#include "sun_events.h"

#include <algorithm>
#include <cmath>

#include "angles.h"

namespace schedule {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerHourAngleDegree = 240.0;  // the sky turns 15 degrees an hour
constexpr int kRefinements = 2;

// The place's mean noon on the clock, in seconds after local midnight.
double MeanNoon(Coordinates place, int utcOffsetMinutes)
{
    return kSecondsPerDay / 2 - place.longitudeDeg * kSecondsPerHourAngleDegree + utcOffsetMinutes * 60.0;
}

double JulianDayOf(CivilDate date, int utcOffsetMinutes, double seconds)
{
    return JulianDayAtMidnight(DaysFromCivil(date)) + (seconds - utcOffsetMinutes * 60.0) / kSecondsPerDay;
}

struct HourAngle {
    double cosine;  // outside -1..1 when the sun does not reach the altitude
    double secondsFromNoon;
    double noon;
};

HourAngle HourAngleOf(Coordinates place, int utcOffsetMinutes, double altitudeDeg, const SolarPosition& sun)
{
    const double declination = sun.declinationDeg * kDegree;
    const double latitude = place.latitudeDeg * kDegree;
    const double cosine = (std::sin(altitudeDeg * kDegree) - std::sin(latitude) * std::sin(declination)) /
                          (std::cos(latitude) * std::cos(declination));
    const double degrees = std::acos(std::clamp(cosine, -1.0, 1.0)) / kDegree;
    return {cosine, degrees * kSecondsPerHourAngleDegree,
            MeanNoon(place, utcOffsetMinutes) - sun.equationOfTimeMin * 60.0};
}

}  // namespace

SolarPosition SunAtMeanNoon(Coordinates place, CivilDate date, int utcOffsetMinutes)
{
    return SolarPositionAt(JulianDayOf(date, utcOffsetMinutes, MeanNoon(place, utcOffsetMinutes)));
}

CrossingTime SunCrossing(Coordinates place, CivilDate date, int utcOffsetMinutes, double altitudeDeg, Crossing crossing,
                         const SolarPosition& sunAtNoon)
{
    const double direction = crossing == Crossing::Rising ? -1.0 : 1.0;
    // The estimate from noon may be clamped: only the sun at the event's own time decides.
    HourAngle angle = HourAngleOf(place, utcOffsetMinutes, altitudeDeg, sunAtNoon);
    double seconds = angle.noon + direction * angle.secondsFromNoon;
    for (int i = 0; i < kRefinements; ++i) {
        const SolarPosition sun = SolarPositionAt(JulianDayOf(date, utcOffsetMinutes, seconds));
        angle = HourAngleOf(place, utcOffsetMinutes, altitudeDeg, sun);
        if (angle.cosine > 1.0) return {CrossingTime::Kind::AlwaysBelow, 0};
        if (angle.cosine < -1.0) return {CrossingTime::Kind::AlwaysAbove, 0};
        seconds = angle.noon + direction * angle.secondsFromNoon;
    }
    return {CrossingTime::Kind::Crosses, seconds};
}

CrossingTime SunCrossing(Coordinates place, CivilDate date, int utcOffsetMinutes, double altitudeDeg, Crossing crossing)
{
    return SunCrossing(place, date, utcOffsetMinutes, altitudeDeg, crossing,
                       SunAtMeanNoon(place, date, utcOffsetMinutes));
}

}  // namespace schedule
