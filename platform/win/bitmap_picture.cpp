/*
 * Loads a bitmap from the program's own module, measures it and stretches it onto the form without
 * its key colour. The public constructor loads the bitmap and hands it to the private one, which
 * sizes the control by it and reads the key colour once, for Paint to use. A bitmap that failed to
 * load leaves a control of size 0 by 0 that paints nothing.
 */
#include "bitmap_picture.h"

namespace win {

namespace {

HBITMAP LoadBitmapResource(const wchar_t* name)
{
    return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

SIZE SizeOf(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace

Bounds TBitmapPicture::BoundsOf(POINT place, HBITMAP bitmap)
{
    const SIZE size = SizeOf(bitmap);
    return Bounds{place.x, place.y, size.cx, size.cy};
}

TBitmapPicture::TBitmapPicture(TForm& parent, POINT designPlace, const wchar_t* resourceName)
    : TBitmapPicture(parent, designPlace, LoadBitmapResource(resourceName))
{
}

TBitmapPicture::TBitmapPicture(TForm& parent, POINT designPlace, HBITMAP bitmap)
    : TGraphicControl(parent, BoundsOf(designPlace, bitmap)), bitmap_(bitmap), size_(SizeOf(bitmap))
{
    if (!bitmap_) return;
    const WindowDC screen(nullptr);
    const UniqueMemoryDC memory(CreateCompatibleDC(screen.get()));
    const SelectedObject selected(memory.get(), bitmap_.get());
    // Rows count from the top: in a bitmap 16 pixels high the bottom-left pixel is at y = 15.
    transparent_ = GetPixel(memory.get(), 0, size_.cy - 1);
}

void TBitmapPicture::Paint(HDC dc, const RECT& rect)
{
    if (!bitmap_) return;
    const UniqueMemoryDC memory(CreateCompatibleDC(dc));
    const SelectedObject selected(memory.get(), bitmap_.get());
    TransparentBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory.get(), 0, 0,
                   size_.cx, size_.cy, transparent_);
}

}  // namespace win
