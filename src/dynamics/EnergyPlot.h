// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the energy window plots of a series, at a bounded cost: each curve as
// the lowest and highest value of each bucket of steps (a few hundred
// buckets, their width doubling as the series grows), kept as the samples
// come so that a refresh never walks the whole series; the points of a
// zoomed range from the samples in that range; and round tick steps. Each
// sample is plotted at its step: when an event puts the step back (an
// undo), the points from that step on leave the curve for its undone
// stretch, which the window shows faded.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "dynamics/EnergySeries.h"

namespace quendrel {

// A plotted point: its place on the step axis and its value.
struct PlotPoint {
    std::int64_t step;
    double value;
};

// The lowest and highest point of each bucket of steps, for points that
// come in step order. The buckets are a power of two steps wide, counted
// from the first point; when more than maxBuckets would be needed, each two
// neighbours become one.
class MinMaxBuckets {
  public:
    explicit MinMaxBuckets(std::size_t maxBuckets);

    void Add(PlotPoint point);
    // The lowest and highest point of each bucket in step order (one when
    // they are the same), then the newest point: at most 2 maxBuckets + 1.
    std::vector<PlotPoint> Points() const;
    bool empty() const { return buckets_.empty(); }
    std::int64_t width() const { return width_; }
    // The first and the newest point's step (the buckets not empty).
    std::int64_t firstStep() const { return origin_; }
    std::int64_t newestStep() const { return newest_.step; }

  private:
    struct Bucket {
        std::int64_t id;
        PlotPoint low, high;
    };
    void Halve();

    std::size_t maxBuckets_;
    std::int64_t origin_ = 0;
    std::int64_t width_ = 1;
    std::vector<Bucket> buckets_;
    PlotPoint newest_{};
};

// The buckets of every curve of a series, fed one sample at a time.
class EnergyPlot {
  public:
    // Buckets per curve: about a point per pixel of the plot's width.
    static constexpr std::size_t kBuckets = 500;

    EnergyPlot();
    // Adds the series' sample at index (the newest one). A step before the
    // newest one cuts the curves there.
    void Add(const EnergySeries& series, std::size_t index);
    void Clear();
    std::vector<PlotPoint> Points(EnergyCurve curve) const;
    // The points the last cut took from the curve, in step order, from the
    // last one before the cut (two cuts in a row: the first one's after them).
    const std::vector<PlotPoint>& Undone(EnergyCurve curve) const {
        return undone_[static_cast<int>(curve)];
    }
    // The first and the last step plotted, undone ones included (0, 0 when
    // nothing is).
    std::pair<std::int64_t, std::int64_t> Steps() const;

  private:
    void Cut(std::int64_t step);

    std::array<MinMaxBuckets, kEnergyCurves> curves_;
    std::array<std::vector<PlotPoint>, kEnergyCurves> undone_;
    std::optional<std::int64_t> lastCut_;
};

// The points in step order in at most maxBuckets buckets, as MinMaxBuckets
// keeps them.
std::vector<PlotPoint> Bucketed(const std::vector<PlotPoint>& points, std::size_t maxBuckets);

// The plotted points of the curve over the samples standing now
// (LiveStretches) whose steps lie in [first, last], with the neighbour on
// either side so that the line reaches the edges; walks those samples only.
std::vector<PlotPoint> CurveInRange(const EnergySeries& series, EnergyCurve curve, double first,
                                    double last);
// The points among the given ones, in step order, whose steps lie in
// [first, last], with the neighbour on either side.
std::vector<PlotPoint> PointsInRange(const std::vector<PlotPoint>& points, double first,
                                     double last);

// A round distance between ticks (1, 2 or 5 times a power of ten) that
// gives at most maxTicks intervals over span (> 0).
double RoundTickInterval(double span, int maxTicks);

}  // namespace quendrel
