#include "static_text.h"

#include "dpi.h"

namespace win {

TStaticText::TStaticText(TForm& parent, Bounds bounds, std::wstring text, const FontSpec* font)
    : TStdControl(parent, {.className = L"STATIC", .style = SS_LEFT | SS_NOPREFIX, .text = std::move(text),
                           .bounds = bounds, .font = font})
{
}

void TStaticText::Fit()
{
    if (!ControlHwnd() || !Font()) return;
    HDC dc = GetDC(ControlHwnd());
    const HGDIOBJ old = SelectObject(dc, Font());
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc, Text().c_str(), static_cast<int>(Text().size()), &rect, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(ControlHwnd(), dc);
    // Back to design pixels, rounded up so that the scaled size never cuts the text.
    auto design = [&](int pixels) { return (pixels * kDesignDpi + Dpi() - 1) / Dpi(); };
    SetDesignSize(design(rect.right) + 1, design(rect.bottom));
}

}  // namespace win
