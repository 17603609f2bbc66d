// One widget per user and session. The running widget's UI thread owns a mutex in the
// session's Local namespace whose name holds its user's SID (SessionObjectName), and
// the widget keeps a door: a message-only window of its own class that takes two
// requests, restore and close. A later start of the same user in the same session
// finds the mutex owned and reaches the running widget through its door, after
// checking that the door's process runs as that user.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "win/handle.h"

namespace widget {

// The door's window class, and what a later start asks of it. Both are the widget's
// own: the class name is fixed, not taken from the application's title.
inline constexpr wchar_t kDoorClass[] = L"DayglassDoor";
enum : UINT {
    RestoreRequest = WM_APP + 1,  // as the tray icon's double-click
    CloseRequest,                 // as the menu's "Выход"
};

// How long a later start waits for a widget that starts (no door yet) or ends (its
// mutex still owned), and how long a close waits for the widget's process to end.
inline constexpr std::chrono::milliseconds kWidgetWait{5000};

class SessionClaim {
public:
    // Claims the session for this process's widget when no widget of the user owns it.
    // Of two starts at once only one gets the mutex. The other waits, up to the bound,
    // for the running widget's door, or for the mutex to come free (a close request
    // probes it for a moment; a widget that ends lets it go) and then claims it.
    // Without a SID (the own token unreadable) there is no session object: the widget
    // starts unguarded rather than not at all.
    explicit SessionClaim(const std::optional<std::wstring>& userSid, std::chrono::milliseconds wait = kWidgetWait);

    // This process may show the widget. The mutex stays owned by the claiming thread
    // until that thread ends, even once this object has gone: for the widget, until its
    // process ends.
    bool Claimed() const noexcept { return claimed_; }
    // Not claimed: the running widget's door, when it was found in time.
    HWND RunningDoor() const noexcept { return door_; }

private:
    win::UniqueKernelHandle mutex_;
    bool claimed_ = false;
    HWND door_ = nullptr;
};

// The door of this user's widget in this session, and its process (synchronize and
// query rights) to wait on.
struct Door {
    HWND window;
    win::UniqueKernelHandle process;
};
// A window of the door's class whose process runs as the user with this SID; another
// user's door, or one whose process keeps us out, is passed over.
std::optional<Door> FindDoor(const std::wstring& userSid);
// Every such window, in the order the system keeps them.
std::vector<Door> FindDoors(const std::wstring& userSid);

// Asks this user's running widget to close as "Выход" does (every door of this user's
// is asked), and waits up to the bound until no widget holds the session and the asked
// processes have ended. Returns a CloseResult.
int CloseRunningWidget(const std::wstring& userSid, std::chrono::milliseconds wait = kWidgetWait);

}  // namespace widget
