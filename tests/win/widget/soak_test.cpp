// A month on the desktop, in-process and on the test clock: every midnight, a region
// choice every few hours, the tray menu opened and closed, the About box shown and
// closed. What the process holds after the month must be what it held after the
// first day. DAYGLASS_SOAK=full runs the month with many more steps per day.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "About.h"
#include "Unit1.h"
#include "clock.h"
#include "process_figures.h"
#include "widget_test.h"
#include "win/application.h"
#include "win/date_time.h"
#include "win/text_conversion.h"

namespace {

using testing_support::MeasureProcess;
using testing_support::ProcessFigures;
using widget::Form1;

constexpr int kDays = 31;

struct Pace {
    int tickMinutes;   // the timer's ticks, in simulated minutes
    int choiceHours;   // a region choice this often
    int desktopHours;  // the tray menu and the About box this often
};

Pace ChosenPace()
{
    const char* mode = std::getenv("DAYGLASS_SOAK");
    if (mode && std::string(mode) == "full") return {5, 2, 6};
    return {8 * 60, 8, 24};
}

rtl::LocalDateTime DaysAfter(const rtl::LocalDateTime& start, int days)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(start.year);
    st.wMonth = static_cast<WORD>(start.month);
    st.wDay = static_cast<WORD>(start.day);
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
    t.QuadPart += static_cast<ULONGLONG>(days) * 24 * 3600 * 10'000'000ULL;
    ft = {t.LowPart, t.HighPart};
    FileTimeToSystemTime(&ft, &st);
    return {st.wYear, st.wMonth, st.wDay, 0, 0, 0, 0};
}

rtl::LocalDateTime At(rtl::LocalDateTime date, int hour, int minute, int second = 0)
{
    date.hour = hour;
    date.minute = minute;
    date.second = second;
    return date;
}

// Closes the tray menu from inside its modal run, noting that it was open.
int menusSeenOpen = 0;
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu && IsWindowVisible(menu)) ++menusSeenOpen;
    EndMenu();
}

class Soak : public testing_support::WidgetTest {
protected:
    void Start()
    {
        WidgetTest::Start();
        app_->ProcessMessages();
    }

    void Tick(const rtl::LocalDateTime& at)
    {
        now_ = at;
        Form1->Timer1Timer();
        app_->ProcessMessages();
    }

    void ChooseRegion()
    {
        Form1->N2.Item(choice_ % Form1->N2.Count()).Click();
        ++choice_;
        app_->ProcessMessages();
    }

    // As a right-click on the icon opens it; the menu closes again from a timer.
    void OpenAndCloseTrayMenu()
    {
        SendMessageW(Form1->TrayIcon1.CallbackWindow(), win::TrayIconCallback, 1, WM_RBUTTONUP);
        SetTimer(nullptr, 0, USER_TIMER_MINIMUM, CloseMenu);
        app_->ProcessMessages();
    }

    void ShowAndCloseAbout()
    {
        PostMessageW(widget::AboutBox->Handle(), WM_CLOSE, 0, 0);
        Form1->CD1Click();
        app_->ProcessMessages();
    }

    // One simulated day from its first second: the timer's ticks, the region choices,
    // the menu and the About box at the pace chosen. Returns the day number that the
    // day's first tick left, before a region choice could renew it too.
    std::wstring LiveThrough(const rtl::LocalDateTime& day, const Pace& pace)
    {
        std::wstring afterFirstTick;
        for (int minute = 0; minute < 24 * 60; minute += pace.tickMinutes) {
            Tick(At(day, minute / 60, minute % 60, 1));
            if (minute == 0) afterFirstTick = Form1->Label1.Caption();
            if (minute % (pace.choiceHours * 60) == 0) ChooseRegion();
            if (minute % (pace.desktopHours * 60) == 0) {
                OpenAndCloseTrayMenu();
                ShowAndCloseAbout();
            }
        }
        Tick(At(day, 23, 59, 59));
        return afterFirstTick;
    }

    int choice_ = 0;
};

TEST_F(Soak, AMonthOnTheDesktopHoldsNoMoreThanTheFirstDay)
{
    const rtl::LocalDateTime first = {2027, 1, 1, 0, 0, 0, 0};
    std::vector<std::wstring> schedule = {L"Расписание"};
    for (int d = 0; d <= kDays; ++d)
        schedule.push_back(win::FormatShortDate(DaysAfter(first, d)) + L" 6:" + std::to_wstring(10 + d % 40) + L" 17:" +
                           std::to_wstring(10 + d % 40));
    WriteTable("new2010.tbl", schedule);
    WriteTable("reagion.tbl", {L"Регионы", L"Бишкек", L"0", L"Ош", L"-14", L"Talas", L"12"});
    WriteTable("diff.tbl", {L"0", L"Бишкек"});
    const Pace pace = ChosenPace();

    now_ = At(first, 0, 0, 1);
    Start();
    LiveThrough(first, pace);
    const ProcessFigures afterFirstDay = MeasureProcess();
    const int menusAfterFirstDay = menusSeenOpen;

    int renewals = 0;
    for (int d = 1; d < kDays; ++d) {
        const rtl::LocalDateTime day = DaysAfter(first, d);
        if (LiveThrough(day, pace) == std::to_wstring(day.day)) ++renewals;
    }
    const ProcessFigures afterMonth = MeasureProcess();

    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : win::WideToAnsi(boxes_.front().text));
    EXPECT_EQ(renewals, kDays - 1);
    EXPECT_EQ(menusSeenOpen, menusAfterFirstDay * kDays);
    EXPECT_GT(menusAfterFirstDay, 0);
    EXPECT_EQ(Form1->Label1.Caption(), L"31");
    EXPECT_FALSE(widget::AboutBox->Visible());

    std::cout << "after the first day: " << afterFirstDay << "\nafter " << kDays << " days:     " << afterMonth << "\n";
    SCOPED_TRACE(::testing::Message() << "after the first day: " << afterFirstDay
                                      << "; after the month: " << afterMonth);
    // A small constant for what the system itself allocates lazily.
    EXPECT_LE(afterMonth.gdiObjects, afterFirstDay.gdiObjects + 4);
    EXPECT_LE(afterMonth.userObjects, afterFirstDay.userObjects + 4);
    EXPECT_LE(afterMonth.gdiObjectsByIndex, afterFirstDay.gdiObjectsByIndex + 4);
    EXPECT_LE(afterMonth.kernelHandles, afterFirstDay.kernelHandles + 4);
    EXPECT_LE(afterMonth.threadWindows, afterFirstDay.threadWindows);
    EXPECT_LE(afterMonth.heapBytes, afterFirstDay.heapBytes + 4096);
    EXPECT_GT(afterFirstDay.threadWindows, 10);  // the form, its labels, the icon's window
    EXPECT_GT(afterFirstDay.kernelHandles, 0);
    EXPECT_GT(afterFirstDay.heapBytes, 0);
}

}  // namespace
