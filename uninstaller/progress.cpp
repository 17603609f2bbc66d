#include "progress.h"

namespace tidewipe {

namespace {

// The significand bits of the extended format.
constexpr int kSignificandBits = 64;
constexpr uint64_t kTopBit = uint64_t{1} << 63;
constexpr uint64_t kLow32 = 0xFFFF'FFFFu;

// A positive number significand × 2^-scale, its significand normalised to 64 bits.
struct Extended {
    uint64_t significand;
    int scale;
};

// Rounding to the nearest with ties to the even neighbour adds one to the kept part
// when the dropped part is above one half, or exactly one half beside an odd kept part.
bool RoundsUp(bool keptIsOdd, bool atLeastHalf, bool aboveHalf)
{
    return atLeastHalf && (aboveHalf || keptIsOdd);
}

// walked / count, 0 < walked < count, rounded to 64 significant bits, by long division
// one bit at a time (the remainder stays below count, so doubling it never overflows).
Extended Quotient(uint64_t walked, uint64_t count)
{
    uint64_t remainder = walked;
    int leadingZeros = 0;
    while (remainder * 2 < count) {
        remainder *= 2;
        ++leadingZeros;
    }
    uint64_t significand = 0;
    for (int bit = 0; bit < kSignificandBits; ++bit) {
        remainder *= 2;
        significand <<= 1;
        if (remainder >= count) {
            remainder -= count;
            significand |= 1;
        }
    }
    remainder *= 2;
    const bool half = remainder >= count;
    if (half) remainder -= count;
    Extended q{significand, kSignificandBits + leadingZeros};
    if (RoundsUp(significand & 1, half, remainder != 0) && ++q.significand == 0) {
        q.significand = kTopBit;
        --q.scale;
    }
    return q;
}

// q × 100, rounded to 64 significant bits. The product has 70 or 71 bits; it is held
// in two 64-bit halves, formed from 32-bit pieces.
Extended TimesHundred(Extended q)
{
    const uint64_t high = (q.significand >> 32) * 100;  // below 2^39
    const uint64_t low = (q.significand & kLow32) * 100;
    const uint64_t lowSum = (high << 32) + low;
    const uint64_t top = (high >> 32) + (lowSum < low ? 1 : 0);  // the bits above the 64th
    int extra = 0;
    while ((top >> extra) != 0) ++extra;  // 6 or 7
    const uint64_t kept = (lowSum >> extra) | (top << (kSignificandBits - extra));
    const uint64_t dropped = lowSum & ((uint64_t{1} << extra) - 1);
    const uint64_t halfWay = uint64_t{1} << (extra - 1);
    Extended product{kept, q.scale - extra};
    if (RoundsUp(kept & 1, dropped >= halfWay, dropped > halfWay) && ++product.significand == 0) {
        product.significand = kTopBit;
        --product.scale;
    }
    return product;
}

// The whole number nearest to the value, ties to the even neighbour.
int32_t Nearest(Extended value)
{
    if (value.scale > kSignificandBits) return 0;  // below one half
    if (value.scale == kSignificandBits) {
        // Between one half and one: a tie rounds to 0.
        return value.significand > kTopBit ? 1 : 0;
    }
    const uint64_t whole = value.significand >> value.scale;
    const uint64_t fraction = value.significand & ((uint64_t{1} << value.scale) - 1);
    const uint64_t halfWay = uint64_t{1} << (value.scale - 1);
    const bool up = fraction > halfWay || (fraction == halfWay && (whole & 1));
    return static_cast<int32_t>(whole + (up ? 1 : 0));
}

}  // namespace

int32_t ProgressPercent(int64_t walked, int64_t count) noexcept
{
    if (walked <= 0) return 0;
    if (walked >= count) return 100;
    return Nearest(TimesHundred(Quotient(static_cast<uint64_t>(walked), static_cast<uint64_t>(count))));
}

bool UsesTahoma(bool versionKnown, unsigned long major, unsigned long minor) noexcept
{
    return versionKnown && ((major == 4 && minor != 0) || major > 4);
}

}  // namespace tidewipe
