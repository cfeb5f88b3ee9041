// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules the window's undo keeps for the history of runs. Each history has
// a generation; an undo entry remembers the generation and the position where
// its command began (its mark). Putting an entry back goes back to that
// position when the history is still the one of the mark, and begins a new
// history otherwise. A command that replaces the model begins a new history;
// one that changes it in place makes the present state a checkpoint. An entry
// that cut the history (Continue from here) keeps it whole, so that its undo
// and redo put it back. The editor's Submits inside one opening wait as
// pending entries: one entry each should the opening end with Cancel.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "history/RunHistory.h"

namespace quendrel {

// Where an undo entry's command began: the history's generation and position.
struct HistoryMark {
    std::uint64_t generation = 0;
    std::int64_t position = 0;
};

// The whole history an entry keeps, and the position its command cut it after.
struct KeptHistory {
    std::shared_ptr<const RunHistory> whole;
    std::int64_t cutAfter = 0;
};

class UndoHistory {
  public:
    using Mark = HistoryMark;
    using Kept = KeptHistory;
    enum class Effect { Run, ReplacesModel, ChangesInPlace };

    explicit UndoHistory(std::size_t memoryBound) : history_(memoryBound) {}

    RunHistory& History() { return history_; }
    const RunHistory& History() const { return history_; }
    std::uint64_t Generation() const { return generation_; }
    Mark Here() const { return {generation_, history_.LastPosition()}; }

    // Starts the history again at the program's state.
    void Begin();
    // Counts a step of a run while a history is kept.
    void RecordStep();

    // A command begins; true when no other command is under way (its entry
    // is the one made). A run begins a history when none is kept.
    bool Open(Effect effect);
    // The command ended; changed when the program differs from its start.
    // True when a new history began.
    bool Close(Effect effect, bool changed);
    int OpenCommands() const { return open_; }
    bool RunGoing() const { return runs_ > 0; }

    // Puts the history where an entry's snapshot belongs: at mark's position
    // when the history is still mark's (with kept, first put back whole), or
    // a new one. Without a position (a plain redo) the history begins anew.
    // True when a new history began.
    bool PutBack(std::uint64_t generation, std::optional<std::int64_t> position,
                 const Kept& kept = {});

    // The next entry keeps the history as it is now and is cut after position.
    void KeepForNextEntry(std::int64_t cutAfter);
    Kept TakeKept() { return std::exchange(kept_, {}); }

  private:
    RunHistory history_;
    std::uint64_t generation_ = 0;
    int open_ = 0;
    int runs_ = 0;
    Kept kept_;
};

// The editor's Submits inside one opening of the editor.
template <typename Snapshot>
class PendingSubmits {
  public:
    struct Entry {
        Snapshot before, after;
        UndoHistory::Mark mark;
    };
    void Add(Snapshot before, Snapshot after, UndoHistory::Mark mark) {
        entries_.push_back({std::move(before), std::move(after), mark});
    }
    // The entries, in order, and none left.
    std::vector<Entry> Take() { return std::exchange(entries_, {}); }
    bool Empty() const { return entries_.empty(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace quendrel
