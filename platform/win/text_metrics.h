// Measuring text as DrawTextW lays it out, for controls that size themselves to their
// text, and taking a measure back from the monitor's pixels to design pixels (the
// other way round from ScaleForDpi).
#pragma once

#include <windows.h>

#include <string_view>

#include "dpi.h"

namespace win {

// The size in pixels that the text takes in the font, laid out by DrawTextW with the
// format (DT_CALCRECT is added) on the window's device context. A format with
// DT_WORDBREAK wraps the text within wrapWidth pixels.
SIZE MeasureText(HWND window, HFONT font, std::wstring_view text, UINT format, int wrapWidth = 0);

// Pixels at the density back to design pixels, rounded up, so that the design size
// scaled again never cuts what was measured.
inline int DesignPixels(int pixels, int dpi) noexcept
{
    return (pixels * kDesignDpi + dpi - 1) / dpi;
}

}  // namespace win
