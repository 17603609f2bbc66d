#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fasting_days.h"

namespace {

using widget::DayCorrection;
using widget::DayMark;
using widget::DayStanding;

TEST(FastingDays, TheMarkFollowsTheEveningTime)
{
    struct Case {
        std::wstring line;
        DayMark mark;
    };
    const Case cases[] = {
        {L"07.02.2027 6:40 18:40 before 1448", {DayMark::Kind::DayBefore, 1448}},
        {L"09.03.2027 6:00 19:15 after 1448", {DayMark::Kind::DayAfter, 1448}},
        {L"09.03.2027 6:00 19:15   after   1448  ", {DayMark::Kind::DayAfter, 1448}},
        {L"08.02.2027 6:39 18:41", {}},
        {L"08.02.2027 6:39 18:41 ", {}},
        {L"08.02.2027 6:39 18:41 before", {}},
        {L"08.02.2027 6:39 18:41 before 14x8", {}},
        {L"08.02.2027 6:39 18:41 before 14480", {}},
        {L"08.02.2027 6:39 18:41 Before 1448", {}},
        {L"08.02.2027 6:39 18:41 soon 1448", {}},
        // Columns 1-21 are the date and the times: a word there is no mark.
        {L"before 1448", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(widget::MarkOf(c.line), c.mark) << std::string(c.line.begin(), c.line.end());
}

TEST(FastingDays, CorrectionsReadBackAsWrittenAndPassOverWhatIsNotOne)
{
    const widget::DayCorrections read =
        widget::DayCorrectionsOf({"1448 1 0", "1449 -1 +1", "", "1450 2 0", "1451 0", "x 1 0", "1452 0 0 0", "-3 1 1",
                                  "1448 0 -1", " 1453\t0  1 "});
    const widget::DayCorrections expected{{1448, {0, -1}}, {1449, {-1, 1}}, {1453, {0, 1}}};
    EXPECT_EQ(read, expected);
    // A month back on the calendar takes no line.
    widget::DayCorrections written = read;
    written[1454] = {};
    EXPECT_EQ(widget::DayCorrectionLines(written), (std::vector<std::string>{"1448 0 -1", "1449 -1 1", "1453 0 1"}));
    EXPECT_EQ(widget::DayCorrectionsOf(widget::DayCorrectionLines(written)), expected);
}

std::vector<widget::ScheduleEntry> Entries(const std::vector<std::wstring>& lines)
{
    std::vector<widget::ScheduleEntry> entries;
    entries.reserve(lines.size());
    for (const std::wstring& line : lines) entries.push_back({widget::SplitScheduleLine(line), widget::MarkOf(line)});
    return entries;
}

// Two three-day months, a plain line between them and one after.
const std::vector<std::wstring> kTable{L"01.02.2027 6:00 18:00 before 1448",
                                       L"02.02.2027 6:01 18:01",
                                       L"03.02.2027 6:02 18:02",
                                       L"04.02.2027 6:03 18:03",
                                       L"05.02.2027 6:04 18:04 after 1448",
                                       L"06.02.2027 6:05 18:05",
                                       L"01.03.2027 6:10 18:10 before 1449",
                                       L"02.03.2027 6:11 18:11",
                                       L"03.03.2027 6:12 18:12",
                                       L"04.03.2027 6:13 18:13 after 1449",
                                       L"05.03.2027 6:14 18:14 after 1449"};

TEST(FastingDays, AMonthRunsFromItsDayBeforeToItsDayAfter)
{
    const auto entries = Entries(kTable);
    for (std::size_t i = 0; i <= 4; ++i) {
        const auto month = widget::MonthAround(entries, i);
        ASSERT_TRUE(month) << i;
        EXPECT_EQ(month->hijriYear, 1448);
        EXPECT_EQ(month->index, i);
        ASSERT_EQ(month->days.size(), 5u);
        EXPECT_EQ(month->days.front().date, L"01.02.2027");
        EXPECT_EQ(month->days.back().date, L"05.02.2027");
    }
    EXPECT_FALSE(widget::MonthAround(entries, 5)) << "a plain line between months";
    EXPECT_EQ(widget::MonthAround(entries, 8)->hijriYear, 1449);
    EXPECT_EQ(widget::MonthAround(entries, 9)->index, 3u);
    EXPECT_FALSE(widget::MonthAround(entries, 10)) << "a second day after";
    EXPECT_FALSE(widget::MonthAround(entries, 11));

    // Unfinished, of another year, or without a day between: no month.
    EXPECT_FALSE(widget::MonthAround(Entries({L"01.02.2027 6:00 18:00 before 1448", L"02.02.2027 6:01 18:01"}), 1));
    EXPECT_FALSE(widget::MonthAround(
        Entries({L"01.02.2027 6:00 18:00 before 1448", L"02.02.2027 6:01 18:01", L"03.02.2027 6:02 18:02 after 1449"}),
        1));
    EXPECT_FALSE(
        widget::MonthAround(Entries({L"01.02.2027 6:00 18:00 before 1448", L"02.02.2027 6:01 18:01 after 1448"}), 0));
    EXPECT_FALSE(widget::MonthAround(Entries({L"02.02.2027 6:01 18:01", L"03.02.2027 6:02 18:02 after 1448"}), 0));
}

TEST(FastingDays, TheCorrectionDecidesWhichDaysShowAndWhereTheWidgetWaits)
{
    const auto month = *widget::MonthAround(Entries(kTable), 0);  // 0 before, 1-3 the calendar's, 4 after
    constexpr auto kS = DayStanding::Shown;
    constexpr auto kW = DayStanding::Waiting;
    constexpr auto kN = DayStanding::NotListed;
    struct Case {
        DayCorrection correction;
        DayStanding standings[5];
    };
    const Case cases[] = {
        {{0, 0}, {kW, kS, kS, kS, kN}},  {{-1, 0}, {kS, kS, kS, kS, kN}}, {{1, 0}, {kN, kW, kS, kS, kN}},
        {{0, 1}, {kW, kS, kS, kS, kS}},  {{0, -1}, {kW, kS, kS, kW, kN}}, {{-1, 1}, {kS, kS, kS, kS, kS}},
        {{1, -1}, {kN, kW, kS, kW, kN}},
    };
    for (const Case& c : cases)
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(widget::StandingOf(month, i, c.correction), c.standings[i])
                << "first " << c.correction.first << ", last " << c.correction.last << ", line " << i;
}

}  // namespace
