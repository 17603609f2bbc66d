// Fonts by their design description, created for a display density.
#pragma once

#include <windows.h>

#include <string>

#include "handle.h"

namespace win {

struct FontSpec {
    std::wstring face = L"Tahoma";
    int height = 11;  // character height in pixels at 96 DPI (without internal leading)
    BYTE charset = DEFAULT_CHARSET;
    COLORREF color = RGB(0, 0, 0);
    int weight = FW_NORMAL;
};

UniqueFont CreateFontFor(const FontSpec& design, int dpi);

}  // namespace win
