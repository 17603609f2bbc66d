// The fasting month (Ramadan, the ninth Hijri month) of each Hijri year, by the calendar
// that a place keeps.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "civil_date.h"

namespace schedule {

enum class Calendar {
    // The unified Hijri calendar of the 2016 Istanbul congress, which Türkiye's Diyanet and the
    // muftiates of the Turkic states keep, Kyrgyzstan's included: the months that were announced
    // and published, and the rest computed by the congress's rule.
    Unified,
    // The official Umm al-Qura calendar of Saudi Arabia (KACST's month starts), kept also in the
    // Emirates and Qatar.
    UmmAlQura,
};

struct RamadanMonth {
    int hijriYear = 0;
    CivilDate firstDay;  // Gregorian
    int lengthDays = 0;  // 29 or 30
};

// The calendar's names on the command line: "unified", "umm-al-qura".
std::string_view CalendarName(Calendar calendar);
std::optional<Calendar> CalendarNamed(std::string_view name);
// The calendar that a place keeps by its ISO 3166-1 alpha-2 country code.
Calendar CalendarOfCountry(std::string_view country);

// Every month the calendar's table knows, in order (Hijri 1440..1500).
std::span<const RamadanMonth> RamadanTable(Calendar calendar);

std::optional<RamadanMonth> RamadanOfHijriYear(Calendar calendar, int hijriYear);
// Gregorian years hold one such month, or two (as 2030 does), or none beyond the table.
std::vector<RamadanMonth> RamadansBeginningIn(Calendar calendar, int gregorianYear);
// The month that holds today, or else the next one.
std::optional<RamadanMonth> CurrentOrNextRamadan(Calendar calendar, CivilDate today);

}  // namespace schedule
