#include "table_text.hpp"

#include "cp1251.hpp"

namespace dayglass::schedule {
namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kLargestMorningHour = 9;   // columns 12-15 hold H:MM
constexpr int kSmallestEveningHour = 10;  // columns 17-21 hold HH:MM

std::string two_digits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

DatePattern DatePattern::parse(std::string_view pattern) {
  DatePattern result;
  std::size_t width = 0;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    if (c == 'd' && run == 2) {
      result.pieces_.push_back({Field::day, 0}), width += 2;
    } else if (c == 'M' && run == 2) {
      result.pieces_.push_back({Field::month, 0}), width += 2;
    } else if (c == 'y' && run == 4) {
      result.pieces_.push_back({Field::year4, 0}), width += 4;
    } else if (c == 'y' && run == 2) {
      result.pieces_.push_back({Field::year2, 0}), width += 2;
    } else if (is_letter(c)) {
      throw std::invalid_argument("date format \"" + std::string(pattern) + "\": \"" + std::string(run, c) +
                                  "\" is not one of dd, MM, yy, yyyy");
    } else if (c < ' ' || c > '~') {
      throw std::invalid_argument("date format \"" + std::string(pattern) +
                                  "\": only dd, MM, yy, yyyy and ASCII punctuation or digits are allowed");
    } else {
      for (std::size_t k = 0; k < run; ++k) result.pieces_.push_back({Field::literal, c});
      width += run;
    }
    i += run;
  }
  if (width != kScheduleDateColumns) {
    throw std::invalid_argument("date format \"" + std::string(pattern) + "\" gives " + std::to_string(width) +
                                " characters; the widget compares exactly 10 (as dd.MM.yyyy does)");
  }
  return result;
}

std::string DatePattern::render(CivilDate date) const {
  std::string text;
  for (const Piece& piece : pieces_) {
    switch (piece.field) {
      case Field::literal: text.push_back(piece.literal); break;
      case Field::day: text += two_digits(date.day); break;
      case Field::month: text += two_digits(date.month); break;
      case Field::year2: text += two_digits(date.year % 100); break;
      case Field::year4: text += two_digits(date.year / 100) + two_digits(date.year % 100); break;
    }
  }
  return text;
}

std::string format_clock(int minutes_after_midnight) {
  return std::to_string(minutes_after_midnight / kMinutesPerHour) + ":" +
         two_digits(minutes_after_midnight % kMinutesPerHour);
}

std::string schedule_line(const DatePattern& pattern, CivilDate date, int morning_minutes, int evening_minutes) {
  const std::string morning = format_clock(morning_minutes);
  const std::string evening = format_clock(evening_minutes);
  if (morning_minutes / kMinutesPerHour > kLargestMorningHour) {
    throw ColumnError("the morning time of " + format_iso(date) + " is " + morning +
                      "; the widget reads it from columns 12-15 as H:MM and would misread an hour of 10 or more");
  }
  if (evening_minutes / kMinutesPerHour < kSmallestEveningHour) {
    throw ColumnError("the evening time of " + format_iso(date) + " is " + evening +
                      "; the widget reads it from columns 17-21 as HH:MM and would misread an hour under 10");
  }
  return pattern.render(date) + " " + morning + " " + evening;
}

std::string csv_line(CivilDate date, const MinuteTimes& times) {
  return format_iso(date) + "," + format_clock(times.fajr) + "," + format_clock(times.sunrise) + "," +
         format_clock(times.maghrib);
}

std::vector<std::string> region_list_lines(const std::vector<RegionOffset>& regions) {
  std::vector<std::string> lines{std::string(kRegionHeading)};
  for (const RegionOffset& region : regions) {
    lines.push_back(region.name);
    lines.push_back(std::to_string(region.offset_minutes));
  }
  return lines;
}

std::vector<std::string> current_region_lines(const RegionOffset& region) {
  return {std::to_string(region.offset_minutes), region.name};
}

std::string table_file_bytes(const std::vector<std::string>& utf8_lines) {
  std::string bytes;
  for (const std::string& line : utf8_lines) {
    bytes += utf8_to_cp1251(line);
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace dayglass::schedule
