// Prints the unrounded times of dayglass-schedule's model, for the ephemeris check
// (ephemeris_check.py): date,dawn,sunrise,sunset in seconds after local midnight,
// and whether dawn came from the high-latitude rule (1) or not (0).
// Usage: schedule_exact_times LAT LON UTC_OFFSET_MIN FIRST_DAY DAYS FAJR_ANGLE

#include <iomanip>
#include <iostream>
#include <string>

#include "civil_date.h"
#include "prayer_times.h"

int main(int argc, char** argv)
{
    using namespace schedule;
    const auto first = argc == 7 ? ParseIsoDate(argv[4]) : std::nullopt;
    if (!first) {
        std::cerr << "usage: schedule_exact_times LAT LON UTC_OFFSET_MIN FIRST_DAY DAYS FAJR_ANGLE\n";
        return 2;
    }
    const Coordinates place{std::stod(argv[1]), std::stod(argv[2])};
    Profile profile;
    profile.utcOffsetMin = std::stoi(argv[3]);
    profile.sunriseOffsetMin = 0;
    profile.maghribOffsetMin = 0;
    profile.fajrAngleDeg = std::stod(argv[6]);
    const int days = std::stoi(argv[5]);
    std::cout << std::fixed << std::setprecision(3);
    for (int i = 0; i < days; ++i) {
        const CivilDate date = AddDays(*first, i);
        const ExactTimes times = ExactTimesOf(place, date, profile);
        std::cout << FormatIso(date) << ',' << times.fajr << ',' << times.sunrise << ',' << times.maghrib << ','
                  << (times.fajrByHighLatitudeRule ? 1 : 0) << '\n';
    }
    return 0;
}
