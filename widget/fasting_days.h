// The days of a fasting month as the schedule marks them, and the user's correction of the
// month's first and last day, which the Muftiate may announce a day apart from the calendar.
//
// A computed schedule holds, for each month, the day before its first day and the day after
// its last, marked after the evening time (column 21) with the month's Hijri year:
//   07.02.2027 6:40 18:40 before 1448
//   08.02.2027 6:39 18:41            <- the calendar's first day
//   ...
//   08.03.2027 6:02 19:14            <- the calendar's last day
//   09.03.2027 6:00 19:15 after 1448
// Such a day counts only when the user moves the month's first or last day to it; a line
// without a mark, in a month or outside any, is a day of the schedule as ever.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schedule_line.h"

namespace widget {

struct DayMark {
    enum class Kind { None, DayBefore, DayAfter };
    Kind kind = Kind::None;
    int hijriYear = 0;

    friend bool operator==(const DayMark&, const DayMark&) = default;
};

// The mark after column 21: " before YEAR" or " after YEAR" (blanks around either), a year of
// one to four digits; any other text there is no mark.
DayMark MarkOf(std::wstring_view line);

// One month's correction: its first and its last day moved by whole days, each within
// -kLargestDayShift..kLargestDayShift.
struct DayCorrection {
    int first = 0;
    int last = 0;

    friend bool operator==(const DayCorrection&, const DayCorrection&) = default;
};
inline constexpr int kLargestDayShift = 1;

// days.tbl: one line a corrected month, "YEAR FIRST LAST" ("1448 1 0": 1448's first day a day
// later). Lines that are not of that form, or out of range, are passed over; the last line of
// a year wins. A month without a line is as the calendar has it.
using DayCorrections = std::map<int, DayCorrection>;
DayCorrections DayCorrectionsOf(const std::vector<std::string>& lines);
// The lines of the months that differ from the calendar, by year.
std::vector<std::string> DayCorrectionLines(const DayCorrections& corrections);

// A month of the schedule, its lines in order: the day before, the calendar's days, the day
// after.
struct ScheduleMonth {
    int hijriYear = 0;
    std::vector<ScheduleFields> days;
    std::size_t index = 0;  // the line that MonthAround was asked about

    // The line of the first and of the last day as corrected.
    std::size_t FirstIndex(DayCorrection correction) const noexcept;
    std::size_t LastIndex(DayCorrection correction) const noexcept;
};

// One line of the schedule with its mark.
struct ScheduleEntry {
    ScheduleFields fields;
    DayMark mark;
};

// The month that the line at `index` belongs to: a line "before YEAR", then lines without a
// mark (one at least), then a line "after YEAR" of the same year; its `index` is that line's.
std::optional<ScheduleMonth> MonthAround(const std::vector<ScheduleEntry>& entries, std::size_t index);

enum class DayStanding {
    Shown,      // a day of the schedule
    Waiting,    // the day before the corrected first day, or a calendar day that a correction left out:
                // the widget waits in the notification area, where the correction can be undone
    NotListed,  // the widget ends
};

// How the month's line at `index` stands under the correction.
DayStanding StandingOf(const ScheduleMonth& month, std::size_t index, DayCorrection correction);

}  // namespace widget
