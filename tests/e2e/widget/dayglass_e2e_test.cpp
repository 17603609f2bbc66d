// dayglass as a user meets it: the real program under Wine, started in a scratch
// directory with its three tables, driven with the real mouse and keyboard.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "dayglass_fixture.h"
#include "driver.h"
#include "names.h"
#include "rtl/dates.h"
#include "win/handle.h"
#include "win/text_conversion.h"
#include "windows_of.h"

namespace {

using namespace e2e;

// The widget's timer window; null when the search does not find it within the bound.
// Wine sometimes puts a program's message-only windows under a message parent of its
// own, which no other process's search reaches (seen in about one run of four).
HWND TimerOf(DWORD process)
{
    HWND found = nullptr;
    WaitFor(
        [&] {
            for (HWND timer = nullptr; (timer = FindWindowExW(HWND_MESSAGE, timer, kTimerClass, nullptr)) != nullptr;) {
                DWORD owner = 0;
                GetWindowThreadProcessId(timer, &owner);
                if (owner == process) found = timer;
            }
            return found != nullptr;
        },
        2s);
    return found;
}

// A tick of the widget's timer as the system hands it over (no callback), sent from
// here: the send returns once the widget has handled it, so what the tick does has
// been done by then, however slow the widget is. Where the timer's window cannot be
// found, the widget's own ticks (one a second) are waited for instead. False when the
// sent tick was not handled within the bound; a tick that opened a box is still in it.
bool Tick(DWORD process)
{
    const HWND timer = TimerOf(process);
    if (!timer) {
        std::this_thread::sleep_for(1500ms);
        return true;
    }
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(timer, WM_TIMER, kTimerId, 0, SMTO_ABORTIFHUNG, 5000, &ignored) != 0;
}

// The positive control after a gesture that must not move the widget: a left-button
// drag on the picture, which must. The widget takes its input in order, so a move that
// the gesture made would have come first; once the control has moved it, the widget
// stands where the control alone takes it, or never gets there. The control presses a
// point that no gesture before it pressed: a drag puts the pressed point under the
// pointer, so a press that missed the moved widget, followed by moves over it with the
// press before, would otherwise bring it to the same place.
void ExpectOnlyTheControlDragMoves(HWND widget, const RECT& before)
{
    constexpr POINT kTravel{-60, 40};
    const POINT from{before.left + 60, before.top + 60};
    Drag(from, {from.x + kTravel.x, from.y + kTravel.y}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    const auto controlAlone = [&] {
        const RECT r = WindowRect(widget);
        return r.left == before.left + kTravel.x && r.top == before.top + kTravel.y;
    };
    const bool there = WaitFor(controlAlone, 5s);
    const RECT after = WindowRect(widget);
    EXPECT_TRUE(there) << "the widget moved by " << after.left - before.left << "," << after.top - before.top
                       << ", the control alone by " << kTravel.x << "," << kTravel.y;
}

TEST_F(Dayglass, ListedDateShowsTheDayAtTheTopRightAsAToolWindow)
{
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    const RECT r = WindowRect(widget);
    EXPECT_EQ(r.left, screen - 300);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 300);
    // No taskbar button: a tool window owned by a hidden window.
    EXPECT_TRUE(GetWindowLongW(widget, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    HWND owner = GetWindow(widget, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(IsWindowVisible(owner));

    SYSTEMTIME today;
    GetLocalTime(&today);
    const auto weekday = static_cast<size_t>(rtl::DayOfWeek(today.wYear, today.wMonth, today.wDay));
    EXPECT_EQ(Label(widget, 1), std::to_wstring(today.wDay));
    EXPECT_EQ(Label(widget, 2), widget::names::kMonthsKy[today.wMonth - 1u]);
    EXPECT_EQ(Label(widget, 3), widget::names::kMonthsRu[today.wMonth - 1u]);
    EXPECT_EQ(Label(widget, 4), widget::names::kDaysKy[weekday - 1]);
    EXPECT_EQ(Label(widget, 5), widget::names::kDaysRu[weekday - 1]);
    EXPECT_EQ(Label(widget, 6), L"6:11");
    EXPECT_EQ(Label(widget, 7), L"17:02");
    EXPECT_EQ(Label(widget, 8), L"Бишкек");
}

TEST_F(Dayglass, UnlistedDateEndsWithExitCodeZeroAndNoWindow)
{
    WriteTable(dir_ / "new2010.tbl", {ShortDate(1) + L" 6:12 17:03"});
    Start();
    bool windowSeen = false;
    DWORD code = STILL_ACTIVE;
    WaitFor(
        [&] {
            windowSeen = windowSeen || !WindowsOf(program_->Id(), nullptr, nullptr).empty();
            code = program_->WaitForExit(0ms);
            return code != STILL_ACTIVE;
        },
        10s);
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(windowSeen);
}

TEST_F(Dayglass, MissingRegionsGiveOneBoxThenTheDesignTexts)
{
    fs::remove(dir_ / "reagion.tbl");
    Start(L"DayGlass.Beta.exe");  // the title: the name up to its first dot, the rest lower case
    HWND box = ErrorBox();
    ASSERT_NE(box, nullptr) << program_->Describe();
    EXPECT_EQ(TextOf(box), L"Dayglass");
    EXPECT_EQ(MessageBoxText(box), L"The specified file was not found.");
    PostMessageW(box, WM_COMMAND, IDOK, 0);

    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    const wchar_t* design[] = {L"01", L"Label2", L"Label3", L"Label4", L"Label5", L"Label6", L"Label7", L"Label8"};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(Label(widget, n), design[n - 1]) << "Label" << n;
    // A tick after the box: nothing more to report.
    ASSERT_TRUE(Tick(program_->Id())) << program_->Describe();
    EXPECT_TRUE(WindowsOf(program_->Id(), kDialogClass, nullptr).empty());
}

struct DragCase {
    const char* name;
    POINT from;  // client point where the press happens
    DWORD down, up;
    WORD heldKey;  // 0: none
    bool moves;
};

class DayglassDrag : public Dayglass, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DayglassDrag, MovesByTheMouseTravelOnlyForOneButtonAlone)
{
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    const DragCase& c = GetParam();
    const RECT before = WindowRect(widget);
    const POINT from{before.left + c.from.x, before.top + c.from.y};
    const POINT to{from.x - 240, from.y + 130};
    if (c.heldKey) Key(c.heldKey, true);
    Drag(from, to, c.down, c.up);
    if (c.heldKey) Key(c.heldKey, false);
    if (!c.moves) {
        ExpectOnlyTheControlDragMoves(widget, before);
        return;
    }
    WaitFor([&] { return WindowRect(widget).left == before.left - 240; }, 2s);
    const RECT after = WindowRect(widget);
    EXPECT_EQ(after.left - before.left, -240);
    EXPECT_EQ(after.top - before.top, 130);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DayglassDrag,
    ::testing::Values(DragCase{"Left", {150, 120}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0, true},
                      DragCase{"Right", {150, 120}, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0, true},
                      DragCase{"PressOnALabel", {150, 218}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Dayglass, BothButtonsHeldDoNotDrag)
{
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    const RECT before = WindowRect(widget);
    MoveMouse(before.left + 150, before.top + 120);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_RIGHTDOWN);
    for (int i = 1; i <= 6; ++i) MoveMouse(before.left + 150 - 30 * i, before.top + 120 + 15 * i);
    MouseButton(MOUSEEVENTF_RIGHTUP);
    MouseButton(MOUSEEVENTF_LEFTUP);
    ExpectOnlyTheControlDragMoves(widget, before);
}

HWND PlainWindow(const wchar_t* title, RECT place)
{
    return CreateWindowExW(0, L"STATIC", title, WS_POPUP | WS_BORDER | WS_VISIBLE, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Disabled here: under Wine 8 on Xvfb without a window manager the stack that GetWindow
// reports does not follow SetWindowPos with HWND_BOTTOM (measured in-process: a plain
// window and an owned window, neither ever stay-on-top, both stay above a window
// created after them). Run it with --gtest_also_run_disabled_tests on a window system
// that honours HWND_BOTTOM.
TEST_F(Dayglass, DISABLED_RaisedAboveAnotherWindowItIsBackAtTheBottomWithinASecond)
{
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    const RECT r = WindowRect(widget);
    HWND other = PlainWindow(L"other", {r.left - 50, r.top + 50, r.left + 250, r.top + 350});
    ownWindows_.push_back(other);
    ASSERT_TRUE(WaitFor([&] { return IsAbove(other, widget); }, 3s));
    EXPECT_FALSE(GetWindowLongW(widget, GWL_EXSTYLE) & WS_EX_TOPMOST);

    SetWindowPos(widget, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(IsAbove(widget, other));
    EXPECT_TRUE(WaitFor([&] { return IsAbove(other, widget); }, 1500ms));
}

TEST_F(Dayglass, ChoosingRegionsByKeyboardWritesDiffAndRenewsAtOnce)
{
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();

    ASSERT_TRUE(OpenMenu());
    Keys({VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});  // the second region in the file: Ош
    const std::string osh = "-14\r\n" + win::WideToAnsi(L"Ош") + "\r\n";
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(dir_ / "diff.tbl") == osh; }, 5s)) << ReadBytes(dir_ / "diff.tbl");
    EXPECT_TRUE(WaitFor([&] { return Label(widget, 8) == L"Ош"; }, 2s));
    EXPECT_EQ(Label(widget, 6), L"5:57");
    EXPECT_EQ(Label(widget, 7), L"16:48");

    ASSERT_TRUE(OpenMenu());
    Keys({VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN});  // the third: a Latin name
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(dir_ / "diff.tbl") == "12\r\nTalas\r\n"; }, 5s));
    EXPECT_TRUE(WaitFor([&] { return Label(widget, 8) == L"Talas"; }, 2s));
    EXPECT_EQ(Label(widget, 6), L"6:23");
}

TEST_F(Dayglass, AboutOpensEnterClosesItAndTheWidgetStaysUsable)
{
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    ASSERT_TRUE(OpenMenu());
    Keys({VK_DOWN, VK_DOWN, VK_RETURN});
    HWND about = WaitForWindow(program_->Id(), kBoxClass, L"About");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(IsWindowEnabled(widget));
    // The box has the keyboard focus on its OK button. This Wine does not hand keys
    // typed with SendInput to a box opened from the notification area's menu, so the
    // keys come as the window system would deliver them: to the focused control.
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(about, nullptr), &gui));
    ASSERT_EQ(gui.hwndActive, about);
    ASSERT_EQ(gui.hwndFocus, GetDlgItem(about, IDOK));
    auto type = [&](WORD key) {
        const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
        PostMessageW(gui.hwndFocus, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
        PostMessageW(gui.hwndFocus, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
    };
    type(VK_ESCAPE);  // does nothing
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(IsWindowVisible(about));
    type(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(about); }, 5s));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(widget) != FALSE; }, 2s));

    ASSERT_TRUE(OpenMenu());
    Keys({VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_TRUE(WaitFor([&] { return Label(widget, 8) == L"Talas"; }, 5s));
}

TEST_F(Dayglass, SecondAboutWhileOpenIsRefused)
{
    Start();
    ASSERT_NE(Widget(), nullptr);
    ASSERT_TRUE(OpenMenu());
    Keys({VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_NE(WaitForWindow(program_->Id(), kBoxClass, L"About"), nullptr);
    ASSERT_TRUE(OpenMenu());
    Keys({VK_DOWN, VK_DOWN, VK_RETURN});
    HWND box = ErrorBox();
    ASSERT_NE(box, nullptr) << program_->Describe();
    EXPECT_EQ(TextOf(box), L"dayglass");  // the title of dayglass.exe
    EXPECT_EQ(MessageBoxText(box), L"Cannot make a visible window modal.");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return WindowsOf(program_->Id(), kDialogClass, nullptr).empty(); }, 3s));
    EXPECT_TRUE(IsWindowVisible(WaitForWindow(program_->Id(), kBoxClass, L"About")));
}

TEST_F(Dayglass, ExitEndsTheProgramWithCodeZeroAndTheIconGoes)
{
    Start();
    ASSERT_NE(Widget(), nullptr);
    ASSERT_TRUE(OpenMenu());
    Keys({VK_UP, VK_RETURN});
    EXPECT_EQ(program_->WaitForExit(10s), 0u);
    EXPECT_TRUE(WaitFor([&] { return TrayIcon() == nullptr; }, 5s));
}

TEST_F(Dayglass, ExitWhileTheAboutBoxIsOpenEndsTheProgramToo)
{
    Start();
    ASSERT_NE(Widget(), nullptr);
    ASSERT_TRUE(OpenMenu());
    Keys({VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_NE(WaitForWindow(program_->Id(), kBoxClass, L"About"), nullptr);
    ASSERT_TRUE(OpenMenu());
    Keys({VK_UP, VK_RETURN});
    EXPECT_EQ(program_->WaitForExit(10s), 0u);
}

TEST_F(Dayglass, WithoutRegionsTheRegionItemHasNoSubMenu)
{
    WriteTable(dir_ / "reagion.tbl", {L"Регионы"});
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    ASSERT_TRUE(OpenMenu());
    Press(VK_DOWN);
    Press(VK_RIGHT);
    std::this_thread::sleep_for(300ms);
    // One menu window: no sub-menu opened.
    EXPECT_EQ(WindowsOf(program_->Id(), kMenuClass, nullptr).size(), 1u);
    Press(VK_RETURN);  // a plain item: nothing happens
    EXPECT_TRUE(WaitFor([&] { return WindowsOf(program_->Id(), kMenuClass, nullptr).empty(); }, 3s));
    EXPECT_EQ(ReadBytes(dir_ / "diff.tbl"), "0\r\n" + win::WideToAnsi(L"Бишкек") + "\r\n");
    EXPECT_TRUE(program_->Running());
}

TEST_F(Dayglass, IconIsAddedAgainWhenTheNotificationAreaIsRecreated)
{
    Start();
    ASSERT_NE(Widget(), nullptr);
    HWND owner = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        const auto windows = WindowsOf(program_->Id(), L"DayglassTrayIcon", nullptr, false);
        owner = windows.empty() ? nullptr : windows.front();
        return owner != nullptr;
    }));
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = owner;
    data.uID = 1;
    auto exists = [&] {
        NOTIFYICONDATAW probe = data;
        probe.uFlags = 0;
        return Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE;
    };
    ASSERT_TRUE(exists());
    // The shell forgets the icon, as when Explorer restarts, then announces its new area.
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    ASSERT_FALSE(exists());
    DWORD_PTR ignored;
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 2000,
                        &ignored);
    EXPECT_TRUE(WaitFor(exists, 5s));
}

// "Выход" from the icon's menu while the start-up error box is open: the box goes,
// the program ends with code 0, and the widget, once hidden, does not come back.
TEST_F(Dayglass, ExitWhileTheStartUpErrorBoxIsOpenEndsTheProgram)
{
    fs::remove(dir_ / "new2010.tbl");
    Start();
    HWND box = ErrorBox();
    ASSERT_NE(box, nullptr) << program_->Describe();
    // The box's own activation would close a menu opened before it.
    WaitFor([&] { return GetForegroundWindow() == box; }, 3s);
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(OpenMenu());
    // With the box active this Wine hands typed keys to the box, not to the menu: the
    // mouse chooses the last item.
    HWND menu = WaitForWindow(program_->Id(), kMenuClass, nullptr);
    ASSERT_NE(menu, nullptr);
    std::this_thread::sleep_for(300ms);  // placed and tracking the mouse
    const RECT items = WindowRect(menu);
    MoveMouse(items.left + 20, items.bottom - (items.bottom - items.top) / 6);
    std::this_thread::sleep_for(200ms);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);

    // From the moment the widget is hidden by the command, it stays hidden until the end.
    bool hidden = false;
    bool shownAgain = false;
    DWORD code = STILL_ACTIVE;
    WaitFor(
        [&] {
            const bool shown = !WindowsOf(program_->Id(), kFormClass, L"Form1").empty();
            code = program_->WaitForExit(0ms);
            if (code != STILL_ACTIVE) return true;
            hidden = hidden || !shown;
            shownAgain = shownAgain || (hidden && shown);
            return false;
        },
        10s);
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(shownAgain);
    EXPECT_TRUE(WindowsOf(program_->Id(), kDialogClass, nullptr).empty());
}

// The title of a program file named in another script: every letter after the first
// in lower case.
TEST_F(Dayglass, ACyrillicProgramNameGivesItsTitleInLowerCase)
{
    fs::remove(dir_ / "reagion.tbl");
    Start(L"ДЕНЬ.exe");
    HWND box = ErrorBox();
    ASSERT_NE(box, nullptr) << program_->Describe();
    EXPECT_EQ(TextOf(box), L"День");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// Every visible widget window on the desktop, whichever process it belongs to.
std::vector<HWND> AllWidgets()
{
    window_driver::WindowQuery query;
    query.className = kFormClass;
    return window_driver::TopLevelWindows(query);
}

size_t TrayIconCount()
{
    return TrayIcons().size();
}

// A start of the program beside the running widget, watched until it ends: its exit
// code (STILL_ACTIVE when it did not end within the bound), and whether it ever had a
// top-level window of its own, hidden ones included (the tray icon's among them), or
// the desktop ever held more than one widget or one icon meanwhile.
struct LaterStart {
    DWORD exitCode = STILL_ACTIVE;
    bool hadWindow = false;
    bool secondWidget = false;
    bool secondIcon = false;
};

LaterStart WatchLaterStart(const fs::path& exe, const fs::path& dir, const std::wstring& arguments = {})
{
    Program later(exe, dir, arguments);
    LaterStart seen;
    WaitFor(
        [&] {
            seen.hadWindow = seen.hadWindow || !WindowsOf(later.Id(), nullptr, nullptr, false).empty();
            seen.secondWidget = seen.secondWidget || AllWidgets().size() > 1;
            seen.secondIcon = seen.secondIcon || TrayIconCount() > 1;
            seen.exitCode = later.WaitForExit(0ms);
            return seen.exitCode != STILL_ACTIVE;
        },
        20s);
    return seen;
}

TEST_F(Dayglass, ASecondStartShowsNothingAndEndsWithZero)
{
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    ASSERT_TRUE(WaitFor([] { return TrayIconCount() == 1; }));

    const LaterStart later = WatchLaterStart(dir_ / "dayglass.exe", dir_);
    EXPECT_EQ(later.exitCode, 0u);
    EXPECT_FALSE(later.hadWindow);
    EXPECT_FALSE(later.secondWidget);
    EXPECT_FALSE(later.secondIcon);
    EXPECT_EQ(AllWidgets(), std::vector<HWND>{widget});
    EXPECT_EQ(TrayIconCount(), 1u);
    EXPECT_TRUE(program_->Running());
}

// A start at logon and a click on the Start menu at the same moment: one widget.
TEST_F(Dayglass, TwoStartsAtOnceGiveOneWidgetAndOneIcon)
{
    Start();
    Program other(dir_ / "dayglass.exe", dir_);
    // One of the two ends with 0; the other shows the widget.
    DWORD ended = STILL_ACTIVE;
    ASSERT_TRUE(WaitFor(
        [&] {
            ended = program_->Running() ? other.WaitForExit(0ms) : program_->WaitForExit(0ms);
            return ended != STILL_ACTIVE;
        },
        30s))
        << program_->Describe();
    EXPECT_EQ(ended, 0u);
    EXPECT_TRUE(program_->Running() != other.Running()) << program_->Describe();
    const DWORD shown = program_->Running() ? program_->Id() : other.Id();
    ASSERT_NE(WaitForWindow(shown, kFormClass, L"Form1", 30s), nullptr);
    EXPECT_TRUE(WaitFor([] { return TrayIconCount() == 1; }));
    // The controls: a tick, then a click on the icon that opens the widget's menu. The
    // notification area takes the click after all that the start that lost had asked of
    // it, and the widget after all of its own start and a tick, so an icon of either
    // would be there by now.
    ASSERT_TRUE(Tick(shown));
    ASSERT_TRUE(OpenMenu(program_->Running() ? program_.get() : &other));
    EXPECT_EQ(AllWidgets().size(), 1u);
    EXPECT_EQ(TrayIconCount(), 1u);
}

TEST_F(Dayglass, ASecondStartRestoresAMinimisedWidget)
{
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    ShowWindow(widget, SW_MINIMIZE);
    ASSERT_TRUE(Tick(program_->Id()));
    ASSERT_TRUE(IsIconic(widget)) << "a tick restored the widget";

    const LaterStart later = WatchLaterStart(dir_ / "dayglass.exe", dir_);
    EXPECT_EQ(later.exitCode, 0u);
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(widget) && IsWindowVisible(widget); }, 5s));
    EXPECT_EQ(AllWidgets(), std::vector<HWND>{widget});
}

// "/close" ends the widget as "Выход" does, waits for it, and says so with 1.
TEST_F(Dayglass, CloseEndsTheRunningWidgetAndAnswersOne)
{
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    ASSERT_TRUE(WaitFor([] { return TrayIconCount() == 1; }));

    const LaterStart closer = WatchLaterStart(dir_ / "dayglass.exe", dir_, L"/Close");
    EXPECT_EQ(closer.exitCode, 1u);
    EXPECT_FALSE(closer.hadWindow);
    // Ended before the close answered, and the way the exit command ends it.
    EXPECT_EQ(program_->WaitForExit(0ms), 0u);
    EXPECT_FALSE(IsWindow(widget));
    EXPECT_TRUE(WaitFor([] { return TrayIconCount() == 0; }, 5s));
}

TEST_F(Dayglass, CloseWithoutAWidgetAnswersZeroAndStartsNone)
{
    fs::copy_file(ProgramFile(), dir_ / "dayglass.exe", fs::copy_options::overwrite_existing);
    const LaterStart closer = WatchLaterStart(dir_ / "dayglass.exe", dir_, L"/CLOSE");
    EXPECT_EQ(closer.exitCode, 0u);
    EXPECT_FALSE(closer.hadWindow);
    EXPECT_TRUE(AllWidgets().empty());
    EXPECT_EQ(TrayIconCount(), 0u);
}

class DayglassShortDate : public Dayglass, public ::testing::WithParamInterface<const wchar_t*> {};

// Under a short date format that writes today otherwise, a dd.MM.yyyy table still
// gives today's line.
TEST_P(DayglassShortDate, ADayFirstTableShowsTodaysLine)
{
    // The prefix's short date format, as the regional settings keep it.
    TemporaryRegistryString format(HKEY_CURRENT_USER, L"Control Panel\\International", L"sShortDate", GetParam());
    ASSERT_TRUE(format.Set());
    WriteTable(dir_ / "new2010.tbl", {L"Расписание", DayFirst(-1) + L" 6:10 17:01", DayFirst(0) + L" 6:11 17:02",
                                      DayFirst(1) + L" 6:12 17:03"});
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    SYSTEMTIME today;
    GetLocalTime(&today);
    EXPECT_EQ(Label(widget, 1), std::to_wstring(today.wDay));
    EXPECT_EQ(Label(widget, 6), L"6:11");
    EXPECT_EQ(Label(widget, 7), L"17:02");
    EXPECT_EQ(Label(widget, 8), L"Бишкек");
}

INSTANTIATE_TEST_SUITE_P(Formats, DayglassShortDate, ::testing::Values(L"M/d/yyyy", L"yyyy-MM-dd"),
                         [](const auto& test) { return std::to_string(test.index); });

}  // namespace

// A computed schedule whose month, Hijri 1448 here, begins today by the calendar: the day
// before and the day after its three days are marked. The Muftiate announced the start for
// tomorrow: from the icon's menu the first day moves a day later; the widget then waits in the
// notification area, across a restart too, and moving it back brings the widget back.
TEST_F(Dayglass, AFirstDayMovedLaterFromTheMenuWaitsInTheNotificationArea)
{
    WriteTable(dir_ / "new2010.tbl",
               {DayFirst(-1) + L" 6:10 17:01 before 1448", DayFirst(0) + L" 6:11 17:02", DayFirst(1) + L" 6:12 17:03",
                DayFirst(2) + L" 6:13 17:04", DayFirst(3) + L" 6:14 17:05 after 1448"});
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    EXPECT_EQ(Label(widget, 6), L"6:11");

    ASSERT_TRUE(OpenMenu());
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN});  // the first day a day later
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(dir_ / "days.tbl") == "1448 1 0\r\n"; }, 5s))
        << ReadBytes(dir_ / "days.tbl");
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(widget); }, 5s));
    EXPECT_TRUE(program_->Running());
    EXPECT_NE(TrayIcon(), nullptr);

    program_.reset();
    Start();
    ASSERT_TRUE(OpenMenu()) << program_->Describe();
    EXPECT_TRUE(WindowsOf(program_->Id(), kFormClass, L"Form1").empty()) << "the restarted widget waits too";
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});  // the calendar's first day again
    widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    EXPECT_EQ(Label(widget, 6), L"6:11");
    EXPECT_EQ(ReadBytes(dir_ / "days.tbl"), "");
}
