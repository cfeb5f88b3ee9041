// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The history of a model's runs: checkpoints of the full state every K steps
// and a log of the options in force at each step, from which any step of the
// history can be reproduced exactly (see Replayer). Positions count the steps
// since the history began: position 0 is the state it began with.
//
// K starts at 1 and doubles whenever the checkpoints would outgrow the memory
// bound, dropping those off the new multiples of K; so older and newer steps
// are thinned alike and the worst replay is K - 1 steps.
//
// A copy of a history shares its checkpoints' states with the original
// (they never change once made), so that undo can keep a history whole for
// the price of its list of checkpoints, not of their states.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "dynamics/Energy.h"
#include "history/PackedState.h"
#include "history/StepOptions.h"
#include "model/ModelState.h"

namespace quendrel {

class RunHistory {
  public:
    static constexpr std::size_t kDefaultMemoryBound = std::size_t{64} << 20;

    struct Checkpoint {
        std::int64_t position;
        bool pinned;  // the state was changed in place there: never thinned
        std::shared_ptr<const PackedState> state;
        // The energy cooling and warming had moved by then (a step adds to it).
        EnergyTransfers moved;
    };
    // What a checkpoint takes, its state included.
    static constexpr std::size_t kCheckpointBytes = sizeof(Checkpoint) + sizeof(PackedState);
    struct OptionChange {
        std::int64_t position;  // the first step made with these options
        StepOptions options;
    };

    explicit RunHistory(std::size_t memoryBound = kDefaultMemoryBound);

    // Starts a new history at the program's current state.
    void Begin();
    // Forgets everything; Active() is false until the next Begin.
    void Clear();
    bool Active() const { return !checkpoints_.empty(); }

    // Adds the program's state after one more step, made with the options the
    // program's variables hold now.
    void RecordStep();
    // The program's state at the last position was changed in place (the
    // velocities set to zero, a step taken over): it becomes a checkpoint.
    void RecordChange();
    // Forgets the steps after position, so that the next RecordStep continues
    // from there.
    void TruncateAfter(std::int64_t position);

    std::int64_t LastPosition() const { return last_; }
    // The step number the program showed at position.
    Integer StepNumberAt(std::int64_t position) const;
    // The first position that shows step; when none does, the last position
    // that shows a lower step (0 when there is none either).
    std::int64_t PositionOfStep(Integer step) const;
    // The options of the step that reached position (at 0, those at Begin).
    const StepOptions& OptionsAt(std::int64_t position) const;
    // The last checkpoint at or before position.
    const Checkpoint& NearestCheckpoint(std::int64_t position) const;

    // Steps between checkpoints.
    std::int64_t Interval() const { return interval_; }
    std::size_t CheckpointCount() const { return checkpoints_.size(); }
    std::size_t OptionChangeCount() const { return log_.size(); }
    // Bytes the checkpoints and the log take (the states shared with copies
    // of the history counted in full).
    std::size_t MemoryUsed() const;
    std::size_t MemoryBound() const { return memoryBound_; }
    // A new bound, the history thinned to it at once.
    void SetMemoryBound(std::size_t bytes);

  private:
    void AddCheckpoint(bool pinned);
    void Thin();
    bool CanThin() const;

    std::size_t memoryBound_;
    std::int64_t interval_ = 1;
    std::int64_t last_ = 0;
    std::deque<Checkpoint> checkpoints_;  // by position
    std::vector<OptionChange> log_;       // by position
};

}  // namespace quendrel
