#include "font.h"

#include "dpi.h"

namespace win {

UniqueFont CreateFontFor(const FontSpec& design, int dpi)
{
    return UniqueFont(CreateFontW(-ScaleForDpi(design.height, dpi), 0, 0, 0, design.weight, FALSE, FALSE, FALSE,
                                  design.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, design.face.c_str()));
}

}  // namespace win
