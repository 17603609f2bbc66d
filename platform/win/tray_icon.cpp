#include "tray_icon.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "application.h"
#include "menu.h"
#include "messages.h"
#include "rtl/exceptions.h"

namespace win {

namespace {

constexpr UINT kIconId = 1;
constexpr size_t kTipCapacity = 128;  // szTip, its terminating zero included

ShellNotifyIcon& ShellNotify()
{
    static ShellNotifyIcon notify;
    return notify;
}

// True when the notification area did what it was asked.
[[nodiscard]] bool NotifyShell(DWORD message, NOTIFYICONDATAW& data)
{
    return (ShellNotify() ? ShellNotify()(message, data) : Shell_NotifyIconW(message, &data)) != FALSE;
}

}  // namespace

void SetShellNotifyIcon(ShellNotifyIcon notify)
{
    ShellNotify() = std::move(notify);
}

TTrayIcon::TTrayIcon(TrayIconParams params)
    : popupMenu_(params.popupMenu), taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated"))
{
    if (TApplication* app = TApplication::Current()) hint_ = app->Title();
    if (hint_.size() >= kTipCapacity) hint_.resize(kTipCapacity - 1);
    icon_.reset(
        static_cast<HICON>(LoadImageW(ModuleInstance(), params.iconResource, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR)));
    // A hidden top-level window: message-only windows miss the shell's broadcast.
    const std::wstring className = TApplication::WindowClassName(L"TrayIcon");
    CreateHandle({.name = className.c_str()}, {.style = WS_POPUP});
    if (params.visible) SetVisible(true);
}

TTrayIcon::~TTrayIcon()
{
    if (TApplication* app = TApplication::Current()) app->FirstPicture().Cancel(this);
    if (added_) {
        NOTIFYICONDATAW data = Data();
        // A destructor has no one to tell: the shell drops an icon whose window is gone.
        (void)NotifyShell(NIM_DELETE, data);
    }
}

NOTIFYICONDATAW TTrayIcon::Data() const
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = Hwnd();
    data.uID = kIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = TrayIconCallback;
    data.hIcon = icon_.get();
    std::copy_n(hint_.c_str(), hint_.size() + 1, data.szTip);
    return data;
}

void TTrayIcon::Add()
{
    NOTIFYICONDATAW data = Data();
    added_ = NotifyShell(NIM_ADD, data);
}

void TTrayIcon::SetVisible(bool visible)
{
    if (visible == visible_) return;
    if (!visible && added_) {
        // Only an icon that the area took can be refused removal.
        NOTIFYICONDATAW data = Data();
        if (!NotifyShell(NIM_DELETE, data)) throw rtl::Exception(L"Cannot remove shell notification icon");
        added_ = false;
    }
    visible_ = visible;
    if (!visible) return;
    // While the program starts, the icon joins the area once the program's first
    // picture is on screen: the shell's call is slow, and the picture comes first.
    TApplication* app = TApplication::Current();
    if (!app) {
        Add();
        return;
    }
    app->FirstPicture().Add(this, [this] {
        if (visible_ && !added_) Add();
    });
}

void TTrayIcon::SetHint(std::wstring hint)
{
    if (hint.size() >= kTipCapacity) hint.resize(kTipCapacity - 1);
    if (hint == hint_) return;
    hint_ = std::move(hint);
    if (!added_) return;  // the next addition carries it
    NOTIFYICONDATAW data = Data();
    data.uFlags = NIF_TIP;
    // A refused tooltip leaves the old one shown until the icon is added again, which
    // carries the new one.
    (void)NotifyShell(NIM_MODIFY, data);
}

void TTrayIcon::ShowBalloon(const std::wstring& title, const std::wstring& text)
{
    if (!added_) return;
    NOTIFYICONDATAW data = Data();
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_INFO;
    // Each text cut to its fixed buffer, terminating zero included.
    const auto copy = [](const std::wstring& from, auto& buffer) {
        const size_t length = std::min(from.size(), std::size(buffer) - 1);
        std::copy_n(from.c_str(), length, buffer);
        buffer[length] = L'\0';
    };
    copy(title, data.szInfoTitle);
    copy(text, data.szInfo);
    // A balloon that the area refuses is not shown; nothing else waits on it.
    (void)NotifyShell(NIM_MODIFY, data);
}

LRESULT TTrayIcon::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == taskbarCreated_) {
        if (visible_) Add();
        return 0;
    }
    switch (message) {
    case TrayIconCallback:
        // Handled after the shell's call returns, so that a modal run started from the
        // menu never keeps the notification area waiting.
        switch (LOWORD(lParam)) {
        case WM_RBUTTONUP: {
            POINT cursor;
            GetCursorPos(&cursor);
            PostMessageW(Hwnd(), TrayIconPopup, 0, MAKELPARAM(cursor.x, cursor.y));
            break;
        }
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            PostMessageW(Hwnd(), TrayIconDblClick, 0, 0);
            break;
        default:
            break;
        }
        return 0;
    case TrayIconPopup:
        if (popupMenu_) {
            SetForegroundWindow(Hwnd());
            popupMenu_->Popup(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), Hwnd());
        }
        return 0;
    case TrayIconDblClick:
        if (OnDblClick) TApplication::Guard(OnDblClick);
        return 0;
    default:
        return Window::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace win
