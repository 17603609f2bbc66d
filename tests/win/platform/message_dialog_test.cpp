// The message dialog: the system's icon of its type, shown without a sound of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "win/message_dialog.h"

namespace {

HICON shownIcon = nullptr;

BOOL CALLBACK TakeIcon(HWND child, LPARAM)
{
    wchar_t name[16];
    GetClassNameW(child, name, 16);
    if (_wcsicmp(name, L"Static") != 0 || (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
    shownIcon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    return FALSE;
}

// Notes the icon of the box once it has set itself up, and closes the box.
LRESULT CALLBACK CloseBoxWhenReady(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG) {
        EnumChildWindows(call->hwnd, &TakeIcon, 0);
        PostMessageW(call->hwnd, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The box sounds the system's sound of an icon that its style names (a second sound
// after the caller's beep); an icon of its own it shows silently.
TEST(MessageDialog, ShowsTheSystemsIconOfItsTypeWithoutASoundOfItsOwn)
{
    const std::wstring caption = L"Error";
    const std::wstring text = L"No or invalid Uninstall Log specified!";
    struct Case {
        win::TMsgDlgType type;
        const wchar_t* icon;
    };
    for (const Case& c : {Case{win::TMsgDlgType::mtError, IDI_ERROR}, Case{win::TMsgDlgType::mtWarning, IDI_WARNING},
                          Case{win::TMsgDlgType::mtInformation, IDI_INFORMATION},
                          Case{win::TMsgDlgType::mtConfirmation, IDI_QUESTION}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MSGBOXPARAMSW params = win::MessageDialogParams(nullptr, caption, text, c.type);
        EXPECT_EQ(params.dwStyle & MB_ICONMASK, static_cast<DWORD>(MB_USERICON));
        EXPECT_EQ(params.dwStyle & MB_TYPEMASK, static_cast<DWORD>(MB_OK));
        EXPECT_EQ(params.hInstance, nullptr);
        EXPECT_EQ(params.lpszIcon, c.icon);
        EXPECT_EQ(std::wstring(params.lpszCaption), caption);
        EXPECT_EQ(std::wstring(params.lpszText), text);

        // Shown, the box carries the system's icon.
        shownIcon = nullptr;
        const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &CloseBoxWhenReady, nullptr, GetCurrentThreadId());
        ASSERT_TRUE(hook);
        EXPECT_EQ(MessageBoxIndirectW(&params), IDOK);
        UnhookWindowsHookEx(hook);
        EXPECT_EQ(shownIcon, LoadIconW(nullptr, c.icon));
    }
}

}  // namespace
