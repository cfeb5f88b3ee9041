// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/UndoHistory.h"

namespace quendrel {

// Follows nested commands with counts of open scopes and decides whether a change extends the run
// history or starts it anew. Each Begin makes a new generation, and a kept position counts only
// within its own generation. Close and PutBack return true when they began a new history.
void UndoHistory::Begin() {
    history_.Begin();
    ++generation_;
}

void UndoHistory::RecordStep() {
    if (history_.Active())
        history_.RecordStep();
}

bool UndoHistory::Open(Effect effect) {
    const bool outermost = open_ == 0;
    ++open_;
    if (effect == Effect::Run) {
        if (!history_.Active())
            Begin();
        ++runs_;
    }
    return outermost;
}

bool UndoHistory::Close(Effect effect, bool changed) {
    if (open_ > 0)
        --open_;
    if (effect == Effect::Run) {
        if (runs_ > 0)
            --runs_;
        return false;
    }
    if (!changed)
        return false;
    if (effect == Effect::ReplacesModel) {
        Begin();
        return true;
    }
    if (history_.Active())
        history_.RecordChange();
    return false;
}

bool UndoHistory::PutBack(std::uint64_t generation, std::optional<std::int64_t> position,
                          const Kept& kept) {
    const bool same = generation == generation_;
    if (kept.whole && same)
        history_ = *kept.whole;
    // Tested after the whole history is back: if the present one was cut to 40 and the kept one
    // reaches 100, position 70 is in range again.
    if (history_.Active() && position && same && *position <= history_.LastPosition()) {
        history_.TruncateAfter(*position);
        // Captures the program's variables, so the state put back must already be in them.
        history_.RecordChange();
        return false;
    }
    Begin();
    return true;
}

void UndoHistory::KeepForNextEntry(std::int64_t cutAfter) {
    kept_ = {std::make_shared<const RunHistory>(history_), cutAfter};
}

}  // namespace quendrel
