// Resizing pictures with good quality: an area average when shrinking, so that every
// source pixel counts, and bilinear interpolation when enlarging. The source comes in
// row by row, top first, and only the few rows that the next output row takes from
// are held, so a large picture is resized without a whole copy of it in memory.
#pragma once

#include <cstdint>
#include <functional>

namespace win {

// Writes source row `row` (premultiplied BGRA, sourceWidth pixels) to `pixels`. The
// rows are asked for once each, in order.
using RowReader = std::function<void(int row, uint32_t* pixels)>;

// Resizes a sourceWidth x sourceHeight picture into width x height premultiplied BGRA
// pixels at `out`, rows from the top, no padding.
void ResizeRows(int sourceWidth, int sourceHeight, const RowReader& readRow, int width, int height, uint32_t* out);

}  // namespace win
