#pragma once
// dayglass-schedule as a function of its arguments, the current time and two streams,
// and the in-memory steps it is made of.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "civil_date.hpp"
#include "prayer_times.hpp"
#include "sun_events.hpp"
#include "table_text.hpp"

namespace dayglass::schedule {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;    // no table can be made, or a file cannot be written
inline constexpr int kExitBadInput = 2;  // nothing written

// now_unix_seconds gives "today" on the chosen clock when no days are given.
int run_schedule(std::span<const std::string> arguments, std::int64_t now_unix_seconds, std::ostream& out,
                 std::ostream& err);

// A place with the name the table files give it.
struct Region {
  std::string name;   // UTF-8, representable in code page 1251
  std::string label;  // as messages name it
  Coordinates coordinates;
};

struct DayRange {
  CivilDate first;
  int count = 0;
};

// The regions of a CSV file's text: lines name,latitude,longitude; a heading line
// "name,latitude,longitude", blank lines and lines starting with # are skipped.
// Throws UsageError naming the file and line.
std::vector<Region> parse_region_csv(std::string_view text, std::string_view file_name);

// The reference place's times, day by day; throws NoTimeError.
std::vector<MinuteTimes> compute_schedule(Coordinates place, DayRange days, const Profile& profile);

inline constexpr int kLargestGoodRegionErrorMin = 3;

struct RegionReport {
  std::string label;
  int offset_minutes = 0;
  int largest_error_minutes = 0;
};

// The three files' bytes, all computed before anything is written.
struct TableFiles {
  std::string schedule;        // new2010.tbl
  std::string region_list;     // reagion.tbl, empty without regions
  std::string current_region;  // diff.tbl for the reference place, empty without regions
  std::vector<RegionReport> regions;
};

// Throws NoTimeError, ColumnError, EncodingError.
TableFiles build_table_files(const Region& reference, DayRange days, const Profile& profile,
                             const DatePattern& pattern, const std::optional<std::vector<Region>>& regions);

}  // namespace dayglass::schedule
