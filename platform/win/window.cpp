#include "window.h"

#include <exception>
#include <string>

#include "application.h"
#include "rtl/exceptions.h"
#include "system_error.h"

namespace win {

void RaiseLastWindowError(const wchar_t* what)
{
    const DWORD code = GetLastError();
    std::wstring text = SystemErrorText(code);
    if (text.empty()) text = L"error " + std::to_wstring(code);
    throw rtl::Exception(std::wstring(what) + L": " + text);
}

HINSTANCE ModuleInstance() noexcept
{
    return GetModuleHandleW(nullptr);
}

Window::~Window()
{
    DestroyHandle();
}

void Window::DestroyHandle() noexcept
{
    if (hwnd_) DestroyWindow(hwnd_);  // WM_NCDESTROY clears hwnd_
    hwnd_ = nullptr;
}

void Window::CreateHandle(const WindowClass& windowClass, const WindowCreate& create)
{
    // A class is registered once: its icons are loaded only for the registration.
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExW(ModuleInstance(), windowClass.name, &existing)) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = windowClass.style;
        wc.lpfnWndProc = &Window::WindowProc;
        wc.hInstance = ModuleInstance();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = windowClass.background;
        wc.lpszClassName = windowClass.name;
        if (windowClass.programIcon) {
            wc.hIcon = LoadIconW(ModuleInstance(), L"MAINICON");
            wc.hIconSm =
                static_cast<HICON>(LoadImageW(ModuleInstance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
        }
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            RaiseLastWindowError(L"Error registering window class");
    }
    if (!CreateWindowExW(create.exStyle, windowClass.name, create.text, create.style, create.x, create.y, create.width,
                         create.height, create.parent, create.menuOrId, ModuleInstance(), this))
        RaiseLastWindowError(L"Error creating window");
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    Window* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);

    LRESULT result = 0;
    try {
        result = self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        TApplication::ShowException(std::current_exception());
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

}  // namespace win
