#include "std_control.h"

#include <commctrl.h>

#include "dpi.h"
#include "form.h"
#include "window.h"

namespace win {

namespace {

// The common controls are registered before the first of the system's controls is
// made. The library is looked up then instead of imported: a program that shows none
// of them before its first picture does not wait for it as it starts (about 45 ms
// under Wine), and the manifest's activation context picks its version 6 all the same.
void RegisterCommonControls() noexcept
{
    static const bool registered = [] {
        using Register = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        HMODULE library = LoadLibraryW(L"comctl32.dll");
        // Through the one function type that converts to every other without a warning.
        const auto registerClasses = reinterpret_cast<Register>(
            reinterpret_cast<void (*)()>(library ? GetProcAddress(library, "InitCommonControlsEx") : nullptr));
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        return registerClasses && registerClasses(&classes);
    }();
    (void)registered;
}

}  // namespace

TStdControl::TStdControl(TForm& parent, StdControlParams params) : TWinControl(parent), params_(std::move(params)) {}

TSystemControl::TSystemControl(TForm& parent, StdControlParams params) : TStdControl(parent, std::move(params))
{
    Register(this);
}

void TStdControl::CreateControl(HWND parent, int dpi)
{
    dpi_ = dpi;
    RegisterCommonControls();
    const DWORD style = WS_CHILD | (params_.visible ? WS_VISIBLE : 0) | params_.style;
    hwnd_.reset(CreateWindowExW(params_.exStyle, params_.className, params_.text.c_str(), style, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(params_.id)), ModuleInstance(), nullptr));
    if (!hwnd_) RaiseLastWindowError(L"Error creating window");
}

void TStdControl::ApplyDpi(int dpi)
{
    dpi_ = dpi;
    if (params_.font) font_ = CreateFontFor(*params_.font, dpi_);
    if (hwnd_ && font_) SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    Fit();
    Place();
}

void TStdControl::Place()
{
    if (!hwnd_) return;
    const Bounds& b = params_.bounds;
    const int left = ScaleForDpi(b.left, dpi_);
    const int top = ScaleForDpi(b.top, dpi_);
    SetWindowPos(hwnd_.get(), nullptr, left, top, ScaleForDpi(b.left + b.width, dpi_) - left,
                 ScaleForDpi(b.top + b.height, dpi_) - top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_.get(), nullptr, TRUE);
}

void TStdControl::SetDesignBounds(Bounds bounds)
{
    params_.bounds = bounds;
    Fit();
    Place();
}

void TStdControl::SetDesignSize(int width, int height) noexcept
{
    params_.bounds.width = width;
    params_.bounds.height = height;
}

void TStdControl::SetText(std::wstring text)
{
    params_.text = std::move(text);
    if (hwnd_) SetWindowTextW(hwnd_.get(), params_.text.c_str());
    Fit();
    Place();
}

void TStdControl::SetVisible(bool visible)
{
    params_.visible = visible;
    if (hwnd_) ShowWindow(hwnd_.get(), visible ? SW_SHOWNA : SW_HIDE);
}

}  // namespace win
