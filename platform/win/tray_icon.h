// The notification-area icon: added when it becomes visible (while the program starts,
// right after its first picture is on screen), removed when hidden and when destroyed,
// added again when the notification area is re-created. The tooltip is the application
// title as the icon is created. The popup menu opens on the right button's release at
// the cursor, after the program is brought to the foreground; a double-click of any
// button is reported; a single left click does nothing.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

#include "handle.h"
#include "messages.h"
#include "window.h"

namespace win {

class TPopupMenu;

// The shell's notification-area call, Shell_NotifyIconW. In-process tests put one of
// their own in its place to see what the shell is given; an empty function brings
// back the system's.
using ShellNotifyIcon = std::function<BOOL(DWORD message, NOTIFYICONDATAW& data)>;
void SetShellNotifyIcon(ShellNotifyIcon notify);

struct TrayIconParams {
    const wchar_t* iconResource = L"MAINICON";
    TPopupMenu* popupMenu = nullptr;
    bool visible = true;
};

class TTrayIcon : private Window {
public:
    explicit TTrayIcon(TrayIconParams params);
    ~TTrayIcon() override;

    std::function<void()> OnDblClick;

    // Raises "Cannot remove shell notification icon" when the area refuses removal.
    void SetVisible(bool visible);
    bool Visible() const noexcept { return visible_; }
    const std::wstring& Hint() const noexcept { return hint_; }
    // A new tooltip, cut to the shell's 127 characters; the shell hears of it only when
    // it differs from the one it has.
    void SetHint(std::wstring hint);
    // One balloon notification with the information icon, over the icon the area holds.
    void ShowBalloon(const std::wstring& title, const std::wstring& text);
    // The window that the shell reports the mouse on the icon to (TrayIconCallback).
    HWND CallbackWindow() const noexcept { return Hwnd(); }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    NOTIFYICONDATAW Data() const;
    void Add();

    TPopupMenu* popupMenu_;
    UniqueIcon icon_;
    std::wstring hint_;
    UINT taskbarCreated_;
    bool visible_ = false;
    bool added_ = false;  // the notification area holds the icon
};

}  // namespace win
