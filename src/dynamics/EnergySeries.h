// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The energy of a run step by step, as the energy window keeps it: the
// figures of every sampled step, the events that changed the energy without
// cooling or warming (a model opened, a parameter changed ...), after each of
// which the balance starts again. The series stays within a bound of samples:
// beyond it every other sample is dropped (events and the newest sample
// kept), again whenever the bound is reached, so older steps grow sparser.
// An event may put the step back (an undo): the samples after it stand in
// for the undone ones of the same steps.

#include <cstddef>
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
    std::uint16_t event = 0;          // the event's name in EventName, 0 for none
};

// Samples [first, last) of a series.
struct SampleRange {
    std::size_t first, last;
};

// The figures a sample is plotted with.
enum class EnergyCurve { Kinetic, Potential, Total, Drift, Balance };
inline constexpr int kEnergyCurves = 5;

class EnergySeries {
  public:
    static constexpr std::size_t kDefaultKeptSamples = 1'000'000;
    static constexpr std::size_t kFewestKeptSamples = 16;

    explicit EnergySeries(std::size_t keptSamples = kDefaultKeptSamples);

    // The published state as a sample of step: K, V, E and the energy moved
    // so far.
    static EnergySample Measure(std::int64_t step);
    // Samples the published state as that of step.
    void SampleNow(std::int64_t step) { Add(Measure(step)); }
    void Add(EnergySample sample);

    // Something changed the energy other than cooling and warming: the next
    // sample starts a new balance and is marked with the name. Of several
    // events before a sample the first names it.
    void MarkEvent(const std::string& name);
    bool EventPending() const { return eventPending_; }
    // The name of the sample's event ("" for a sample after no event).
    const std::string& EventName(const EnergySample& sample) const;

    // E - E0 + removed - added of the last sample, counted from the first
    // sample after the last event (0 when there is none).
    Extended Balance() const { return samples_.empty() ? 0 : BalanceAt(samples_.size() - 1); }
    // The same for the sample at index, and E - E0 alone (the drift).
    Extended BalanceAt(std::size_t index) const;
    // The balance of a sample not in the series (a past step shown), counted
    // from the same start as that of the last sample.
    Extended BalanceOf(const EnergySample& sample) const;
    Extended DriftAt(std::size_t index) const;
    double CurveValue(std::size_t index, EnergyCurve curve) const;

    const std::vector<EnergySample>& samples() const { return samples_; }
    // The indices of the samples after an event, in order.
    const std::vector<std::size_t>& eventIndices() const { return eventIndices_; }
    // The samples of the steps as they stand now, in step order: where an
    // event (an undo, an opened model) put the step back, the samples from
    // there on stand in for the earlier ones of the same steps and later,
    // which are undone. Walks the events only.
    std::vector<SampleRange> LiveStretches() const;
    std::size_t keptSamples() const { return keptSamples_; }
    // Forgets every sample; the next one starts the series under the name.
    void Clear(const std::string& name = "Clear");

  private:
    void Thin();
    const EnergySample& BalanceStart(std::size_t index) const;
    static Extended BalanceFrom(const EnergySample& start, const EnergySample& at);
    std::uint16_t NameIndex(const std::string& name);

    std::vector<EnergySample> samples_;
    std::vector<std::size_t> eventIndices_;
    std::vector<std::string> eventNames_{"", "Start"};
    std::size_t keptSamples_;
    bool eventPending_ = true;
    std::uint16_t pendingName_ = 1;
};

}  // namespace quendrel
