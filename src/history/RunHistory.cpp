// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/RunHistory.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "model/Global.h"

namespace quendrel {

namespace {

// The first element of a sequence sorted by position whose position is above p.
template <typename Sequence>
auto FirstAfter(Sequence& items, std::int64_t p) {
    // An item at p itself is not above it: with positions 0, 4 and 8 and p = 4 the result is the
    // item at 8, and the one before it is the item in force at 4.
    return std::upper_bound(
        items.begin(), items.end(), p,
        [](std::int64_t value, const auto& item) { return value < item.position; });
}

}  // namespace

RunHistory::RunHistory(std::size_t memoryBound) : memoryBound_(memoryBound) {}

void RunHistory::Begin() {
    Clear();
    // With an entry at position 0 in both the log and the checkpoints, the lookups that step back
    // from FirstAfter find something for any position.
    log_.push_back({0, StepOptions::Capture()});
    AddCheckpoint(true);
}

void RunHistory::Clear() {
    interval_ = 1;
    last_ = 0;
    checkpoints_.clear();
    log_.clear();
    // clear() keeps the capacity, and MemoryUsed counts the log by capacity.
    log_.shrink_to_fit();
}

void RunHistory::RecordStep() {
    if (!Active())
        throw std::logic_error("RunHistory::RecordStep before Begin");
    ++last_;
    const StepOptions options = StepOptions::Capture();
    // An entry holds until the next one, so steps with unchanged options add nothing to the log.
    if (!(options == log_.back().options))
        log_.push_back({last_, options});
    if (last_ % interval_ == 0)
        AddCheckpoint(false);
}

void RunHistory::RecordChange() {
    if (!Active())
        throw std::logic_error("RunHistory::RecordChange before Begin");
    // A checkpoint already at this position holds the state from before the change, so the new one
    // replaces it. The new one is pinned because replaying steps could not reproduce a change made
    // in place.
    if (checkpoints_.back().position == last_)
        checkpoints_.pop_back();
    AddCheckpoint(true);
}

void RunHistory::TruncateAfter(std::int64_t position) {
    position = std::clamp<std::int64_t>(position, 0, last_);
    // Entries at position itself stay. interval_ keeps its value too, so a history that was
    // thinned goes on with the wider spacing.
    checkpoints_.erase(FirstAfter(checkpoints_, position), checkpoints_.end());
    log_.erase(FirstAfter(log_, position), log_.end());
    last_ = position;
}

Integer RunHistory::StepNumberAt(std::int64_t position) const {
    const Checkpoint& from = NearestCheckpoint(position);
    // The counter wraps like the 32-bit register it stands for.
    const auto steps = static_cast<std::uint32_t>(position - from.position);
    // Added as unsigned numbers, because a signed overflow would be undefined.
    return static_cast<Integer>(static_cast<std::uint32_t>(from.state->StepNumber()) + steps);
}

// Between two checkpoints each position shows the step after the one before.
std::int64_t RunHistory::PositionOfStep(Integer step) const {
    std::int64_t below = 0;
    for (std::size_t k = 0; k < checkpoints_.size(); ++k) {
        const Checkpoint& from = checkpoints_[k];
        // One past the last position this checkpoint answers for; the last checkpoint's stretch
        // runs through last_.
        const std::int64_t end =
            k + 1 < checkpoints_.size() ? checkpoints_[k + 1].position : last_ + 1;
        const std::int64_t first = from.state->StepNumber();
        // Say checkpoints at positions 0 and 4 show steps 10 and 20, and last_ is 6. Step 12 has
        // offset 2 in the first stretch and gives position 2. Step 17 has offset 7, beyond that
        // stretch, so below becomes 3; its offset from 20 is negative, and 3 is returned.
        const std::int64_t offset = static_cast<std::int64_t>(step) - first;
        if (offset >= 0 && offset < end - from.position)
            return from.position + offset;
        if (offset >= end - from.position)
            below = end - 1;
    }
    return below;
}

const StepOptions& RunHistory::OptionsAt(std::int64_t position) const {
    if (!Active())
        throw std::logic_error("RunHistory::OptionsAt of an empty history");
    const auto after = FirstAfter(log_, std::max<std::int64_t>(position, 0));
    return std::prev(after)->options;
}

const RunHistory::Checkpoint& RunHistory::NearestCheckpoint(std::int64_t position) const {
    if (!Active())
        throw std::logic_error("RunHistory::NearestCheckpoint of an empty history");
    const auto after = FirstAfter(checkpoints_, std::max<std::int64_t>(position, 0));
    return *std::prev(after);
}

std::size_t RunHistory::MemoryUsed() const {
    return checkpoints_.size() * kCheckpointBytes + log_.capacity() * sizeof(OptionChange);
}

void RunHistory::SetMemoryBound(std::size_t bytes) {
    memoryBound_ = bytes;
    Thin();
}

void RunHistory::AddCheckpoint(bool pinned) {
    checkpoints_.push_back(
        {last_, pinned, std::make_shared<const PackedState>(ModelState::Capture()), EnergyMoved});
    Thin();
}

bool RunHistory::CanThin() const {
    return std::any_of(checkpoints_.begin(), checkpoints_.end(),
                       [](const Checkpoint& c) { return !c.pinned; });
}

void RunHistory::Thin() {
    // Pinned checkpoints stay even when they alone exceed the bound. The loop still ends: the
    // others lie above position 0, so doubling drops them sooner or later. Of 1, 2, 3 and 4,
    // interval 2 keeps 2 and 4, interval 4 keeps 4, and interval 8 keeps none.
    while (MemoryUsed() > memoryBound_ && CanThin()) {
        interval_ *= 2;
        std::erase_if(checkpoints_, [this](const Checkpoint& c) {
            return !c.pinned && c.position % interval_ != 0;
        });
    }
}

}  // namespace quendrel
