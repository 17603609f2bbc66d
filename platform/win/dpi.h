// Design sizes are in pixels at 96 dots per inch; the platform scales them by the
// density of the monitor a window is on.
#pragma once

#include <windows.h>

namespace win {

inline constexpr int kDesignDpi = 96;

inline int ScaleForDpi(int designPixels, int dpi) noexcept
{
    return MulDiv(designPixels, dpi, kDesignDpi);
}

// The window's density; 96 where the system reports none.
int WindowDpi(HWND hwnd) noexcept;

// The smallest move that brings the rectangle wholly into the area, the rectangle
// unchanged when it already lies inside. A rectangle larger than the area keeps its
// top-left corner inside.
RECT FitIntoArea(const RECT& rect, const RECT& area) noexcept;

// The work area of the monitor that holds the larger part of the rectangle.
RECT WorkAreaOf(const RECT& rect) noexcept;

}  // namespace win
