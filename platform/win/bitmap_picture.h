// A picture of a bitmap from the program's resources, drawn transparent: the colour
// of its bottom-left pixel is not drawn, so what lies below shows through. It sizes
// itself to its bitmap (in design pixels) and is scaled with its form.
#pragma once

#include <string>

#include "control.h"
#include "handle.h"

namespace win {

class TBitmapPicture : public TGraphicControl {
public:
    TBitmapPicture(TForm& parent, POINT designPlace, const wchar_t* resourceName);
    void Paint(HDC dc, const RECT& rect) override;

private:
    TBitmapPicture(TForm& parent, POINT designPlace, HBITMAP bitmap);
    static Bounds BoundsOf(POINT place, HBITMAP bitmap);

    UniqueBitmap bitmap_;
    SIZE size_{};
    COLORREF transparent_ = CLR_INVALID;  // the colour that is not drawn
};

}  // namespace win
