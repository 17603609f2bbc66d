#include "session.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "launch.h"
#include "win/user_sid.h"

namespace widget {

namespace {

// The deadlines of the waits: steady, whatever the date and time that the widget shows.
using SteadyClock = std::chrono::steady_clock;

// How often a waiting start looks again for the door.
constexpr std::chrono::milliseconds kPoll{50};

DWORD Milliseconds(std::chrono::milliseconds duration)
{
    return static_cast<DWORD>(std::max<std::chrono::milliseconds::rep>(duration.count(), 0));
}

DWORD Remaining(SteadyClock::time_point deadline)
{
    return Milliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()));
}

// Takes the mutex when nobody owns it, within the time. An owner that ended without
// letting go leaves it abandoned, which hands it over as well.
bool Take(HANDLE mutex, std::chrono::milliseconds within)
{
    const DWORD result = WaitForSingleObject(mutex, Milliseconds(within));
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

}  // namespace

SessionClaim::SessionClaim(const std::optional<std::wstring>& userSid, std::chrono::milliseconds wait)
{
    if (!userSid) {
        claimed_ = true;
        return;
    }
    const std::wstring name = SessionObjectName(*userSid);
    SetLastError(ERROR_SUCCESS);
    mutex_.reset(CreateMutexW(nullptr, TRUE, name.c_str()));
    const DWORD error = GetLastError();
    // A mutex of that name that we may not open (a widget of the same user with higher
    // rights made it) is there all the same: only its door can tell more.
    const bool keptOut = !mutex_ && error == ERROR_ACCESS_DENIED;
    if (!mutex_ && !keptOut) {
        claimed_ = true;  // no object can be made at all: unguarded, as without a SID
        return;
    }
    if (mutex_ && error != ERROR_ALREADY_EXISTS) {
        claimed_ = true;  // created, and owned from the start
        return;
    }
    const auto deadline = SteadyClock::now() + wait;
    for (;;) {
        if (mutex_ && Take(mutex_.get(), {})) {
            claimed_ = true;
            return;
        }
        if (std::optional<Door> door = FindDoor(*userSid)) {
            door_ = door->window;
            return;
        }
        if (SteadyClock::now() >= deadline) return;
        if (mutex_ && Take(mutex_.get(), kPoll)) {
            claimed_ = true;
            return;
        }
        if (!mutex_) std::this_thread::sleep_for(kPoll);
    }
}

std::vector<Door> FindDoors(const std::wstring& userSid)
{
    std::vector<Door> doors;
    // A door is a message-only window, but Wine makes it a hidden top-level window
    // when the desktop's message parent does not exist yet (a start while the desktop
    // process is still coming up): it is looked for among both.
    for (HWND parent : {HWND_MESSAGE, HWND{nullptr}}) {
        for (HWND window = nullptr; (window = FindWindowExW(parent, window, kDoorClass, nullptr)) != nullptr;) {
            DWORD processId = 0;
            GetWindowThreadProcessId(window, &processId);
            win::UniqueKernelHandle process(
                OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
            if (!process || win::TokenUserSid(process.get()) != userSid) continue;
            doors.push_back(Door{window, std::move(process)});
        }
    }
    return doors;
}

std::optional<Door> FindDoor(const std::wstring& userSid)
{
    std::vector<Door> doors = FindDoors(userSid);
    if (doors.empty()) return std::nullopt;
    return std::move(doors.front());
}

int CloseRunningWidget(const std::wstring& userSid, std::chrono::milliseconds wait)
{
    const std::wstring name = SessionObjectName(userSid);
    // Opened only to look: a close never makes the session's object.
    const win::UniqueKernelHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, name.c_str()));
    if (!mutex && GetLastError() != ERROR_ACCESS_DENIED) return NoWidgetRan;
    const auto deadline = SteadyClock::now() + wait;
    // Every door of ours is asked, once: the door of a widget that is just ending may
    // stand before the running widget's.
    std::vector<Door> asked;
    const auto allAskedEnded = [&] {
        for (const Door& door : asked)
            if (WaitForSingleObject(door.process.get(), Remaining(deadline)) != WAIT_OBJECT_0) return false;
        return true;
    };
    for (;;) {
        // Free: no widget owns it. Taken for a moment only, so that a start that comes
        // now gets it a poll later. A widget that was asked lets it go as its thread
        // ends; its process then ends a moment later.
        if (mutex && Take(mutex.get(), {})) {
            ReleaseMutex(mutex.get());
            if (asked.empty()) return NoWidgetRan;
            // The session's widget is gone; the ends of the asked processes are waited
            // for within the bound, so that their files are free when this answers.
            allAskedEnded();
            return WidgetClosed;
        }
        for (Door& door : FindDoors(userSid)) {
            if (std::any_of(asked.begin(), asked.end(), [&](const Door& a) { return a.window == door.window; }))
                continue;
            PostMessageW(door.window, CloseRequest, 0, 0);
            asked.push_back(std::move(door));
        }
        // Without the right to look at the mutex, the asked widgets' processes tell.
        if (!mutex && !asked.empty()) return allAskedEnded() ? WidgetClosed : WidgetStillRuns;
        if (SteadyClock::now() >= deadline) return WidgetStillRuns;
        std::this_thread::sleep_for(kPoll);
    }
}

}  // namespace widget
