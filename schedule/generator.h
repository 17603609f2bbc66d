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
};

// The reference place's times, day by day; throws NoTimeError.
std::vector<MinuteTimes> ComputeSchedule(Coordinates place, DayRange days, const Profile& profile);

inline constexpr int kLargestGoodRegionErrorMin = 3;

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
};

// Throws NoTimeError, ColumnError, EncodingError.
TableFiles BuildTableFiles(const Region& reference, DayRange days, const Profile& profile, const DatePattern& pattern,
                           const std::optional<std::vector<Region>>& regions);

}  // namespace schedule
