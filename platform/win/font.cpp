#include "font.h"

#include "dpi.h"

namespace win {

UniqueFont CreateFontFor(const FontSpec& spec, int dpi)
{
    return UniqueFont(CreateFontW(-ScaleForDpi(spec.height, dpi), 0, 0, 0, spec.weight, FALSE, FALSE, FALSE,
                                  spec.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, spec.face.c_str()));
}

}  // namespace win
