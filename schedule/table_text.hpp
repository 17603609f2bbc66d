#pragma once
// The texts of the widget's table files (new2010.tbl, reagion.tbl, diff.tbl) and of the CSV output.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "civil_date.hpp"
#include "prayer_times.hpp"

namespace dayglass::schedule {

// A date pattern of fixed width: dd, MM, yyyy, yy and any other printable
// ASCII characters that are not letters, taken literally ("dd.MM.yyyy").
class DatePattern {
 public:
  // Throws std::invalid_argument saying what is wrong with the pattern.
  static DatePattern parse(std::string_view pattern);
  std::string render(CivilDate date) const;

 private:
  enum class Field { literal, day, month, year2, year4 };
  struct Piece {
    Field field;
    char literal;
  };
  std::vector<Piece> pieces_;
};

inline constexpr std::string_view kDefaultDatePattern = "dd.MM.yyyy";
inline constexpr std::size_t kScheduleDateColumns = 10;  // columns 1..10 of new2010.tbl

// A time that the schedule's columns cannot hold.
class ColumnError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "H:MM" with no leading zero on the hour.
std::string format_clock(int minutes_after_midnight);

// One line of new2010.tbl without its line end: the date (columns 1-10), a blank,
// the morning time H:MM (12-15), a blank, the evening time HH:MM (17-21).
// Throws ColumnError for a morning hour of 10 or more or an evening hour under 10.
std::string schedule_line(const DatePattern& pattern, CivilDate date, int morning_minutes, int evening_minutes);

// One line of the CSV output: ISO date, dawn, sunrise, iftar.
inline constexpr std::string_view kCsvHeading = "date,fajr,sunrise,maghrib";
std::string csv_line(CivilDate date, const MinuteTimes& times);

struct RegionOffset {
  std::string name;  // UTF-8
  int offset_minutes = 0;
};

// The lines of reagion.tbl (a heading, then name and offset lines) and of diff.tbl
// (offset, then name); UTF-8, without line ends.
inline constexpr std::string_view kRegionHeading = "Регионы";
std::vector<std::string> region_list_lines(const std::vector<RegionOffset>& regions);
std::vector<std::string> current_region_lines(const RegionOffset& region);

// The bytes of a table file: every line in code page 1251, each followed by CR LF.
// Throws EncodingError for a line that code page 1251 cannot hold.
std::string table_file_bytes(const std::vector<std::string>& utf8_lines);

}  // namespace dayglass::schedule
