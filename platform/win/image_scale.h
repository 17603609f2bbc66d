// Resizing decoded pictures with good quality: an area average when shrinking, so
// that every source pixel counts, and bilinear interpolation when enlarging.
#pragma once

#include <cstdint>
#include <vector>

namespace win {

// Premultiplied BGRA pixels, rows from the top, no padding.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

PixelImage ResizeImage(const PixelImage& source, int width, int height);

}  // namespace win
