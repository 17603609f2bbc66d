// The widget's main window: a borderless 300 x 300 picture with the day's eight texts,
// kept at the bottom of the window stack, with its notification-area icon and menu.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "fasting_days.h"
#include "rtl/dates.h"
#include "rtl/utf8.h"
#include "tray_reminder.h"
#include "win/control.h"
#include "win/form.h"
#include "win/label.h"
#include "win/menu.h"
#include "win/picture.h"
#include "win/timer.h"
#include "win/tray_icon.h"

namespace widget {

class TForm1 : public win::TForm {
public:
    TForm1();

    win::TImage Image1;
    win::TLabel Label1;  // day number
    win::TLabel Label2;  // month, Kyrgyz
    win::TLabel Label3;  // month, Russian
    win::TLabel Label4;  // weekday, Kyrgyz
    win::TLabel Label5;  // weekday, Russian
    win::TLabel Label6;  // morning time
    win::TLabel Label7;  // evening time
    win::TLabel Label8;  // region name
    win::TTimer Timer1;
    win::TPopupMenu PopupMenu1;
    win::TMenuItem& N2;   // "Выбрать регион", the region entries below it
    win::TMenuItem& N4;   // "Орозо күндөрү / Дни поста": this month's first and last day
    win::TMenuItem& CD1;  // "О программе"
    win::TMenuItem& N3;   // "Эскертүү / Напоминание", checked while the reminder is on
    win::TMenuItem& N1;   // "Выход"
    win::TTrayIcon TrayIcon1;

    // Name tables, empty until setArrays: months 1-12 and weekdays 1 (Sunday) - 7.
    std::array<std::wstring, 13> monthNamesRu, monthNamesKy;
    std::array<std::wstring, 8> dayNamesRu, dayNamesKy;

    void FormCreate();
    void setArrays();
    // The daily refresh: all eight texts for the current date; ends the program on a
    // date the schedule does not list.
    void getProgramTime();
    std::wstring timeForRegion(const std::wstring& time);
    void addRegions();
    void setDiff(win::TMenuItem& Sender);
    // Moves the first (or last) day of the month that the last refresh found by `shift`
    // days from the calendar's, writes days.tbl and refreshes.
    void setDays(bool firstDay, int shift);
    void SendBack();

    void FormShow();
    void FormActivate();
    void Image1MouseDown(win::MouseButton Button, win::Shift Shift, int X, int Y);
    void Image1MouseMove(win::Shift Shift, int X, int Y);
    void Timer1Timer();
    void TrayIcon1DblClick();
    void PopupMenu1Popup();
    void CD1Click();
    void N1Click();
    void N3Click();

private:
    // The date of the last refresh attempt: the midnight renewal runs once per new date.
    rtl::LocalDateTime refreshedDate_;
    // The last press on the picture, in its own pixels.
    int pressX_ = 0;
    int pressY_ = 0;
    // The time left in the icon's tooltip and the reminders, from what each refresh showed.
    TrayReminder reminder_;
    // How reagion.tbl read at start-up, and diff.tbl when it was last read: a region
    // choice writes diff.tbl back as it read, a diff.tbl not read yet as the menu's
    // names read, and a new remind.tbl follows diff.tbl.
    rtl::TextEncoding regionsEncoding_ = rtl::TextEncoding::Ansi;
    std::optional<rtl::TextEncoding> diffEncoding_;
    rtl::TextEncoding DiffEncoding() const noexcept { return diffEncoding_.value_or(regionsEncoding_); }
    // The marked month that today belongs to, as the last refresh read it, and whether the
    // widget waits through today in the notification area alone.
    std::optional<ScheduleMonth> month_;
    bool waiting_ = false;
    // N4's items: the first day a day earlier, as the calendar has it, a day later; then the
    // last day the same way. Index: shift + kLargestDayShift.
    std::array<win::TMenuItem*, 3> firstDayItems_{};
    std::array<win::TMenuItem*, 3> lastDayItems_{};
    void FillDayItems();
};

extern TForm1* Form1;

}  // namespace widget
