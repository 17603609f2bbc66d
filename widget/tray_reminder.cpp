#include "tray_reminder.h"

#include <type_traits>

#include "files.h"
#include "time_left.h"

namespace widget {

namespace {

constexpr size_t kBalloonTitleCapacity = std::extent_v<decltype(NOTIFYICONDATAW::szInfoTitle)>;
constexpr size_t kBalloonTextCapacity = std::extent_v<decltype(NOTIFYICONDATAW::szInfo)>;

}  // namespace

TrayReminder::TrayReminder(win::TTrayIcon& icon, win::TMenuItem& item)
    : icon_(icon), item_(item), title_(icon.Hint()), table_(ReadRemindSetting(Files()))
{
    item_.SetChecked(table_.on);
}

void TrayReminder::Refreshed(const rtl::LocalDateTime& moment, const std::wstring& morning, const std::wstring& evening,
                             const std::wstring& region)
{
    morning_ = morning;
    evening_ = evening;
    region_ = region;
    note_.clear();
    day_.Refreshed(moment, ShownMinute(morning), ShownMinute(evening));
}

void TrayReminder::Waiting(const rtl::LocalDateTime& moment, std::wstring note)
{
    morning_.clear();
    evening_.clear();
    note_ = std::move(note);
    day_.Refreshed(moment, std::nullopt, std::nullopt);
}

void TrayReminder::Tick(const rtl::LocalDateTime& now)
{
    const auto next = day_.Next(now);
    icon_.SetHint(TrayTip(title_, next ? TimeLeftLine(next->time, next->secondsLeft) : note_));

    while (const auto due = day_.Due(now)) {
        if (!table_.on) continue;
        const std::wstring& shown = due->time == DayTime::Morning ? morning_ : evening_;
        icon_.ShowBalloon(FitText(TimeLeftLine(due->time, due->secondsLeft), kBalloonTitleCapacity),
                          FitText(ReminderText(due->time, shown, region_), kBalloonTextCapacity));
    }
}

void TrayReminder::Toggle(rtl::TextEncoding encodingOfANewTable)
{
    const bool on = !table_.on;
    table_.encoding = WriteRemindSetting(on, table_.encoding.value_or(encodingOfANewTable), Files());
    table_.on = on;
    item_.SetChecked(on);
}

}  // namespace widget
