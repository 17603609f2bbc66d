#include "image_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace win {

namespace {

// Weights are fixed-point numbers with this many fraction bits; a source pixel's
// channel (8 bits) times a weight, summed over the taps, stays well inside 32 bits.
constexpr int kWeightBits = 14;
constexpr uint32_t kOne = 1u << kWeightBits;

struct Tap {
    int index;
    uint32_t weight;  // in units of 1 / kOne
};

// For each destination position, the source positions it takes from (consecutive ones)
// and their weights, which sum to exactly kOne: a flat colour stays exactly flat.
std::vector<std::vector<Tap>> Taps(int sourceSize, int targetSize)
{
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(targetSize));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    std::vector<std::pair<int, double>> exact;
    for (int i = 0; i < targetSize; ++i) {
        exact.clear();
        if (scale >= 1.0) {
            const double begin = i * scale;
            const double end = begin + scale;
            for (int s = static_cast<int>(begin); s < sourceSize && s < end; ++s) {
                const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
                if (covered > 0) exact.emplace_back(s, covered / scale);
            }
        } else {
            const double center = std::clamp((i + 0.5) * scale - 0.5, 0.0, sourceSize - 1.0);
            const int low = static_cast<int>(std::floor(center));
            const int high = std::min(low + 1, sourceSize - 1);
            const double f = center - low;
            exact.emplace_back(low, 1.0 - f);
            if (high != low) exact.emplace_back(high, f);
        }
        auto& out = taps[static_cast<size_t>(i)];
        uint32_t sum = 0;
        for (const auto& [index, weight] : exact) {
            out.push_back({index, static_cast<uint32_t>(std::lround(weight * kOne))});
            sum += out.back().weight;
        }
        // What rounding left over goes to the heaviest tap.
        auto heaviest =
            std::max_element(out.begin(), out.end(), [](const Tap& a, const Tap& b) { return a.weight < b.weight; });
        heaviest->weight += kOne - sum;
    }
    return taps;
}

// One pixel's four channels, weighted sums in fixed point.
using Channels = std::array<uint32_t, 4>;

// The source row resized across: each destination pixel's channels times kOne.
void ResizeAcross(const uint32_t* source, const std::vector<std::vector<Tap>>& across, Channels* row)
{
    for (size_t x = 0; x < across.size(); ++x) {
        Channels sum{};
        for (const Tap& tap : across[x]) {
            const uint32_t pixel = source[tap.index];
            for (size_t k = 0; k < 4; ++k) sum[k] += ((pixel >> (8 * k)) & 0xFF) * tap.weight;
        }
        row[x] = sum;
    }
}

}  // namespace

void ResizeRows(int sourceWidth, int sourceHeight, const RowReader& readRow, int width, int height, uint32_t* out)
{
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    const auto across = Taps(sourceWidth, width);
    const auto down = Taps(sourceHeight, height);

    // The source rows resized across, in a ring that holds as many as one output row
    // takes from; the rows an output row takes from only ever move down.
    size_t window = 1;
    for (const auto& taps : down) window = std::max(window, taps.size());
    const auto columns = static_cast<size_t>(width);
    std::vector<Channels> ring(window * columns);
    std::vector<uint32_t> source(static_cast<size_t>(sourceWidth));
    const auto slot = [&](int row) { return &ring[static_cast<size_t>(row) % window * columns]; };

    int next = 0;  // the next source row to read
    for (int y = 0; y < height; ++y) {
        const auto& taps = down[static_cast<size_t>(y)];
        for (; next <= taps.back().index; ++next) {
            readRow(next, source.data());
            ResizeAcross(source.data(), across, slot(next));
        }
        uint32_t* target = out + static_cast<size_t>(y) * columns;
        for (size_t x = 0; x < columns; ++x) {
            std::array<uint64_t, 4> sum{};
            for (const Tap& tap : taps) {
                const Channels& c = slot(tap.index)[x];
                for (size_t k = 0; k < 4; ++k) sum[k] += static_cast<uint64_t>(c[k]) * tap.weight;
            }
            // Rounded to the nearest level; the weights sum to one, so no channel passes 255.
            uint32_t pixel = 0;
            for (size_t k = 0; k < 4; ++k)
                pixel |= static_cast<uint32_t>((sum[k] + (uint64_t{1} << (2 * kWeightBits - 1))) >> (2 * kWeightBits))
                         << (8 * k);
            target[x] = pixel;
        }
    }
}

}  // namespace win
