// The day's two shown times as the last completed daily refresh left them, with the
// one reminder that each of them may give ten minutes before it.
//
// The rule: a refresh on a new date (start-up, the midnight renewal, or a region
// choice that brings a new date) arms each time's reminder afresh, but only when the
// time is at least ten minutes ahead of the refresh's moment; a time already passed
// or nearer than that gives no reminder that day. A refresh on the date already held
// (a region choice) moves the reminders still armed to the new times and changes
// nothing else: a reminder already given or never armed stays so. An armed reminder
// comes due on the first tick in the ten minutes before its time and is used up by
// coming due; one whose time has passed unseen (a tick missed, or a region choice
// that moved the time behind the clock) is dropped unreported.
#pragma once

#include <array>
#include <optional>

#include "rtl/dates.h"
#include "time_left.h"

namespace widget {

class DayReminders {
public:
    static constexpr int kLeadSeconds = 10 * 60;

    // After a refresh that showed both times, at its moment; a time is the minute of
    // the day its label shows, none when the label shows no time.
    void Refreshed(const rtl::LocalDateTime& moment, std::optional<int> morningMinute,
                   std::optional<int> eveningMinute);

    struct Ahead {
        DayTime time;
        int secondsLeft;  // at least 1
    };
    // The nearer of the held date's two times still ahead of now: none on another
    // date, before any refresh, and once both times have come.
    std::optional<Ahead> Next(const rtl::LocalDateTime& now) const;

    // The reminder that has come due at now, with the time left until its time; it is
    // used up by being returned, and the other one, if it is due too, comes at the
    // next call.
    std::optional<Ahead> Due(const rtl::LocalDateTime& now);

private:
    enum class State { None, Armed, Used };
    struct Slot {
        std::optional<int> second;  // of the day
        State state = State::None;
    };

    bool OnHeldDate(const rtl::LocalDateTime& now) const;

    std::optional<rtl::LocalDateTime> date_;
    std::array<Slot, 2> slots_;  // morning, evening
};

}  // namespace widget
