#include "image_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace win {

namespace {

struct Tap {
    int index;
    float weight;
};

// For each destination position, the source positions it takes from and their weights
// (summing to 1).
std::vector<std::vector<Tap>> Taps(int sourceSize, int targetSize)
{
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(targetSize));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i) {
        auto& out = taps[static_cast<size_t>(i)];
        if (scale >= 1.0) {
            const double begin = i * scale;
            const double end = begin + scale;
            for (int s = static_cast<int>(begin); s < sourceSize && s < end; ++s) {
                const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
                if (covered > 0) out.push_back({s, static_cast<float>(covered / scale)});
            }
        } else {
            const double center = std::clamp((i + 0.5) * scale - 0.5, 0.0, sourceSize - 1.0);
            const int low = static_cast<int>(std::floor(center));
            const int high = std::min(low + 1, sourceSize - 1);
            const float f = static_cast<float>(center - low);
            out.push_back({low, 1.0f - f});
            if (high != low) out.push_back({high, f});
        }
    }
    return taps;
}

using Channels = std::array<float, 4>;

Channels Unpack(uint32_t pixel)
{
    return {float(pixel & 0xFF), float((pixel >> 8) & 0xFF), float((pixel >> 16) & 0xFF), float(pixel >> 24)};
}

uint32_t Pack(const Channels& c)
{
    uint32_t pixel = 0;
    for (int k = 3; k >= 0; --k) {
        const long v = std::lround(std::clamp(c[static_cast<size_t>(k)], 0.0f, 255.0f));
        pixel = (pixel << 8) | static_cast<uint32_t>(v);
    }
    return pixel;
}

}  // namespace

PixelImage ResizeImage(const PixelImage& source, int width, int height)
{
    PixelImage result{width, height, {}};
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return result;
    const auto across = Taps(source.width, width);
    const auto down = Taps(source.height, height);

    // Rows first, into floating point, then columns.
    std::vector<Channels> rows(static_cast<size_t>(width) * static_cast<size_t>(source.height));
    for (int y = 0; y < source.height; ++y) {
        const uint32_t* in = &source.pixels[static_cast<size_t>(y) * static_cast<size_t>(source.width)];
        for (int x = 0; x < width; ++x) {
            Channels sum{};
            for (const Tap& tap : across[static_cast<size_t>(x)]) {
                const Channels c = Unpack(in[tap.index]);
                for (size_t k = 0; k < 4; ++k) sum[k] += c[k] * tap.weight;
            }
            rows[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = sum;
        }
    }
    result.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Channels sum{};
            for (const Tap& tap : down[static_cast<size_t>(y)]) {
                const Channels& c = rows[static_cast<size_t>(tap.index) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                for (size_t k = 0; k < 4; ++k) sum[k] += c[k] * tap.weight;
            }
            result.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = Pack(sum);
        }
    }
    return result;
}

}  // namespace win
