// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/EnergyPlot.h"

#include <algorithm>
#include <cmath>

namespace quendrel {

// Reduces the energy curves to a bounded number of points for drawing. EnergyPlot::Add feeds one
// sample to a set of buckets per curve, and the buckets widen when a step would fall beyond the
// last allowed one. They need their points in step order, so a step below the newest first goes
// through Cut, which moves the points from there on to the undone stretch and rebuilds the live
// buckets from the rest. Zoomed views bypass these stored buckets: CurveInRange goes back to the
// samples and buckets only those in view.
MinMaxBuckets::MinMaxBuckets(std::size_t maxBuckets)
    : maxBuckets_(std::max<std::size_t>(maxBuckets, 1)) {}

void MinMaxBuckets::Add(PlotPoint point) {
    if (buckets_.empty())
        origin_ = point.step;
    newest_ = point;
    // Ids count widths from the first point: with origin 100 and width 4, step 107 has id 1.
    std::int64_t id = (point.step - origin_) / width_;
    // One widening may not be enough after a large jump. With 500 buckets at width 1, a step 1200
    // past the origin has id 1200, then 600, and fits as 300 at width 4.
    while (id >= static_cast<std::int64_t>(maxBuckets_)) {
        Halve();
        id = (point.step - origin_) / width_;
    }
    // Only the last bucket can match, because points in step order never return to an earlier id.
    if (!buckets_.empty() && buckets_.back().id == id) {
        Bucket& bucket = buckets_.back();
        // Strict comparisons keep the earliest of several equal extremes.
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
        // Halving the id gives the same result as dividing the step offset by the new width:
        // offset 7 has id 3 at width 2 and id 1 at width 4. Ids may have gaps, so neighbours in
        // the vector merge only if their halves agree: 0, 1, 2, 5 become 0, 1, 2.
        const std::int64_t id = bucket.id / 2;
        if (kept > 0 && buckets_[kept - 1].id == id) {
            Bucket& merged = buckets_[kept - 1];
            if (bucket.low.value < merged.low.value)
                merged.low = bucket.low;
            if (bucket.high.value > merged.high.value)
                merged.high = bucket.high;
            continue;
        }
        // Compacts in place; kept never runs ahead of the bucket being read, so no unread bucket
        // is overwritten.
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
    // The newest point is often neither extreme of its bucket; adding it lets the curve reach the
    // present step. It lies in the last bucket, so the step order holds.
    if (!buckets_.empty() &&
        (points.back().step != newest_.step || points.back().value != newest_.value))
        points.push_back(newest_);
    return points;
}

// MinMaxBuckets has no default constructor, so the array needs one initialiser per curve, matching
// kEnergyCurves.
EnergyPlot::EnergyPlot()
    : curves_{MinMaxBuckets(kBuckets), MinMaxBuckets(kBuckets), MinMaxBuckets(kBuckets),
              MinMaxBuckets(kBuckets), MinMaxBuckets(kBuckets)} {}

void EnergyPlot::Add(const EnergySeries& series, std::size_t index) {
    const std::int64_t step = series.samples()[index].step;
    // All curves receive the same steps, so the first answers for the rest. An equal step does not
    // cut; it joins the last bucket.
    if (!curves_[0].empty() && step < curves_[0].newestStep())
        Cut(step);
    for (int c = 0; c < kEnergyCurves; ++c)
        curves_[c].Add({step, series.CurveValue(index, static_cast<EnergyCurve>(c))});
}

std::vector<PlotPoint> Bucketed(const std::vector<PlotPoint>& points, std::size_t maxBuckets) {
    MinMaxBuckets buckets(maxBuckets);
    for (const PlotPoint& point : points)
        buckets.Add(point);
    return buckets.Points();
}

namespace {

// The index of the first point at step or later.
std::size_t FirstAtOrAfter(const std::vector<PlotPoint>& points, double step) {
    return static_cast<std::size_t>(std::lower_bound(points.begin(), points.end(), step,
                                                     [](const PlotPoint& p, double s) {
                                                         return static_cast<double>(p.step) < s;
                                                     }) -
                                    points.begin());
}

}  // namespace

// The points from step on, after the last one before it, become the undone
// stretch. Two cuts in a row (no step between them) undo the stretch of the
// first too: it goes on after the points the second cuts off.
void EnergyPlot::Cut(std::int64_t step) {
    // Must be read before lastCut_ is overwritten and the curves are rebuilt. The sample that
    // caused a cut is added at the cut's step, so a newest step still equal to it means no later
    // step has come since.
    const bool inARow = lastCut_ && curves_[0].newestStep() == *lastCut_;
    lastCut_ = step;
    for (int c = 0; c < kEnergyCurves; ++c) {
        std::vector<PlotPoint> points = curves_[c].Points();
        const std::size_t at = FirstAtOrAfter(points, static_cast<double>(step));
        // Starts one point before the cut so that the undone line joins the live one: of steps 0,
        // 5, 10, 20 cut at 10, the undone stretch gets 5, 10, 20 and the curve keeps 0, 5. It
        // cannot be empty, since the newest point lies after the cut.
        std::vector<PlotPoint> undone(
            points.begin() + static_cast<std::ptrdiff_t>(at > 0 ? at - 1 : 0), points.end());
        if (inARow) {
            const std::vector<PlotPoint>& earlier = undone_[c];
            // Steps are whole numbers, so adding 0.5 finds the first earlier point strictly after
            // the last one just cut, and no step is repeated.
            undone.insert(
                undone.end(),
                earlier.begin() + static_cast<std::ptrdiff_t>(FirstAtOrAfter(
                                      earlier, static_cast<double>(undone.back().step) + 0.5)),
                earlier.end());
        }
        // Bucketing again keeps the joined stretch within its bound however many cuts follow each
        // other.
        undone_[c] = Bucketed(undone, kBuckets);
        points.resize(at);
        // Fresh buckets start at width 1 again and widen only as far as the remaining points need.
        curves_[c] = MinMaxBuckets(kBuckets);
        for (const PlotPoint& point : points)
            curves_[c].Add(point);
    }
}

void EnergyPlot::Clear() {
    for (MinMaxBuckets& curve : curves_)
        curve = MinMaxBuckets(kBuckets);
    for (std::vector<PlotPoint>& undone : undone_)
        undone.clear();
    // A leftover cut step could make the first cut of the new curves look like the second in a
    // row.
    lastCut_.reset();
}

std::pair<std::int64_t, std::int64_t> EnergyPlot::Steps() const {
    const MinMaxBuckets& live = curves_[0];
    const std::vector<PlotPoint>& undone = undone_[0];
    if (live.empty() && undone.empty())
        return {0, 0};
    if (undone.empty())
        return {live.firstStep(), live.newestStep()};
    if (live.empty())
        return {undone.front().step, undone.back().step};
    return {std::min(live.firstStep(), undone.front().step),
            std::max(live.newestStep(), undone.back().step)};
}

std::vector<PlotPoint> EnergyPlot::Points(EnergyCurve curve) const {
    return curves_[static_cast<int>(curve)].Points();
}

namespace {

// The samples of range whose steps lie in [first, last], with the neighbour
// on either side within range.
SampleRange StepsInRange(const std::vector<EnergySample>& samples, SampleRange range, double first,
                         double last) {
    const auto rangeBegin = samples.begin() + static_cast<std::ptrdiff_t>(range.first);
    const auto rangeEnd = samples.begin() + static_cast<std::ptrdiff_t>(range.last);
    const auto begin = std::lower_bound(
        rangeBegin, rangeEnd, first,
        [](const EnergySample& s, double step) { return static_cast<double>(s.step) < step; });
    const auto end = std::upper_bound(
        begin, rangeEnd, last,
        [](double step, const EnergySample& s) { return step < static_cast<double>(s.step); });
    auto from = static_cast<std::size_t>(begin - samples.begin());
    auto to = static_cast<std::size_t>(end - samples.begin());
    // Widening by one sample stays inside the stretch. For steps 0, 10, 20, 30, 40 and a view of
    // 15 to 25, the search finds 20 alone and the result covers 10, 20, 30.
    if (from > range.first)
        --from;
    if (to < range.last)
        ++to;
    return {from, to};
}

}  // namespace

std::vector<PlotPoint> CurveInRange(const EnergySeries& series, EnergyCurve curve, double first,
                                    double last) {
    const std::vector<EnergySample>& samples = series.samples();
    // Of the stretches wholly before or after the range only the nearest
    // one gives its neighbour.
    std::vector<SampleRange> shown;
    bool previousBefore = false;
    for (SampleRange stretch : series.LiveStretches()) {
        const bool before = static_cast<double>(samples[stretch.last - 1].step) < first;
        // The stretch before this one also ended ahead of the view, so its neighbour is no longer
        // the nearest.
        if (before && previousBefore)
            shown.pop_back();
        shown.push_back(StepsInRange(samples, stretch, first, last));
        previousBefore = before;
        // Stretches come in step order, so this one has already supplied the neighbour on the
        // right.
        if (static_cast<double>(samples[stretch.first].step) > last)
            break;
    }
    MinMaxBuckets buckets(EnergyPlot::kBuckets);
    for (SampleRange range : shown) {
        for (std::size_t k = range.first; k < range.last; ++k)
            buckets.Add({samples[k].step, series.CurveValue(k, curve)});
    }
    return buckets.Points();
}

std::vector<PlotPoint> PointsInRange(const std::vector<PlotPoint>& points, double first,
                                     double last) {
    std::size_t from = FirstAtOrAfter(points, first);
    // The next double above last turns "at or after" into "after", so a point exactly at last
    // stays in.
    std::size_t to = FirstAtOrAfter(points, std::nextafter(last, HUGE_VAL));
    if (from > 0)
        --from;
    if (to < points.size())
        ++to;
    return {points.begin() + static_cast<std::ptrdiff_t>(from),
            points.begin() + static_cast<std::ptrdiff_t>(to)};
}

double RoundTickInterval(double span, int maxTicks) {
    // The negated comparison also catches a span that is not a number.
    if (!(span > 0) || !std::isfinite(span) || maxTicks < 1)
        return 1;
    const double rough = span / maxTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // A span of 130 with 5 ticks gives rough 26 and power 10; 10 and 20 are too small, so 50 is
    // returned. The tolerance stops rounding error from pushing an exact fit up to the next
    // factor.
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough * (1 - 1e-12))
            return factor * power;
    }
    return 10 * power;
}

}  // namespace quendrel
