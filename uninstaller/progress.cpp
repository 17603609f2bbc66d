#include "progress.h"

#include <cfenv>
#include <cmath>

namespace tidewipe {

int32_t ProgressPercent(int64_t walked, int64_t count) noexcept
{
    const long double quotient = static_cast<long double>(walked) / static_cast<long double>(count);
    // The default rounding mode of the floating-point unit sends ties to the even neighbour.
    return static_cast<int32_t>(std::nearbyint(quotient * 100.0L));
}

bool UsesTahoma(bool versionKnown, unsigned long major, unsigned long minor) noexcept
{
    return versionKnown && ((major == 4 && minor != 0) || major > 4);
}

}  // namespace tidewipe
