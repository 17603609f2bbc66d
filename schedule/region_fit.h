// One whole-minute offset per region, since the widget shifts both times of the
// day by the same region offset.
#pragma once

#include <vector>

namespace schedule {

// The times the widget would show, in minutes after midnight, day by day.
struct ShownTimes {
    int morning = 0;
    int evening = 0;
};

struct OffsetFit {
    int offsetMinutes = 0;
    int largestErrorMinutes = 0;  // over both times of every day
};

// The smallest and the largest difference between a region's times and the reference's, as
// the days come in; the best offset lies in their middle.
class DifferenceRange {
public:
    void Add(int difference);
    void Add(ShownTimes reference, ShownTimes region);
    bool Empty() const { return empty_; }
    int Spread() const { return largest_ - smallest_; }
    // The middle of the range, toward the earlier offset when it falls between two minutes.
    // Needs at least one difference.
    OffsetFit Fit() const;

private:
    bool empty_ = true;
    int smallest_ = 0;
    int largest_ = 0;
};

// The offset that minimises the largest difference between the reference times
// shifted by it and the region's own times; of two equally good offsets, the
// earlier. Both lists hold the same days in the same order, at least one.
OffsetFit FitOffset(const std::vector<ShownTimes>& reference, const std::vector<ShownTimes>& region);

}  // namespace schedule
