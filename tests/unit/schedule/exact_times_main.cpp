// Prints the unrounded times of dayglass-schedule's model, for the ephemeris check
// (ephemeris_check.py): date,dawn,sunrise,sunset in seconds after local midnight,
// and whether dawn came from the high-latitude rule (1) or not (0).
// Usage: schedule_exact_times LAT LON UTC_OFFSET_MIN FIRST_DAY DAYS FAJR_ANGLE

#include <iomanip>
#include <iostream>
#include <string>

#include "civil_date.hpp"
#include "prayer_times.hpp"

int main(int argc, char** argv) {
  using namespace dayglass::schedule;
  const auto first = argc == 7 ? parse_iso_date(argv[4]) : std::nullopt;
  if (!first) {
    std::cerr << "usage: schedule_exact_times LAT LON UTC_OFFSET_MIN FIRST_DAY DAYS FAJR_ANGLE\n";
    return 2;
  }
  const Coordinates place{std::stod(argv[1]), std::stod(argv[2])};
  Profile profile;
  profile.utc_offset_min = std::stoi(argv[3]);
  profile.sunrise_offset_min = 0;
  profile.maghrib_offset_min = 0;
  profile.fajr_angle_deg = std::stod(argv[6]);
  const int days = std::stoi(argv[5]);
  std::cout << std::fixed << std::setprecision(3);
  for (int i = 0; i < days; ++i) {
    const CivilDate date = add_days(*first, i);
    const ExactTimes times = exact_times(place, date, profile);
    std::cout << format_iso(date) << ',' << times.fajr << ',' << times.sunrise << ',' << times.maghrib << ','
              << (times.fajr_by_high_latitude_rule ? 1 : 0) << '\n';
  }
  return 0;
}
