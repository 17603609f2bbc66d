#include "text_metrics.h"

#include "handle.h"

namespace win {

SIZE MeasureText(HWND window, HFONT font, std::wstring_view text, UINT format, int wrapWidth)
{
    const WindowDC dc(window);
    const SelectedObject selected(dc.get(), font);
    RECT rect{0, 0, wrapWidth, 0};
    DrawTextW(dc.get(), text.data(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace win
