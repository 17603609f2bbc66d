#pragma once
// Dates of the proleptic Gregorian calendar as plain values, counted in days.

#include <optional>
#include <string>
#include <string_view>

namespace dayglass::schedule {

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Days since 1970-01-01 (negative before it).
long days_from_civil(CivilDate date);
CivilDate civil_from_days(long days);

int days_in_month(int year, int month);
bool is_valid(CivilDate date);
CivilDate add_days(CivilDate date, long days);

// Strict YYYY-MM-DD, a real day of the years 1..9999.
std::optional<CivilDate> parse_iso_date(std::string_view text);
std::string format_iso(CivilDate date);

}  // namespace dayglass::schedule
