// The worker's published progress and the font choice of the window: plain rules,
// kept apart from the window so that they are tested natively.
#pragma once

#include <cstdint>

namespace tidewipe {

// The percentage of lines walked: the quotient of the two whole numbers in extended
// precision (64 significant bits, rounded to the nearest, ties to even), times 100 in
// that precision, rounded to the nearest whole number with ties going to the even
// neighbour. Worked out in whole numbers, so that the result is the same on every
// thread: a thread that CreateThread starts has the x87 unit at 53 bits, the main
// thread at 64. Walked runs from 0 to count, and count must be above 0.
int32_t ProgressPercent(int64_t walked, int64_t count) noexcept;

// Whether the window shows "Tahoma" instead of "MS Sans Serif": when the version is
// known and is 4.x with x not 0, or above 4.
bool UsesTahoma(bool versionKnown, unsigned long major, unsigned long minor) noexcept;

}  // namespace tidewipe
