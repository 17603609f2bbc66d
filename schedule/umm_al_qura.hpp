#pragma once
// The fasting month by the Umm al-Qura calendar, from a table kept in the code.

#include <optional>
#include <span>
#include <vector>

#include "civil_date.hpp"

namespace dayglass::schedule {

struct RamadanMonth {
  int hijri_year = 0;
  CivilDate first_day;  // Gregorian
  int length_days = 0;  // 29 or 30
};

// Every month the table knows, in order (Hijri 1440..1500).
std::span<const RamadanMonth> ramadan_table();

std::optional<RamadanMonth> ramadan_of_hijri_year(int hijri_year);
// Gregorian years hold one such month, or two (as 2030 does), or none beyond the table.
std::vector<RamadanMonth> ramadans_beginning_in(int gregorian_year);
// The month that holds today, or else the next one.
std::optional<RamadanMonth> current_or_next_ramadan(CivilDate today);

}  // namespace dayglass::schedule
