// Dates of the proleptic Gregorian calendar as plain values, counted in days.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace schedule {

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Days since 1970-01-01 (negative before it).
long DaysFromCivil(CivilDate date);
CivilDate CivilFromDays(long days);

int DaysInMonth(int year, int month);
bool IsValid(CivilDate date);
CivilDate AddDays(CivilDate date, long days);

// Strict YYYY-MM-DD, a real day of the years 1..9999.
std::optional<CivilDate> ParseIsoDate(std::string_view text);
std::string FormatIso(CivilDate date);

}  // namespace schedule
