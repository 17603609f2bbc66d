/*
 * Checks the search for today's line in a schedule whose date format may differ from the user's.
 * Split lines are offered one at a time to a TodaysLine, which holds the rendered date and the day
 * itself. A line whose date equals the rendering ends the search, while one that matches only in
 * digits is kept as a fallback and the reading goes on. The result is therefore read after the
 * last offer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "schedule_line.h"
#include "todays_line.h"

namespace {

// 5 January keeps day and month distinct, so a line dated 01.05.2027 exposes a swapped order.
const rtl::LocalDateTime kToday{2027, 1, 5, 12, 0, 0, 0};

struct Scan {
    std::optional<std::wstring> morning;  // of today's line, when there is one
    size_t offered = 0;                   // lines read before the search ended
};

// Offers the lines in order until one is accepted as final. The count includes the accepted line,
// so it shows whether the search stopped early or read to the end.
Scan Search(const std::wstring& rendered, const std::vector<std::wstring>& lines)
{
    widget::TodaysLine today(rendered, kToday);
    Scan scan;
    for (const auto& line : lines) {
        ++scan.offered;
        if (today.Offer(widget::SplitScheduleLine(line))) break;
    }
    // Asked even when no offer returned true, because a match in digits is reported only here.
    if (today.Found()) scan.morning = today.Found()->morning;
    return scan;
}

TEST(TodaysLine, TheRenderedDateFirstThenTodayInDigits)
{
    struct Case {
        const char* name;
        std::wstring rendered;
        std::vector<std::wstring> lines;
        std::optional<std::wstring> morning;
        size_t offered;
    };
    // A morning of L"" means a line was found with no time in it, while nullopt means no line was
    // found. In the case where an exact line wins, the first line is held as a fallback, the
    // second replaces it and ends the search at 2, and the third is never offered. Without an
    // exact line, the whole list is read and the earliest match in digits stays.
    const Case cases[] = {
        {"the user's own format",
         L"05.01.2027",
         {L"Schedule", L"04.01.2027 6:01 17:01", L"05.01.2027 6:02 17:02", L"06.01.2027 6:03 17:03"},
         L"6:02",
         3},
        {"M/d/yyyy over a dd.MM.yyyy table",
         L"1/5/2027",
         {L"04.01.2027 6:01 17:01", L"05.01.2027 6:02 17:02", L"06.01.2027 6:03 17:03"},
         L"6:02",
         3},
        {"yyyy-MM-dd", L"1/5/2027", {L"2027-01-04 6:01 17:01", L"2027-01-05 6:04 17:04"}, L"6:04", 2},
        {"slashes", L"1/5/2027", {L"05/01/2027 6:05 17:05"}, L"6:05", 1},
        {"dashes", L"1/5/2027", {L"05-01-2027 6:06 17:06"}, L"6:06", 1},
        {"an exact line wins over an earlier one in digits",
         L"2027/01/05",
         {L"05.01.2027 6:07 17:07", L"2027/01/05 6:08 17:08", L"2027/01/05 6:09 17:09"},
         L"6:08",
         2},
        {"the first line in digits wins",
         L"1/5/2027",
         {L"Schedule", L"2027-01-05 6:10 17:10", L"05.01.2027 6:11 17:11"},
         L"6:10",
         3},
        {"a line of the rendered date alone", L"2027/01/05", {L"2027/01/05"}, L"", 1},
        {"mixed or missing separators, other orders, short parts",
         L"1/5/2027",
         {L"05.01/2027 6:12 17:12", L"05-01.2027 6:12 17:12", L"05 01 2027 6:12 17:12", L"2027.01.05 6:12 17:12",
          L"2027/01/05 6:12 17:12", L"2027-1-5 6:12 17:12", L"5.1.2027 6:12 17:12", L"05.01.27 6:12 17:12",
          L" 05.01.2027 6:12 17:12"},
         std::nullopt,
         9},
        {"other days",
         L"1/5/2027",
         {L"01.05.2027 6:13 17:13", L"06.01.2027 6:13 17:13", L"05.01.2026 6:13 17:13", L"2027-05-01 6:13 17:13"},
         std::nullopt,
         4},
        {"an empty rendering equals no blank line", L"", {L"", L"Schedule", L""}, std::nullopt, 3},
        {"an empty rendering still finds the line in digits", L"", {L"", L"05.01.2027 6:14 17:14"}, L"6:14", 2},
        {"an empty schedule", L"05.01.2027", {}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Scan scan = Search(c.rendered, c.lines);
        EXPECT_EQ(scan.morning, c.morning);
        EXPECT_EQ(scan.offered, c.offered);
    }
}

TEST(TodaysLine, FoundLineKeepsItsFields)
{
    widget::TodaysLine today(L"1/5/2027", kToday);
    // False means that the search should go on, not that the line was refused: the match in digits
    // is already held, as the next check shows.
    EXPECT_FALSE(today.Offer(widget::SplitScheduleLine(L"05.01.2027 6:02 17:02 trailing")));
    ASSERT_TRUE(today.Found().has_value());
    EXPECT_EQ(today.Found()->date, L"05.01.2027");
    EXPECT_EQ(today.Found()->evening, L"17:02");
}

}  // namespace
