// The texts of the widget's table files (new2010.tbl, reagion.tbl, diff.tbl) and of the CSV output.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "civil_date.h"
#include "prayer_times.h"

namespace schedule {

// A date pattern of fixed width: dd, MM, yyyy, yy and any other printable
// ASCII characters that are not letters, taken literally ("dd.MM.yyyy"); one day, one
// month and one year field each, so that the days of a table read apart.
class DatePattern {
public:
    // Throws std::invalid_argument saying what is wrong with the pattern.
    static DatePattern Parse(std::string_view pattern);
    std::string Render(CivilDate date) const;

private:
    enum class Field { Literal, Day, Month, Year2, Year4 };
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
std::string FormatClock(int minutesAfterMidnight);

// What follows column 21 of a line that a fasting month's correction may count: the day
// before the calendar's first day (" before 1448") or after its last (" after 1448"), with the
// month's Hijri year. The widget shows such a day only when the user moves that month's first
// or last day to it; a line without a mark is a day of the month.
struct ScheduleMark {
    enum class Kind { None, DayBefore, DayAfter };
    Kind kind = Kind::None;
    int hijriYear = 0;
};
inline constexpr std::string_view kDayBeforeMark = "before";
inline constexpr std::string_view kDayAfterMark = "after";

// One line of new2010.tbl without its line end: the date (columns 1-10), a blank,
// the morning time H:MM (12-15), a blank, the evening time HH:MM (17-21), and the mark.
// Throws ColumnError for a morning hour of 10 or more or an evening hour under 10.
std::string ScheduleLine(const DatePattern& pattern, CivilDate date, int morningMinutes, int eveningMinutes,
                         ScheduleMark mark = {});

// One line of the CSV output: ISO date, dawn, sunrise, iftar.
inline constexpr std::string_view kCsvHeading = "date,fajr,sunrise,maghrib";
std::string CsvLine(CivilDate date, const MinuteTimes& times);

struct RegionOffset {
    std::string name;  // UTF-8
    int offsetMinutes = 0;
};

// The lines of reagion.tbl (a heading, then name and offset lines) and of diff.tbl
// (offset, then name); UTF-8, without line ends.
inline constexpr std::string_view kRegionHeading = "Регионы";
std::vector<std::string> RegionListLines(const std::vector<RegionOffset>& regions);
std::vector<std::string> CurrentRegionLines(const RegionOffset& region);

// How the table files are written: code page 1251 (the widget's ANSI tables, as ever), or
// UTF-8 after the byte order mark, which holds every name (Kyrgyz ү, ө, ң too).
enum class TableEncoding { Cp1251, Utf8 };
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The bytes of a table file: every line in the encoding, each followed by CR LF; in UTF-8 the
// byte order mark first. Throws EncodingError for a line that the encoding cannot hold (or
// that is not UTF-8).
std::string TableFileBytes(const std::vector<std::string>& utf8Lines, TableEncoding encoding = TableEncoding::Cp1251);

// The lines of a table file's bytes as UTF-8, without their line ends: with the byte order
// mark read as UTF-8 (nullopt when it is not), without it as code page 1251.
std::optional<std::vector<std::string>> TableFileLines(std::string_view bytes);

}  // namespace schedule
