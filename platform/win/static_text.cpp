#include "static_text.h"

#include "text_metrics.h"

namespace win {

TStaticText::TStaticText(TForm& parent, Bounds bounds, std::wstring text, const FontSpec* font)
    : TStdControl(parent, {.className = L"STATIC",
                           .style = SS_LEFT | SS_NOPREFIX,
                           .text = std::move(text),
                           .bounds = bounds,
                           .font = font})
{
    Register(this);
}

void TStaticText::Fit()
{
    if (!ControlHwnd() || !Font()) return;
    const SIZE text = MeasureText(ControlHwnd(), Font(), Text(), DT_NOPREFIX | DT_SINGLELINE);
    SetDesignSize(DesignPixels(text.cx, Dpi()) + 1, DesignPixels(text.cy, Dpi()));
}

}  // namespace win
