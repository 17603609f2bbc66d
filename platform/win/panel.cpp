#include "panel.h"

#include "handle.h"

namespace win {

TPanel::TPanel(TForm& parent, Bounds bounds, COLORREF color) : TGraphicControl(parent, bounds), color_(color) {}

void TPanel::Paint(HDC dc, const RECT& rect)
{
    const UniqueBrush brush(CreateSolidBrush(color_));
    FillRect(dc, &rect, brush.get());
}

}  // namespace win
