// The command line of dayglass-schedule.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "civil_date.h"
#include "fasting_months.h"
#include "prayer_times.h"
#include "table_text.h"

namespace schedule {

// Bad input: reported on one line, exit code 2, nothing written.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class OutputFormat { Tbl, Csv };

// --ramadan YEAR or FIRST-LAST: Hijri years, or Gregorian years in which a month begins.
struct YearRange {
    int first = 0;
    int last = 0;
    bool range = false;  // FIRST-LAST: every month, both of a Gregorian year that has two
};

inline constexpr std::string_view kKgRegions = "kg";
inline constexpr std::string_view kNearRegions = "near";

struct Options {
    bool help = false;
    bool listPlaces = false;
    std::optional<std::string> place;  // as given, UTF-8
    std::optional<double> latitudeDeg;
    std::optional<double> longitudeDeg;
    Profile profile;  // its clock is the place's own unless --utc-offset is given
    bool utcOffsetGiven = false;
    std::optional<YearRange> ramadanYears;
    std::optional<Calendar> calendar;  // the place's own unless given
    std::optional<CivilDate> from;
    std::optional<int> days;
    OutputFormat format = OutputFormat::Tbl;
    std::optional<std::string> dateFormat;
    std::optional<std::string> regions;  // "kg", "near" or a CSV file
    std::optional<TableEncoding> encoding;
    std::optional<std::filesystem::path> outDir;
};

inline constexpr int kFirstGregorianYear = 1600;  // a smaller --ramadan year is a Hijri year
inline constexpr int kDefaultDays = 30;
inline constexpr int kMostDays = 3660;
inline constexpr CivilDate kLastTableDay{9999, 12, 31};

// Checks the syntax and the ranges of every option (not yet whether a place or a
// year is known). Throws UsageError.
Options ParseOptions(std::span<const std::string> arguments);

std::string UsageText();

// A decimal number within lowest..highest; throws UsageError naming `what`.
double ParseNumberIn(std::string_view what, std::string_view text, double lowest, double highest);

}  // namespace schedule
