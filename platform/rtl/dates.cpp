#include "dates.h"

namespace rtl {

int DayOfWeek(int year, int month, int day) noexcept
{
    // Sakamoto's method: 0 = Sunday.
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    const int w = (year + year / 4 - year / 100 + year / 400 + kOffsets[(month - 1) % 12] + day) % 7;
    return w + 1;
}

}  // namespace rtl
