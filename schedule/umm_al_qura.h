// The fasting month by the Umm al-Qura calendar, from a table kept in the code.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "civil_date.h"

namespace schedule {

struct RamadanMonth {
    int hijriYear = 0;
    CivilDate firstDay;  // Gregorian
    int lengthDays = 0;  // 29 or 30
};

// Every month the table knows, in order (Hijri 1440..1500).
std::span<const RamadanMonth> RamadanTable();

std::optional<RamadanMonth> RamadanOfHijriYear(int hijriYear);
// Gregorian years hold one such month, or two (as 2030 does), or none beyond the table.
std::vector<RamadanMonth> RamadansBeginningIn(int gregorianYear);
// The month that holds today, or else the next one.
std::optional<RamadanMonth> CurrentOrNextRamadan(CivilDate today);

}  // namespace schedule
