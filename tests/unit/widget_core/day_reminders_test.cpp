#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "day_reminders.h"

namespace {

using widget::DayReminders;
using widget::DayTime;

rtl::LocalDateTime At(int day, int hour, int minute, int second = 0)
{
    return {2026, 12, day, hour, minute, second, 0};
}

constexpr int kMorning = 6 * 60 + 5;   // 6:05
constexpr int kEvening = 17 * 60 + 2;  // 17:02

struct Reminder {
    DayTime time;
    int hour, minute, second;
    bool operator==(const Reminder&) const = default;
    friend void PrintTo(const Reminder& r, std::ostream* out)
    {
        *out << (r.time == DayTime::Morning ? "morning" : "evening") << " at " << r.hour << ":" << r.minute << ":"
             << r.second;
    }
};

// Ticks once a second from the moment to the end of its day and collects what comes due.
std::vector<Reminder> TickThroughTheDay(DayReminders& reminders, rtl::LocalDateTime from)
{
    std::vector<Reminder> due;
    for (int s = from.hour * 3600 + from.minute * 60 + from.second; s < 24 * 3600; ++s) {
        const rtl::LocalDateTime now = At(from.day, s / 3600, s / 60 % 60, s % 60);
        while (const auto ahead = reminders.Due(now)) due.push_back({ahead->time, now.hour, now.minute, now.second});
    }
    return due;
}

TEST(DayReminders, EachTimeRemindsOnceTenMinutesBeforeIt)
{
    DayReminders reminders;
    reminders.Refreshed(At(20, 0, 0), kMorning, kEvening);
    EXPECT_EQ(TickThroughTheDay(reminders, At(20, 0, 0)),
              (std::vector<Reminder>{{DayTime::Morning, 5, 55, 0}, {DayTime::Evening, 16, 52, 0}}));
}

TEST(DayReminders, ADueReminderTellsTheTimeLeftUntilItsTime)
{
    DayReminders reminders;
    reminders.Refreshed(At(20, 12, 0), kMorning, kEvening);
    const auto due = reminders.Due(At(20, 16, 52, 0));
    ASSERT_TRUE(due);
    EXPECT_EQ(due->time, DayTime::Evening);
    EXPECT_EQ(due->secondsLeft, 600);

    // Moved near by a region choice, it comes late and says so.
    reminders = DayReminders();
    reminders.Refreshed(At(20, 16, 40), kMorning, kEvening);
    reminders.Refreshed(At(20, 16, 44, 30), kMorning, 16 * 60 + 48);
    const auto late = reminders.Due(At(20, 16, 44, 30));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->secondsLeft, 210);
}

TEST(DayReminders, ArmedAtTheDaysRefreshOnlyForTimesTenMinutesAheadOrMore)
{
    struct Case {
        rtl::LocalDateTime refresh;
        std::vector<Reminder> due;
    };
    const Case cases[] = {
        {At(20, 5, 54, 59), {{DayTime::Morning, 5, 55, 0}, {DayTime::Evening, 16, 52, 0}}},
        {At(20, 5, 55, 0), {{DayTime::Morning, 5, 55, 0}, {DayTime::Evening, 16, 52, 0}}},  // exactly ten
        {At(20, 5, 55, 1), {{DayTime::Evening, 16, 52, 0}}},
        {At(20, 12, 0), {{DayTime::Evening, 16, 52, 0}}},
        {At(20, 16, 52, 0), {{DayTime::Evening, 16, 52, 0}}},
        {At(20, 16, 52, 1), {}},
        {At(20, 17, 2), {}},
        {At(20, 23, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.refresh.hour) + ":" + std::to_string(c.refresh.minute) + ":" +
                     std::to_string(c.refresh.second));
        DayReminders reminders;
        reminders.Refreshed(c.refresh, kMorning, kEvening);
        EXPECT_EQ(TickThroughTheDay(reminders, c.refresh), c.due);
    }
}

TEST(DayReminders, ARefreshOnANewDateArmsAgainOnTheSameDateOnlyMovesArmedOnes)
{
    DayReminders reminders;
    reminders.Refreshed(At(20, 12, 0), kMorning, kEvening);
    EXPECT_EQ(TickThroughTheDay(reminders, At(20, 12, 0)), (std::vector<Reminder>{{DayTime::Evening, 16, 52, 0}}));
    // A region choice later that day moves the evening to 17:30: given already, so nothing.
    reminders.Refreshed(At(20, 17, 0), kMorning, 17 * 60 + 30);
    EXPECT_EQ(TickThroughTheDay(reminders, At(20, 17, 0)), std::vector<Reminder>{});
    // The next date's refresh (midnight) arms both again.
    reminders.Refreshed(At(21, 0, 0, 1), kMorning + 1, kEvening + 1);
    EXPECT_EQ(TickThroughTheDay(reminders, At(21, 0, 0, 1)),
              (std::vector<Reminder>{{DayTime::Morning, 5, 56, 0}, {DayTime::Evening, 16, 53, 0}}));
}

TEST(DayReminders, RegionChoicesOnTheSameDate)
{
    struct Case {
        const char* name;
        rtl::LocalDateTime start;   // the day's refresh, 6:05 and 17:02
        rtl::LocalDateTime choice;  // a refresh on the same date with another evening
        int evening;
        std::vector<Reminder> due;  // from the choice on
    };
    const Case cases[] = {
        {"armed moves earlier", At(20, 12, 0), At(20, 16, 0), 16 * 60 + 48, {{DayTime::Evening, 16, 38, 0}}},
        {"armed moves later", At(20, 12, 0), At(20, 16, 0), 17 * 60 + 14, {{DayTime::Evening, 17, 4, 0}}},
        // Still pending, now less than ten minutes ahead: it comes at once.
        {"armed moves near", At(20, 16, 40), At(20, 16, 44), 16 * 60 + 48, {{DayTime::Evening, 16, 44, 0}}},
        {"armed moves behind the clock", At(20, 16, 40), At(20, 16, 50), 16 * 60 + 48, {}},
        // Too near at start-up: a later time does not arm it.
        {"unarmed moves later", At(20, 16, 55), At(20, 16, 56), 17 * 60 + 14, {}},
        {"given moves later", At(20, 16, 52), At(20, 16, 53), 17 * 60 + 14, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayReminders reminders;
        reminders.Refreshed(c.start, kMorning, kEvening);
        // Ticks up to the choice: what the start armed comes due on its way.
        for (int s = c.start.hour * 3600 + c.start.minute * 60; s < c.choice.hour * 3600 + c.choice.minute * 60; ++s)
            reminders.Due(At(20, s / 3600, s / 60 % 60, s % 60));
        reminders.Refreshed(c.choice, kMorning, c.evening);
        EXPECT_EQ(TickThroughTheDay(reminders, c.choice), c.due);
    }
}

TEST(DayReminders, AReminderWhoseTimePassedUnseenIsDropped)
{
    DayReminders reminders;
    reminders.Refreshed(At(20, 12, 0), kMorning, kEvening);
    EXPECT_FALSE(reminders.Due(At(20, 17, 5)));  // the ticks of 16:52-17:01 never came
    EXPECT_EQ(TickThroughTheDay(reminders, At(20, 17, 5)), std::vector<Reminder>{});
}

TEST(DayReminders, TwoTimesDueTogetherComeOneAfterTheOther)
{
    DayReminders reminders;
    reminders.Refreshed(At(20, 0, 0), kMorning, kMorning + 3);
    const auto first = reminders.Due(At(20, 5, 58));
    const auto second = reminders.Due(At(20, 5, 58));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->time, DayTime::Morning);
    EXPECT_EQ(first->secondsLeft, 7 * 60);
    EXPECT_EQ(second->time, DayTime::Evening);
    EXPECT_EQ(second->secondsLeft, 10 * 60);
    EXPECT_FALSE(reminders.Due(At(20, 5, 58)));
}

TEST(DayReminders, NothingOnAnotherDateOrWithoutTimes)
{
    DayReminders reminders;
    EXPECT_EQ(reminders.Next(At(20, 12, 0)), std::nullopt);  // before any refresh
    EXPECT_FALSE(reminders.Due(At(20, 16, 52)));
    reminders.Refreshed(At(20, 12, 0), std::nullopt, std::nullopt);
    EXPECT_EQ(reminders.Next(At(20, 12, 0)), std::nullopt);
    EXPECT_EQ(TickThroughTheDay(reminders, At(20, 12, 0)), std::vector<Reminder>{});

    // The held times belong to their date: a missed renewal leaves the next day silent.
    reminders.Refreshed(At(20, 12, 0), kMorning, kEvening);
    EXPECT_EQ(reminders.Next(At(21, 12, 0)), std::nullopt);
    EXPECT_EQ(TickThroughTheDay(reminders, At(21, 12, 0)), std::vector<Reminder>{});
}

TEST(DayReminders, NextIsTheNearestTimeStillAhead)
{
    struct Case {
        rtl::LocalDateTime now;
        std::optional<DayTime> time;
        int secondsLeft;
    };
    const Case cases[] = {
        {At(20, 0, 0), DayTime::Morning, kMorning * 60},
        {At(20, 6, 4, 59), DayTime::Morning, 1},
        {At(20, 6, 5, 0), DayTime::Evening, (kEvening - kMorning) * 60},
        {At(20, 14, 46, 30), DayTime::Evening, 2 * 3600 + 15 * 60 + 30},
        {At(20, 17, 1, 59), DayTime::Evening, 1},
        {At(20, 17, 2, 0), std::nullopt, 0},
        {At(20, 23, 59, 59), std::nullopt, 0},
    };
    DayReminders reminders;
    reminders.Refreshed(At(20, 0, 0), kMorning, kEvening);
    for (const Case& c : cases) {
        const auto next = reminders.Next(c.now);
        ASSERT_EQ(next.has_value(), c.time.has_value()) << c.now.hour << ":" << c.now.minute;
        if (!next) continue;
        EXPECT_EQ(next->time, *c.time);
        EXPECT_EQ(next->secondsLeft, c.secondsLeft);
    }

    // Times out of their usual order (a large offset): still the nearer one ahead.
    reminders.Refreshed(At(20, 0, 0), 23 * 60, 60);
    EXPECT_EQ(reminders.Next(At(20, 0, 30))->time, DayTime::Evening);
    EXPECT_EQ(reminders.Next(At(20, 2, 0))->time, DayTime::Morning);
}

}  // namespace
