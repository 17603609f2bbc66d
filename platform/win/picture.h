// Pictures: JPEG and PNG from the program's resources, decoded with WIC when first
// drawn and resized as they are decoded, straight to the size they are drawn at, with
// good quality: no full-size copy of the pixels is made or kept. The drawn copy serves
// the paints that follow; another size (another screen density) decodes it again. And
// the windowless picture control that a form paints and hands its mouse events to.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "control.h"
#include "handle.h"

namespace win {

class TPicture {
public:
    TPicture() = default;
    // The picture kept as an RCDATA resource of the program file; raises when the
    // program has none of that name.
    static TPicture FromResource(const wchar_t* name);
    // Encoded bytes that stay where they are for as long as the picture lives.
    static TPicture FromBytes(const void* data, size_t size);

    bool Empty() const noexcept { return size_ == 0; }

    // Draws the picture stretched to the rectangle, blended where it is transparent.
    // Raises "Invalid picture" when it cannot be decoded; it is tried once, and draws
    // nothing from then on.
    void Draw(HDC dc, const RECT& rect);

private:
    void Decode(int width, int height, uint32_t* pixels) const;

    const BYTE* data_ = nullptr;  // the encoded picture
    size_t size_ = 0;
    bool broken_ = false;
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

    std::function<void(MouseButton button, Shift shift, int x, int y)> OnMouseDown;
    std::function<void(Shift shift, int x, int y)> OnMouseMove;

    void Paint(HDC dc, const RECT& rect) override;
    void MouseDown(MouseButton button, Shift shift, int x, int y) override;
    void MouseMove(Shift shift, int x, int y) override;

private:
    TPicture picture_;
};

}  // namespace win
