// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the energy window plots of a series, at a bounded cost: each curve as
// the lowest and highest value of each bucket of steps (a few hundred
// buckets, their width doubling as the series grows), kept as the samples
// come so that a refresh never walks the whole series; the points of a
// zoomed range from the samples in that range; and round tick steps.

#include <array>
#include <cstddef>
#include <cstdint>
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
    // Adds the series' sample at index (the newest one).
    void Add(const EnergySeries& series, std::size_t index);
    void Clear();
    std::vector<PlotPoint> Points(EnergyCurve curve) const;

  private:
    std::array<MinMaxBuckets, kEnergyCurves> curves_;
};

// The plotted points of the curve over the samples whose steps lie in
// [first, last], with the neighbour on either side so that the line reaches
// the edges; walks those samples only.
std::vector<PlotPoint> CurveInRange(const EnergySeries& series, EnergyCurve curve, double first,
                                    double last);

// A round distance between ticks (1, 2 or 5 times a power of ten) that
// gives at most maxTicks intervals over span (> 0).
double RoundTickInterval(double span, int maxTicks);

}  // namespace quendrel
