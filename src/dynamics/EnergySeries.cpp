// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/EnergySeries.h"

#include <algorithm>

#include "dynamics/Energy.h"

namespace quendrel {

void EnergySeries::SampleNow(std::int64_t step) {
    const EnergyFigures figures = PresentEnergy();
    const EnergyTransfers moved = TransfersSoFar();
    Add({step, figures.kinetic, figures.potential, figures.total, moved.removedByCooling,
         moved.addedByWarming, false});
}

void EnergySeries::Add(EnergySample sample) {
    sample.afterEvent = eventPending_;
    if (eventPending_)
        balanceStart_ = samples_.size();
    eventPending_ = false;
    samples_.push_back(sample);
}

Extended EnergySeries::Balance() const {
    if (samples_.empty())
        return 0;
    const EnergySample& start = samples_[balanceStart_];
    const EnergySample& last = samples_.back();
    return (last.total - start.total) + (last.removed - start.removed) - (last.added - start.added);
}

void EnergySeries::Clear() {
    samples_.clear();
    balanceStart_ = 0;
    eventPending_ = true;
}

std::vector<PlotPoint> ThinForPlot(const std::vector<PlotPoint>& points, std::size_t maxPoints) {
    if (points.size() <= maxPoints || maxPoints < 3)
        return points;
    const std::size_t buckets = (maxPoints - 1) / 2;
    const std::size_t perBucket = (points.size() - 1 + buckets - 1) / buckets;
    std::vector<PlotPoint> thinned;
    for (std::size_t begin = 0; begin + 1 < points.size(); begin += perBucket) {
        const auto first = points.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = points.begin() + static_cast<std::ptrdiff_t>(
                                               std::min(begin + perBucket, points.size() - 1));
        const auto [low, high] = std::minmax_element(
            first, last, [](const PlotPoint& a, const PlotPoint& b) { return a.value < b.value; });
        if (low == high) {
            thinned.push_back(*low);
        } else {
            thinned.push_back(low->step < high->step ? *low : *high);
            thinned.push_back(low->step < high->step ? *high : *low);
        }
    }
    thinned.push_back(points.back());
    return thinned;
}

}  // namespace quendrel
