// The time left in the tray icon's tooltip and the reminder ten minutes before each of
// the day's two shown times, with the menu item that switches the reminder on and off.
// It keeps what each completed daily refresh showed and works from that on every tick:
// no table is read between refreshes.
#pragma once

#include <string>

#include "day_reminders.h"
#include "remind_table.h"
#include "rtl/dates.h"
#include "win/menu.h"
#include "win/tray_icon.h"

namespace widget {

class TrayReminder {
public:
    // The tooltip's first line stays the icon's tooltip as it is now; the switch comes
    // from remind.tbl and shows as the item's check mark.
    TrayReminder(win::TTrayIcon& icon, win::TMenuItem& item);

    bool On() const noexcept { return table_.on; }

    // After a daily refresh that showed both times, with its moment and the texts of
    // Label6, Label7 and Label8.
    void Refreshed(const rtl::LocalDateTime& moment, const std::wstring& morning, const std::wstring& evening,
                   const std::wstring& region);

    // After a daily refresh on a day that the widget only waits through: no time ahead and
    // no reminder; the tooltip's second line is the note.
    void Waiting(const rtl::LocalDateTime& moment, std::wstring note);

    // Every tick: the tooltip follows the time left (or the note while waiting), and a reminder that has come due
    // shows its balloon while the switch is on (switched off, it is used up unseen).
    void Tick(const rtl::LocalDateTime& now);

    // The item's click: remind.tbl is rewritten first, so a failed write raises and
    // leaves the switch and its check mark as they were. It is written in the encoding
    // it was read in; a remind.tbl that could not be read takes the one given.
    void Toggle(rtl::TextEncoding encodingOfANewTable);

private:
    win::TTrayIcon& icon_;
    win::TMenuItem& item_;
    std::wstring title_;
    DayReminders day_;
    std::wstring morning_, evening_, region_;
    std::wstring note_;
    RemindTable table_;
};

}  // namespace widget
