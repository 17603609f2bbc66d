#include "prayer_times.h"

#include <cmath>

namespace schedule {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int kMinutesPerDay = 1440;

double NightPortion(HighLatitudeRule rule, double fajrAngleDeg)
{
    switch (rule) {
    case HighLatitudeRule::Seventh:
        return 1.0 / 7.0;
    case HighLatitudeRule::Middle:
        return 0.5;
    case HighLatitudeRule::Angle:
        break;
    }
    return fajrAngleDeg / 60.0;
}

double Required(const CrossingTime& time, CivilDate date, const char* whatMissing)
{
    if (time.kind != CrossingTime::Kind::Crosses)
        throw NoTimeError("the sun does not " + std::string(whatMissing) + " at this latitude on " + FormatIso(date));
    return time.seconds;
}

int CheckedMinute(double seconds, Rounding rounding, CivilDate date, const char* name)
{
    const int minute = RoundToMinute(seconds, rounding);
    if (minute < 0 || minute >= kMinutesPerDay)
        throw NoTimeError(std::string(name) + " of " + FormatIso(date) +
                          " falls outside that day on this clock; check --utc-offset");
    return minute;
}

}  // namespace

int RoundToMinute(double seconds, Rounding rounding)
{
    const double minutes = seconds / 60.0;
    switch (rounding) {
    case Rounding::Floor:
        return static_cast<int>(std::floor(minutes));
    case Rounding::Nearest:
        return static_cast<int>(std::floor(minutes + 0.5));
    case Rounding::Up:
        break;
    }
    return static_cast<int>(std::ceil(minutes));
}

ExactTimes ExactTimesOf(Coordinates place, CivilDate date, const Profile& profile)
{
    const int utc = profile.utcOffsetMin;
    const SolarPosition noon = SunAtMeanNoon(place, date, utc);
    const CrossingTime rise = SunCrossing(place, date, utc, kSunriseAltitudeDeg, Crossing::Rising, noon);
    const CrossingTime set = SunCrossing(place, date, utc, kSunriseAltitudeDeg, Crossing::Setting, noon);
    const bool polarDay = rise.kind == CrossingTime::Kind::AlwaysAbove || set.kind == CrossingTime::Kind::AlwaysAbove;
    const double sunrise = Required(rise, date, polarDay ? "set" : "rise");
    const double sunset = Required(set, date, polarDay ? "set" : "rise");

    ExactTimes times;
    const CrossingTime dawn = SunCrossing(place, date, utc, -profile.fajrAngleDeg, Crossing::Rising, noon);
    if (dawn.kind == CrossingTime::Kind::Crosses) {
        times.fajr = dawn.seconds;
    } else {
        const double night = kSecondsPerDay - (sunset - sunrise);
        times.fajr = sunrise - night * NightPortion(profile.highLatitude, profile.fajrAngleDeg);
        times.fajrByHighLatitudeRule = true;
    }
    times.sunrise = sunrise + profile.sunriseOffsetMin * 60.0;
    times.maghrib = sunset + profile.maghribOffsetMin * 60.0;
    return times;
}

MinuteTimes MinuteTimesOf(Coordinates place, CivilDate date, const Profile& profile)
{
    const ExactTimes exact = ExactTimesOf(place, date, profile);
    MinuteTimes minutes;
    minutes.fajr = CheckedMinute(exact.fajr, profile.rounding, date, "dawn");
    minutes.sunrise = CheckedMinute(exact.sunrise, profile.rounding, date, "sunrise");
    minutes.maghrib = CheckedMinute(exact.maghrib, profile.rounding, date, "iftar");
    return minutes;
}

}  // namespace schedule
