// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/EnergyPlot.h"

#include <algorithm>
#include <cmath>

namespace quendrel {

MinMaxBuckets::MinMaxBuckets(std::size_t maxBuckets)
    : maxBuckets_(std::max<std::size_t>(maxBuckets, 1)) {}

void MinMaxBuckets::Add(PlotPoint point) {
    if (buckets_.empty())
        origin_ = point.step;
    newest_ = point;
    std::int64_t id = (point.step - origin_) / width_;
    while (id >= static_cast<std::int64_t>(maxBuckets_)) {
        Halve();
        id = (point.step - origin_) / width_;
    }
    if (!buckets_.empty() && buckets_.back().id == id) {
        Bucket& bucket = buckets_.back();
        if (point.value < bucket.low.value)
            bucket.low = point;
        if (point.value > bucket.high.value)
            bucket.high = point;
        return;
    }
    buckets_.push_back({id, point, point});
}

// Each two neighbouring buckets become one twice as wide.
void MinMaxBuckets::Halve() {
    width_ *= 2;
    std::size_t kept = 0;
    for (const Bucket& bucket : buckets_) {
        const std::int64_t id = bucket.id / 2;
        if (kept > 0 && buckets_[kept - 1].id == id) {
            Bucket& merged = buckets_[kept - 1];
            if (bucket.low.value < merged.low.value)
                merged.low = bucket.low;
            if (bucket.high.value > merged.high.value)
                merged.high = bucket.high;
            continue;
        }
        buckets_[kept++] = {id, bucket.low, bucket.high};
    }
    buckets_.resize(kept);
}

std::vector<PlotPoint> MinMaxBuckets::Points() const {
    std::vector<PlotPoint> points;
    points.reserve(2 * buckets_.size() + 1);
    for (const Bucket& bucket : buckets_) {
        const bool lowFirst = bucket.low.step <= bucket.high.step;
        points.push_back(lowFirst ? bucket.low : bucket.high);
        if (bucket.low.step != bucket.high.step || bucket.low.value != bucket.high.value)
            points.push_back(lowFirst ? bucket.high : bucket.low);
    }
    if (!buckets_.empty() &&
        (points.back().step != newest_.step || points.back().value != newest_.value))
        points.push_back(newest_);
    return points;
}

EnergyPlot::EnergyPlot()
    : curves_{MinMaxBuckets(kBuckets), MinMaxBuckets(kBuckets), MinMaxBuckets(kBuckets),
              MinMaxBuckets(kBuckets), MinMaxBuckets(kBuckets)} {}

void EnergyPlot::Add(const EnergySeries& series, std::size_t index) {
    const std::int64_t step = series.samples()[index].axisStep;
    for (int c = 0; c < kEnergyCurves; ++c)
        curves_[c].Add({step, series.CurveValue(index, static_cast<EnergyCurve>(c))});
}

void EnergyPlot::Clear() {
    for (MinMaxBuckets& curve : curves_)
        curve = MinMaxBuckets(kBuckets);
}

std::vector<PlotPoint> EnergyPlot::Points(EnergyCurve curve) const {
    return curves_[static_cast<int>(curve)].Points();
}

std::vector<PlotPoint> CurveInRange(const EnergySeries& series, EnergyCurve curve, double first,
                                    double last) {
    const std::vector<EnergySample>& samples = series.samples();
    const auto begin = std::lower_bound(
        samples.begin(), samples.end(), first,
        [](const EnergySample& s, double step) { return static_cast<double>(s.axisStep) < step; });
    const auto end = std::upper_bound(
        begin, samples.end(), last,
        [](double step, const EnergySample& s) { return step < static_cast<double>(s.axisStep); });
    auto from = static_cast<std::size_t>(begin - samples.begin());
    auto to = static_cast<std::size_t>(end - samples.begin());
    if (from > 0)
        --from;
    if (to < samples.size())
        ++to;
    MinMaxBuckets buckets(EnergyPlot::kBuckets);
    for (std::size_t k = from; k < to; ++k)
        buckets.Add({samples[k].axisStep, series.CurveValue(k, curve)});
    return buckets.Points();
}

double RoundTickInterval(double span, int maxTicks) {
    if (!(span > 0) || !std::isfinite(span) || maxTicks < 1)
        return 1;
    const double rough = span / maxTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough * (1 - 1e-12))
            return factor * power;
    }
    return 10 * power;
}

}  // namespace quendrel
