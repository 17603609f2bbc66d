// Calendar arithmetic on plain date values.
#pragma once

namespace rtl {

struct LocalDateTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// 1 = Sunday ... 7 = Saturday, for the proleptic Gregorian calendar.
int DayOfWeek(int year, int month, int day) noexcept;

inline bool SameDate(const LocalDateTime& a, const LocalDateTime& b) noexcept
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace rtl
