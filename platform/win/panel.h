// A panel without bevel: an area of the form in the panel's colour, which the
// controls placed on it are drawn over.
#pragma once

#include "control.h"

namespace win {

class TPanel : public TGraphicControl {
public:
    TPanel(TForm& parent, Bounds bounds, COLORREF color);
    void Paint(HDC dc, const RECT& rect) override;

private:
    COLORREF color_;
};

}  // namespace win
