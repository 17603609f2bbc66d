#include "region_fit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace schedule {

void DifferenceRange::Add(int difference)
{
    smallest_ = empty_ ? difference : std::min(smallest_, difference);
    largest_ = empty_ ? difference : std::max(largest_, difference);
    empty_ = false;
}

void DifferenceRange::Add(ShownTimes reference, ShownTimes region)
{
    Add(region.morning - reference.morning);
    Add(region.evening - reference.evening);
}

OffsetFit DifferenceRange::Fit() const
{
    if (empty_) throw std::logic_error("DifferenceRange::Fit needs at least one difference");
    const int offset = static_cast<int>(std::floor((smallest_ + largest_) / 2.0));
    return {offset, std::max(largest_ - offset, offset - smallest_)};
}

OffsetFit FitOffset(const std::vector<ShownTimes>& reference, const std::vector<ShownTimes>& region)
{
    if (reference.empty() || reference.size() != region.size())
        throw std::invalid_argument("FitOffset needs the same days, at least one, for both places");
    DifferenceRange range;
    for (std::size_t i = 0; i < reference.size(); ++i) range.Add(reference[i], region[i]);
    return range.Fit();
}

}  // namespace schedule
