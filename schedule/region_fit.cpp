#include "region_fit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace schedule {

OffsetFit FitOffset(const std::vector<ShownTimes>& reference, const std::vector<ShownTimes>& region)
{
    if (reference.empty() || reference.size() != region.size())
        throw std::invalid_argument("FitOffset needs the same days, at least one, for both places");
    int smallest = region[0].morning - reference[0].morning;
    int largest = smallest;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        for (const int difference :
             {region[i].morning - reference[i].morning, region[i].evening - reference[i].evening}) {
            smallest = std::min(smallest, difference);
            largest = std::max(largest, difference);
        }
    }
    // The middle of the range of differences, toward the earlier offset when it falls between two minutes.
    const int offset = static_cast<int>(std::floor((smallest + largest) / 2.0));
    return {offset, std::max(largest - offset, offset - smallest)};
}

}  // namespace schedule
