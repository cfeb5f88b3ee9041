// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/EnergySeries.h"

#include <algorithm>
#include <limits>

#include "dynamics/Energy.h"

namespace quendrel {

// Records energy samples and works out drift and balance from them, with at least
// kFewestKeptSamples allowed whatever the caller asks. An event is only noted when marked; the
// next Add stamps it on its sample and stores that index. Those indices then serve as the starting
// points for balances and as the places where LiveStretches looks for steps that went back. Thin
// renumbers the samples, so it rebuilds the indices in the same pass.
EnergySeries::EnergySeries(std::size_t keptSamples)
    : keptSamples_(std::max(keptSamples, kFewestKeptSamples)) {}

EnergySample EnergySeries::Measure(std::int64_t step) {
    const EnergyFigures figures = PresentEnergy();
    const EnergyTransfers moved = TransfersSoFar();
    // The event fields keep their defaults here; Add fills them in, overwriting whatever a sample
    // brings along.
    return {step,          figures.kinetic,        figures.potential,
            figures.total, moved.removedByCooling, moved.addedByWarming};
}

void EnergySeries::Add(EnergySample sample) {
    sample.afterEvent = eventPending_;
    sample.event = eventPending_ ? pendingName_ : 0;
    // Taken before the push, the size is the index the sample is about to get.
    if (eventPending_)
        eventIndices_.push_back(samples_.size());
    eventPending_ = false;
    samples_.push_back(sample);
    if (samples_.size() > keptSamples_)
        Thin();
}

void EnergySeries::MarkEvent(const std::string& name) {
    if (eventPending_)
        return;
    eventPending_ = true;
    pendingName_ = NameIndex(name);
}

std::uint16_t EnergySeries::NameIndex(const std::string& name) {
    const auto found = std::find(eventNames_.begin(), eventNames_.end(), name);
    if (found != eventNames_.end())
        return static_cast<std::uint16_t>(found - eventNames_.begin());
    // The names are the program's few command names; should there ever be
    // more than an index holds, the last one stands for the rest.
    if (eventNames_.size() > std::numeric_limits<std::uint16_t>::max())
        return static_cast<std::uint16_t>(eventNames_.size() - 1);
    eventNames_.push_back(name);
    return static_cast<std::uint16_t>(eventNames_.size() - 1);
}

const std::string& EnergySeries::EventName(const EnergySample& sample) const {
    return eventNames_[sample.event < eventNames_.size() ? sample.event : 0];
}

// Every other sample goes, in place; events and the newest sample stay.
void EnergySeries::Thin() {
    std::size_t kept = 0;
    eventIndices_.clear();
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        // Positions decide, not steps: 17 samples with an event only at the first shrink to the 9
        // at even positions. Event samples must survive because balances are counted from them.
        if (k % 2 == 1 && !samples_[k].afterEvent && k + 1 != samples_.size())
            continue;
        if (samples_[k].afterEvent)
            eventIndices_.push_back(kept);
        samples_[kept++] = samples_[k];
    }
    samples_.resize(kept);
}

std::vector<SampleRange> EnergySeries::LiveStretches() const {
    // Each sample after an event whose step went back starts a stretch; of
    // an earlier stretch the steps before every later start stand.
    std::vector<std::size_t> starts{0};
    for (std::size_t index : eventIndices_) {
        // The very first sample has no predecessor to compare with. An event that leaves the step
        // in place or moves it forward opens no new stretch.
        if (index > 0 && samples_[index].step < samples_[index - 1].step)
            starts.push_back(index);
    }
    std::vector<SampleRange> stretches;
    std::size_t end = samples_.size();
    std::int64_t cutoff = std::numeric_limits<std::int64_t>::max();
    // Goes from the newest stretch back, lowering the cutoff to the smallest start seen. With
    // steps 0 to 10, then 6 to 8, then 3 and 4, the last stretch stands whole, the middle one has
    // nothing below 3 and drops out, and the first keeps 0 to 2. The search relies on steps being
    // in order within a stretch.
    for (auto start = starts.rbegin(); start != starts.rend() && end > 0; ++start) {
        const auto live = std::lower_bound(
            samples_.begin() + static_cast<std::ptrdiff_t>(*start),
            samples_.begin() + static_cast<std::ptrdiff_t>(end), cutoff,
            [](const EnergySample& sample, std::int64_t step) { return sample.step < step; });
        const auto liveEnd = static_cast<std::size_t>(live - samples_.begin());
        if (liveEnd > *start)
            stretches.push_back({*start, liveEnd});
        cutoff = std::min(cutoff, samples_[*start].step);
        end = *start;
    }
    std::reverse(stretches.begin(), stretches.end());
    return stretches;
}

const EnergySample& EnergySeries::BalanceStart(std::size_t index) const {
    // Finds the last event at or before index: with events at 0, 40 and 90, index 57 counts from
    // 40, and index 40 from itself, giving a balance of 0. Without such an event the first sample
    // serves, so the series must not be empty.
    const auto after = std::upper_bound(eventIndices_.begin(), eventIndices_.end(), index);
    return after == eventIndices_.begin() ? samples_.front() : samples_[*(after - 1)];
}

Extended EnergySeries::DriftAt(std::size_t index) const {
    return samples_[index].total - BalanceStart(index).total;
}

Extended EnergySeries::BalanceFrom(const EnergySample& start, const EnergySample& at) {
    // The removed and added totals are running sums, so only their growth since start counts. If E
    // falls from 10 to 7 while cooling takes 4 and warming adds 1, the balance is -3 + 4 - 1 = 0.
    return (at.total - start.total) + (at.removed - start.removed) - (at.added - start.added);
}

Extended EnergySeries::BalanceAt(std::size_t index) const {
    return BalanceFrom(BalanceStart(index), samples_[index]);
}

Extended EnergySeries::BalanceOf(const EnergySample& sample) const {
    return samples_.empty() ? 0 : BalanceFrom(BalanceStart(samples_.size() - 1), sample);
}

double EnergySeries::CurveValue(std::size_t index, EnergyCurve curve) const {
    const EnergySample& sample = samples_[index];
    switch (curve) {
        case EnergyCurve::Kinetic:
            return static_cast<double>(sample.kinetic);
        case EnergyCurve::Potential:
            return static_cast<double>(sample.potential);
        case EnergyCurve::Total:
            return static_cast<double>(sample.total);
        case EnergyCurve::Drift:
            return static_cast<double>(DriftAt(index));
        case EnergyCurve::Balance:
            return static_cast<double>(BalanceAt(index));
    }
    return 0;
}

void EnergySeries::Clear(const std::string& name) {
    samples_.clear();
    samples_.shrink_to_fit();
    eventIndices_.clear();
    // Set directly because MarkEvent would keep the name of an event already pending. The name
    // list stays, so indices given out earlier remain valid.
    eventPending_ = true;
    pendingName_ = NameIndex(name);
}

}  // namespace quendrel
