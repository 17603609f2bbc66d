#include "dpi.h"

#include <atomic>

namespace win {

namespace {

// The per-monitor functions of user32 (Windows 10 version 1607 and later); null where
// this system lacks them.
struct PerMonitorFunctions {
    UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

template <class Function>
void Resolve(HMODULE module, const char* name, Function& function) noexcept
{
    // Through the one function type that converts to every other without a warning.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

PerMonitorFunctions ResolvePerMonitorFunctions() noexcept
{
    PerMonitorFunctions functions;
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
        Resolve(user32, "GetDpiForWindow", functions.getDpiForWindow);
        Resolve(user32, "AdjustWindowRectExForDpi", functions.adjustWindowRectExForDpi);
    }
    return functions;
}

std::atomic<bool> systemDpiOnly{false};

const PerMonitorFunctions& Available() noexcept
{
    static const PerMonitorFunctions resolved = ResolvePerMonitorFunctions();
    static const PerMonitorFunctions none;
    return systemDpiOnly.load(std::memory_order_relaxed) ? none : resolved;
}

// The density of the screen, which is every window's on a system without per-monitor
// densities (for a process that declares itself aware of densities, as ours do).
int SystemDpi() noexcept
{
    HDC screen = GetDC(nullptr);
    if (!screen) return kDesignDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDesignDpi;
}

// The start of a span of the given length moved the least distance into [low, high).
LONG FitSpan(LONG start, LONG length, LONG low, LONG high) noexcept
{
    if (start + length > high) start = high - length;
    if (start < low) start = low;
    return start;
}

}  // namespace

int WindowDpi(HWND hwnd) noexcept
{
    if (!hwnd) return kDesignDpi;
    const auto getDpiForWindow = Available().getDpiForWindow;
    if (!getDpiForWindow) return SystemDpi();
    const UINT dpi = getDpiForWindow(hwnd);
    return dpi ? static_cast<int>(dpi) : kDesignDpi;
}

RECT WindowRectForClient(const RECT& client, DWORD style, DWORD exStyle, int dpi) noexcept
{
    RECT window = client;
    if (const auto adjustForDpi = Available().adjustWindowRectExForDpi)
        adjustForDpi(&window, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&window, style, FALSE, exStyle);
    return window;
}

void UseSystemDpiOnly(bool on) noexcept
{
    systemDpiOnly.store(on, std::memory_order_relaxed);
}

RECT FitIntoArea(const RECT& rect, const RECT& area) noexcept
{
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    const LONG left = FitSpan(rect.left, width, area.left, area.right);
    const LONG top = FitSpan(rect.top, height, area.top, area.bottom);
    return RECT{left, top, left + width, top + height};
}

RECT WorkAreaOf(const RECT& rect) noexcept
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

RECT WindowRectAt(POINT place, SIZE designClient, DWORD style, DWORD exStyle, int dpi, bool keepInWorkArea) noexcept
{
    const RECT frame = WindowRectForClient({0, 0, ScaleForDpi(designClient.cx, dpi), ScaleForDpi(designClient.cy, dpi)},
                                           style, exStyle, dpi);
    const RECT window{place.x, place.y, place.x + frame.right - frame.left, place.y + frame.bottom - frame.top};
    return keepInWorkArea ? FitIntoArea(window, WorkAreaOf(window)) : window;
}

}  // namespace win
