// Design sizes are in pixels at 96 dots per inch; the platform scales them by the
// density of the monitor a window is on. Windows 7 and 8 know one density for the whole
// system and lack the per-monitor functions, so those are looked up in user32 at run time
// and the system's density stands in where they are missing.
#pragma once

#include <windows.h>

namespace win {

inline constexpr int kDesignDpi = 96;

inline int ScaleForDpi(int designPixels, int dpi) noexcept
{
    return MulDiv(designPixels, dpi, kDesignDpi);
}

// The window's density: the monitor's where the system has per-monitor densities, else
// the system's; 96 where there is no window or the system reports none.
int WindowDpi(HWND hwnd) noexcept;

// The window rectangle that gives the client rectangle, its frame measured at the density
// where the system can, else at the system's (which is then the window's too).
RECT WindowRectForClient(const RECT& client, DWORD style, DWORD exStyle, int dpi) noexcept;

// For tests: true makes the per-monitor functions count as missing, as on Windows 7 and 8.
void UseSystemDpiOnly(bool on) noexcept;

// The smallest move that brings the rectangle wholly into the area, the rectangle
// unchanged when it already lies inside. A rectangle larger than the area keeps its
// top-left corner inside.
RECT FitIntoArea(const RECT& rect, const RECT& area) noexcept;

// The work area of the monitor that holds the larger part of the rectangle.
RECT WorkAreaOf(const RECT& rect) noexcept;

// The rectangle of a top-level window at the place whose client area has the design
// size at the density; moved the least distance that brings it wholly into its
// monitor's work area when asked.
RECT WindowRectAt(POINT place, SIZE designClient, DWORD style, DWORD exStyle, int dpi, bool keepInWorkArea) noexcept;

}  // namespace win
