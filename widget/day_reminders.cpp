#include "day_reminders.h"

namespace widget {

namespace {

int SecondOfDay(const rtl::LocalDateTime& moment)
{
    return moment.hour * 3600 + moment.minute * 60 + moment.second;
}

std::optional<int> SecondOf(std::optional<int> minute)
{
    if (!minute) return std::nullopt;
    return *minute * 60;
}

constexpr DayTime kTimes[] = {DayTime::Morning, DayTime::Evening};

}  // namespace

void DayReminders::Refreshed(const rtl::LocalDateTime& moment, std::optional<int> morningMinute,
                             std::optional<int> eveningMinute)
{
    const bool newDate = !OnHeldDate(moment);
    date_ = moment;
    const int now = SecondOfDay(moment);
    const std::optional<int> seconds[] = {SecondOf(morningMinute), SecondOf(eveningMinute)};
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.second = seconds[i];
        if (newDate)
            slot.state = slot.second && *slot.second - now >= kLeadSeconds ? State::Armed : State::None;
        else if (slot.state == State::Armed && !slot.second)
            slot.state = State::None;
    }
}

std::optional<DayReminders::Ahead> DayReminders::Next(const rtl::LocalDateTime& now) const
{
    if (!OnHeldDate(now)) return std::nullopt;
    const int second = SecondOfDay(now);
    std::optional<Ahead> next;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const std::optional<int>& at = slots_[i].second;
        if (!at || *at <= second) continue;
        if (!next || *at - second < next->secondsLeft) next = Ahead{kTimes[i], *at - second};
    }
    return next;
}

std::optional<DayReminders::Ahead> DayReminders::Due(const rtl::LocalDateTime& now)
{
    if (!OnHeldDate(now)) return std::nullopt;
    const int second = SecondOfDay(now);
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.state != State::Armed || second < *slot.second - kLeadSeconds) continue;
        slot.state = State::Used;
        if (second < *slot.second) return Ahead{kTimes[i], *slot.second - second};
    }
    return std::nullopt;
}

bool DayReminders::OnHeldDate(const rtl::LocalDateTime& now) const
{
    return date_ && rtl::SameDate(*date_, now);
}

}  // namespace widget
