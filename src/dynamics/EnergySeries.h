// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The energy of a run step by step, as the energy window keeps it: the
// figures of every sampled step, the events that changed the energy without
// cooling or warming (a model opened, a parameter changed ...), after each of
// which the balance starts again, and the thinning of long series for a plot.

#include <cstdint>
#include <string>
#include <vector>

#include "model/Extended.h"

namespace quendrel {

struct EnergySample {
    std::int64_t step = 0;
    Extended kinetic = 0, potential = 0, total = 0;
    Extended removed = 0, added = 0;  // by cooling and warming since the series began
    bool afterEvent = false;          // the first sample after an event
};

class EnergySeries {
  public:
    // Samples the published state as that of step: K, V, E and the energy
    // moved so far.
    void SampleNow(std::int64_t step);
    void Add(EnergySample sample);

    // Something changed the energy other than cooling and warming: the next
    // sample starts a new balance and is marked.
    void MarkEvent() { eventPending_ = true; }
    bool EventPending() const { return eventPending_; }

    // E - E0 + removed - added of the last sample, counted from the first
    // sample after the last event (0 when there is none).
    Extended Balance() const;

    const std::vector<EnergySample>& samples() const { return samples_; }
    void Clear();

  private:
    std::vector<EnergySample> samples_;
    std::size_t balanceStart_ = 0;
    bool eventPending_ = true;
};

// A plotted point: its step and value.
struct PlotPoint {
    std::int64_t step;
    double value;
};

// At most about maxPoints of points for a plot: consecutive points fall into
// buckets, and of each bucket the lowest and the highest are kept, in step
// order; the last point is always kept. Fewer points come back unchanged.
std::vector<PlotPoint> ThinForPlot(const std::vector<PlotPoint>& points, std::size_t maxPoints);

}  // namespace quendrel
