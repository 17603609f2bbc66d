// Painting through an off-screen bitmap, so that a window never shows half a frame.
#pragma once

#include <windows.h>

#include <functional>

namespace win {

// Calls paint with a memory device context whose coordinates are those of dc, then
// copies the area onto dc. When paint raises, nothing is copied and the buffer is
// freed before the exception goes on.
void PaintBuffered(HDC dc, const RECT& area, const std::function<void(HDC)>& paint);

}  // namespace win
