// The base of every window the platform creates: the object travels to its window
// through CreateWindowExW, is kept in GWLP_USERDATA from WM_NCCREATE on, and lets go
// at WM_NCDESTROY, the window's last message. Nothing unwinds through the system:
// the window procedure is noexcept and hands an escaping exception to the
// application's error box.
#pragma once

#include <windows.h>

namespace win {

struct WindowClass {
    const wchar_t* name;
    UINT style = 0;
    HBRUSH background = nullptr;
    bool programIcon = false;  // the program's MAINICON as the class icon
};

struct WindowCreate {
    DWORD exStyle = 0;
    DWORD style = 0;
    const wchar_t* text = L"";
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent = nullptr;  // the parent of a child, the owner of a top-level window
    HMENU menuOrId = nullptr;
};

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND Hwnd() const noexcept { return hwnd_; }
    bool HasHandle() const noexcept { return hwnd_ != nullptr; }

protected:
    // Registers the class once per process and creates this object's window. Raises
    // rtl::Exception with the system's text when either fails.
    void CreateHandle(const WindowClass& windowClass, const WindowCreate& create);
    void DestroyHandle() noexcept;

    // Messages of this window; the default is DefWindowProcW.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    HWND hwnd_ = nullptr;
};

// The program file's module.
HINSTANCE ModuleInstance() noexcept;

// Raises rtl::Exception "<what>: <the system's text>" for the calling thread's last
// error, as a window call that failed left it.
[[noreturn]] void RaiseLastWindowError(const wchar_t* what);

}  // namespace win
