// Pictures: JPEG and PNG decoded with WIC from the program's resources, drawn
// stretched from the full-size source with good quality; and the windowless picture
// control that a form paints and hands its mouse events to.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>

#include "control.h"
#include "handle.h"
#include "image_scale.h"

namespace win {

class TPicture {
public:
    TPicture() = default;
    // Decodes the picture kept as an RCDATA resource of the program file.
    static TPicture FromResource(const wchar_t* name);
    static TPicture FromBytes(const void* data, size_t size);

    int Width() const noexcept { return source_.width; }
    int Height() const noexcept { return source_.height; }
    bool Empty() const noexcept { return source_.pixels.empty(); }

    // Draws the picture stretched to the rectangle, blended where it is transparent.
    // The scaled copy is kept for the next paint of the same size.
    void Draw(HDC dc, const RECT& rect);

private:
    PixelImage source_;
    bool transparent_ = false;
    UniqueBitmap scaled_;
    SIZE scaledSize_{};
};

struct ImageParams {
    Bounds bounds{};
    const wchar_t* resource = nullptr;  // RCDATA name of the picture
};

class TImage : public TGraphicControl {
public:
    TImage(TForm& parent, ImageParams params);

    TPicture& Picture() noexcept { return picture_; }

    std::function<void(MouseButton button, Shift shift, int x, int y)> OnMouseDown;
    std::function<void(Shift shift, int x, int y)> OnMouseMove;

    void Paint(HDC dc, const RECT& rect) override;
    void MouseDown(MouseButton button, Shift shift, int x, int y) override;
    void MouseMove(Shift shift, int x, int y) override;

private:
    TPicture picture_;
};

}  // namespace win
