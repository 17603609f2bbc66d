// One widget per user and session, in-process: the session's mutex with real threads
// standing in for the processes that start at once, the door of a running widget, and
// the close request as another user's process or a slow widget meets it.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Unit1.h"
#include "launch.h"
#include "session.h"
#include "session_door.h"
#include "widget_test.h"
#include "win/date_time.h"
#include "win/tray_icon.h"
#include "win/user_sid.h"

namespace {

using namespace std::chrono_literals;
using widget::Form1;

// A user of this test alone: the session's object of a real user stays untouched.
std::wstring ScratchUser()
{
    static std::atomic<int> next{0};
    return L"S-1-5-21-0-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++next);
}

std::wstring OwnUser()
{
    const std::optional<std::wstring> sid = win::CurrentUserSid();
    return sid.value_or(L"");
}

// A claim made on a thread of its own, as the claim of another process: a thread that
// owns the mutex never waits for it. It holds the claim until Release, and its end
// abandons the mutex, as the end of a widget's process does.
class ClaimOnThread {
public:
    explicit ClaimOnThread(std::wstring user, std::latch* together = nullptr)
        : thread_([this, user = std::move(user), together] {
              if (together) together->arrive_and_wait();
              const widget::SessionClaim claim(user, 300ms);
              {
                  std::lock_guard lock(mutex_);
                  claimed_ = claim.Claimed();
                  door_ = claim.RunningDoor();
                  done_ = true;
              }
              changed_.notify_all();
              std::unique_lock lock(mutex_);
              changed_.wait(lock, [this] { return released_; });
          })
    {
    }
    ~ClaimOnThread() { Release(); }
    ClaimOnThread(const ClaimOnThread&) = delete;
    ClaimOnThread& operator=(const ClaimOnThread&) = delete;

    bool Claimed()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
        return claimed_;
    }
    HWND Door()
    {
        Claimed();
        return door_;
    }
    void Release()
    {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false, claimed_ = false, released_ = false;
    HWND door_ = nullptr;
    std::thread thread_;  // last: it starts once the rest is there
};

TEST(SessionClaim, OfStartsAtOnceExactlyOneClaims)
{
    constexpr int kStarts = 8;
    const std::wstring user = ScratchUser();
    std::latch together(kStarts);
    std::vector<std::unique_ptr<ClaimOnThread>> starts;
    starts.reserve(kStarts);
    for (int i = 0; i < kStarts; ++i) starts.push_back(std::make_unique<ClaimOnThread>(user, &together));
    int claimed = 0;
    for (auto& start : starts) claimed += start->Claimed() ? 1 : 0;
    EXPECT_EQ(claimed, 1);
    for (auto& start : starts) EXPECT_EQ(start->Door(), nullptr);  // a scratch user has no door
}

TEST(SessionClaim, PassesToTheNextStartOnlyOnceTheOwnerHasEnded)
{
    const std::wstring user = ScratchUser();
    ClaimOnThread first(user);
    ASSERT_TRUE(first.Claimed());
    ClaimOnThread second(user);
    EXPECT_FALSE(second.Claimed());  // it waited its bound for the owner's door or end
    // The second keeps its handle: the object lives on, and the first's end abandons it.
    first.Release();
    ClaimOnThread third(user);
    EXPECT_TRUE(third.Claimed());
    // Other users, each with an object of their own, claim beside it.
    ClaimOnThread otherUser(ScratchUser());
    EXPECT_TRUE(otherUser.Claimed());
}

TEST(SessionClaim, WithoutASidTheWidgetStartsUnguarded)
{
    EXPECT_TRUE(widget::SessionClaim(std::nullopt).Claimed());
}

TEST(CloseRunningWidget, WithoutAWidgetEndsAtOnceWithNothingRan)
{
    EXPECT_EQ(widget::CloseRunningWidget(ScratchUser(), 0ms), widget::NoWidgetRan);
    // The object left by a widget that ended (its owner gone) means none runs either.
    const std::wstring user = ScratchUser();
    std::optional<ClaimOnThread> ended(std::in_place, user);
    ASSERT_TRUE(ended->Claimed());
    ClaimOnThread waiting(user);  // keeps the object alive after the owner's end
    ASSERT_FALSE(waiting.Claimed());
    ended.reset();
    EXPECT_EQ(widget::CloseRunningWidget(user, 0ms), widget::NoWidgetRan);
}

// The running widget's forms in this process, with its door, and what the shell is told.
class SessionDoorTest : public testing_support::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        win::SetShellNotifyIcon([this](DWORD message, NOTIFYICONDATAW&) {
            shell_.push_back(message);
            return TRUE;
        });
        const rtl::LocalDateTime today = now_;
        WriteTable("new2010.tbl", {L"Расписание", win::FormatShortDate(today) + L" 6:05 17:02"});
        WriteTable("reagion.tbl", {L"Регионы", L"Бишкек", L"0"});
        WriteTable("diff.tbl", {L"0", L"Бишкек"});
        door_.emplace();
        Start();
        app_->ProcessMessages();
    }
    void TearDown() override
    {
        door_.reset();
        WidgetTest::TearDown();
    }

    std::optional<widget::TSessionDoor> door_;
    std::vector<DWORD> shell_;
};

TEST_F(SessionDoorTest, ARestoreRequestRestoresAMinimisedWidgetAsTheIconsDoubleClick)
{
    ShowWindow(Form1->Handle(), SW_MINIMIZE);
    ASSERT_TRUE(Form1->Minimized());
    PostMessageW(door_->Hwnd(), widget::RestoreRequest, 0, 0);
    app_->ProcessMessages();
    EXPECT_FALSE(Form1->Minimized());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(app_->Terminating());
}

TEST_F(SessionDoorTest, TheDoorIsFoundForItsOwnUserOnly)
{
    const std::wstring own = OwnUser();
    ASSERT_FALSE(own.empty());
    const std::optional<widget::Door> door = widget::FindDoor(own);
    ASSERT_TRUE(door);
    EXPECT_EQ(door->window, door_->Hwnd());
    EXPECT_EQ(GetProcessId(door->process.get()), GetCurrentProcessId());
    EXPECT_FALSE(widget::FindDoor(ScratchUser()));
}

// Wine makes a window asked for as message-only a hidden top-level one while the
// desktop's message parent does not exist yet; such a door is found as well.
TEST_F(SessionDoorTest, ADoorMadeTopLevelIsFoundToo)
{
    const std::wstring own = OwnUser();
    ASSERT_FALSE(own.empty());
    door_.reset();
    // A plain window class of the door's name, registered for another module: the
    // program's own class wants its window object at creation.
    WNDCLASSW plain{};
    plain.lpfnWndProc = DefWindowProcW;
    plain.hInstance = GetModuleHandleW(L"kernel32.dll");
    plain.lpszClassName = widget::kDoorClass;
    ASSERT_NE(RegisterClassW(&plain), 0);
    win::UniqueWindow topLevel(
        CreateWindowExW(0, widget::kDoorClass, L"", 0, 0, 0, 0, 0, nullptr, nullptr, plain.hInstance, nullptr));
    ASSERT_TRUE(topLevel);
    ASSERT_EQ(GetAncestor(topLevel.get(), GA_PARENT), GetDesktopWindow());
    const std::vector<widget::Door> doors = widget::FindDoors(own);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors.front().window, topLevel.get());
    EXPECT_TRUE(DestroyWindow(topLevel.release()));
    EXPECT_TRUE(UnregisterClassW(widget::kDoorClass, plain.hInstance));
}

// A later start of the same user finds the owner's door and hands it back.
TEST_F(SessionDoorTest, ALaterStartOfTheSameUserGetsTheRunningDoor)
{
    ClaimOnThread running(OwnUser());
    ASSERT_TRUE(running.Claimed());
    ClaimOnThread later(OwnUser());
    EXPECT_FALSE(later.Claimed());
    EXPECT_EQ(later.Door(), door_->Hwnd());
}

// Another user's widget runs in this session (its object owned); the only door around
// is this process's, which runs as someone else from that user's point of view. The
// close passes it over and waits its bound: the widget here is left alone.
TEST_F(SessionDoorTest, ACloseOfAnotherUserLeavesThisWidgetAlone)
{
    const std::wstring otherUser = ScratchUser();
    ClaimOnThread othersWidget(otherUser);
    ASSERT_TRUE(othersWidget.Claimed());
    EXPECT_EQ(widget::CloseRunningWidget(otherUser, 300ms), widget::WidgetStillRuns);
    app_->ProcessMessages();
    EXPECT_FALSE(app_->Terminating());
    EXPECT_TRUE(Form1->TrayIcon1.Visible());
    EXPECT_TRUE(Form1->Visible());
}

// The close reaches this user's door; the widget does not end within the wait (its
// process is this test's, busy waiting), so the answer is 2. The request then ends the
// widget as "Выход" does: the icon leaves the shell and the program is told to end.
TEST_F(SessionDoorTest, ACloseOfTheOwnUserAsksTheDoorAndWaitsItsBound)
{
    ClaimOnThread running(OwnUser());
    ASSERT_TRUE(running.Claimed());
    ASSERT_FALSE(shell_.empty());
    ASSERT_EQ(shell_.back(), DWORD{NIM_ADD});
    EXPECT_EQ(widget::CloseRunningWidget(OwnUser(), 300ms), widget::WidgetStillRuns);
    EXPECT_FALSE(app_->Terminating());  // nothing acted yet: the request waits in the queue
    app_->ProcessMessages();
    EXPECT_EQ(shell_.back(), DWORD{NIM_DELETE});
    EXPECT_FALSE(Form1->TrayIcon1.Visible());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(app_->Terminated());
}

}  // namespace
