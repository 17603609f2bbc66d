// Which line of new2010.tbl is today's, decided in one pass over the schedule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rtl/dates.h"
#include "schedule_line.h"

namespace widget {

// The first line whose date field equals the date as the user's short date format
// renders it is today's, and the lines after it need not be read. When no line does,
// the first line whose date field writes today as dd.MM.yyyy (with one of ".", "/" or
// "-" for both separators) or as yyyy-MM-dd is today's, so that a table in those forms
// reads under any regional format. An empty rendering (the system could not render
// the date) equals no line.
class TodaysLine {
public:
    TodaysLine(std::wstring rendered, const rtl::LocalDateTime& today);

    // Takes the next line's fields; true when they are the exact match, which ends
    // the search.
    bool Offer(const ScheduleFields& fields);

    // Once the lines are offered: today's line, when the schedule lists today.
    const std::optional<ScheduleFields>& Found() const noexcept { return found_; }
    // How many lines were offered before today's line (its index, counted from 0).
    size_t FoundAt() const noexcept { return foundAt_; }

private:
    bool WritesTodayInDigits(std::wstring_view date) const noexcept;

    std::wstring rendered_;
    // Today as dd.MM.yyyy and as yyyy-MM-dd; both empty when the year has no four digits.
    std::wstring dayFirst_, yearFirst_;
    std::optional<ScheduleFields> found_;
    size_t offered_ = 0;
    size_t foundAt_ = 0;
};

}  // namespace widget
