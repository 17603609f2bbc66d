// dayglass-schedule as a function of its arguments, the current time and two streams,
// and the in-memory steps it is made of.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "civil_date.h"
#include "prayer_times.h"
#include "region_csv.h"
#include "sun_events.h"
#include "table_text.h"

namespace schedule {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;    // no table can be made, or a file cannot be written
inline constexpr int kExitBadInput = 2;  // nothing written

// nowUnixSeconds gives "today" on the chosen clock when no days are given.
int RunSchedule(std::span<const std::string> arguments, std::int64_t nowUnixSeconds, std::ostream& out,
                std::ostream& err);

struct DayRange {
    CivilDate first;
    int count = 0;
    // A fasting month of a calendar: the table then also holds the day before and the day
    // after it, marked with the Hijri year, which count only when the user moves the
    // month's first or last day to them. 0 for days given as such.
    int hijriYear = 0;
};

// The reference place's times, day by day; throws NoTimeError.
std::vector<MinuteTimes> ComputeSchedule(Coordinates place, DayRange days, const Profile& profile);

inline constexpr int kLargestGoodRegionErrorMin = 3;
// --regions near lists a place only when one offset serves it this well on every day.
inline constexpr int kLargestNearRegionErrorMin = 1;
// A place farther away may match the reference's days as closely (Istanbul's share
// Jalal-Abad's within a minute), but the menu of one's own town names its neighbours: a
// far town is another town's table.
inline constexpr double kNearestRegionsKm = 300;

struct RegionReport {
    std::string label;
    int offsetMinutes = 0;
    int largestErrorMinutes = 0;
};

// The three files' bytes, all computed before anything is written.
struct TableFiles {
    std::string schedule;       // new2010.tbl
    std::string regionList;     // reagion.tbl, empty without regions
    std::string currentRegion;  // diff.tbl for the reference place, empty without regions
    std::vector<RegionReport> regions;
    std::vector<RegionOffset> regionOffsets;  // what reagion.tbl lists, in its order
};

struct TableRequest {
    Region reference;
    std::vector<DayRange> days;  // in the order the schedule lists them
    Profile profile;             // the reference place's clock and conventions
    DatePattern pattern = DatePattern::Parse(kDefaultDatePattern);
    std::optional<std::vector<Region>> regions;
    // Only the regions that one offset serves within kLargestNearRegionErrorMin, after the
    // reference place itself; the regions come nearest first and each on its own clock.
    bool nearRegionsOnly = false;
    TableEncoding encoding = TableEncoding::Cp1251;
};

// Throws NoTimeError, ColumnError, EncodingError.
TableFiles BuildTables(const TableRequest& request);
TableFiles BuildTableFiles(const Region& reference, DayRange days, const Profile& profile, const DatePattern& pattern,
                           const std::optional<std::vector<Region>>& regions);

// What diff.tbl becomes beside a new reagion.tbl.
struct CurrentRegion {
    enum class Source {
        Reference,  // there was no diff.tbl (or none that could be read)
        Kept,       // the old one names a region of the new list: that region, its new offset
        Replaced,   // the old one names none: the reference place
    };
    RegionOffset region;
    Source source = Source::Reference;
    std::string oldName;  // the name in the old diff.tbl, for the message
};

// oldBytes: the old diff.tbl's bytes, in either encoding (TableFileLines).
CurrentRegion CurrentRegionFor(const std::optional<std::string>& oldBytes, const std::vector<RegionOffset>& list,
                               const RegionOffset& reference);

// Great-circle distance in kilometres, for ordering neighbours.
double DistanceKm(Coordinates from, Coordinates to);

}  // namespace schedule
