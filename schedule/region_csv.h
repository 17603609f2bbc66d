// The regions CSV file of --regions: reading it within limits that no real region list reaches.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sun_events.h"
#include "table_text.h"

namespace schedule {

// A place with the name the table files give it.
struct Region {
    std::string name;   // UTF-8, representable in the tables' encoding
    std::string label;  // as messages name it
    Coordinates coordinates;
    std::optional<int> utcOffsetMinutes;  // the place's own clock; without it, the reference's
};

// The widget lists every region in one menu: 100 is more than the first-level divisions
// of any country, and a menu that long already scrolls.
inline constexpr std::size_t kMostRegions = 100;
// A name the widget's label can show and two coordinates take well under this; the line end
// (LF or CR LF) does not count.
inline constexpr std::size_t kLongestRegionLine = 256;
// 100 of the longest lines, with room for comments.
inline constexpr std::size_t kLargestRegionFile = std::size_t{64} * 1024;

// The regions of a CSV file's text: lines name,latitude,longitude, each field optionally
// in double quotes (a doubled quote inside quotes is one quote; a name with a comma must be
// quoted). A heading line "name,latitude,longitude", blank lines and lines starting with #
// are skipped. A name must be UTF-8 that the tables' encoding holds. Throws UsageError naming
// the file and the line, or the limit passed.
std::vector<Region> ParseRegionCsv(std::string_view text, std::string_view fileName,
                                   TableEncoding encoding = TableEncoding::Cp1251);

// The bytes of the file at `path`, at most kLargestRegionFile of them. Throws UsageError
// naming --regions: for a file that cannot be read (a folder among them), or a larger one.
std::string ReadRegionFile(const std::string& path);

}  // namespace schedule
