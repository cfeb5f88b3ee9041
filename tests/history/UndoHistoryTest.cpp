// SPDX-License-Identifier: GPL-3.0-or-later
// The undo's rules for the history of runs, without a window: generations,
// putting an entry back, a cut history kept whole, commands inside a run, the
// editor's pending Submits.

#include "history/UndoHistory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dynamics/DynamicsTesting.h"
#include "dynamics/Integration.h"
#include "model/Global.h"

namespace quendrel {
namespace {

using Effect = UndoHistory::Effect;

class UndoHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ResetToReferenceLaw();
        TimeStep = 0.01L;
        testing::PlacePoint(1, 0, 0, 0);
        testing::PlacePoint(2, 0.5L, 0, 0);
    }

    // A run of count steps as the window records it: one command.
    void Run(int count) {
        undo.Open(Effect::Run);
        for (int k = 0; k < count; ++k) {
            AdvanceOneStep();
            StepNumber = NextStepNumber(StepNumber);
            undo.RecordStep();
        }
        undo.Close(Effect::Run, true);
    }

    UndoHistory undo{RunHistory::kDefaultMemoryBound};
};

TEST_F(UndoHistoryTest, ARunBeginsTheFirstHistoryAndLaterRunsGoOnInIt) {
    EXPECT_FALSE(undo.History().Active());
    Run(5);
    EXPECT_EQ(undo.Generation(), 1u);
    EXPECT_EQ(undo.History().LastPosition(), 5);
    Run(3);
    EXPECT_EQ(undo.Generation(), 1u);
    EXPECT_EQ(undo.History().LastPosition(), 8);
    EXPECT_FALSE(undo.RunGoing());
}

TEST_F(UndoHistoryTest, AModelReplacedBeginsANewGenerationAChangeInPlaceDoesNot) {
    Run(4);
    undo.Open(Effect::ChangesInPlace);
    EXPECT_FALSE(undo.Close(Effect::ChangesInPlace, true));
    EXPECT_EQ(undo.Generation(), 1u);
    EXPECT_EQ(undo.History().LastPosition(), 4);
    undo.Open(Effect::ReplacesModel);
    EXPECT_FALSE(undo.Close(Effect::ReplacesModel, false)) << "nothing changed";
    undo.Open(Effect::ReplacesModel);
    EXPECT_TRUE(undo.Close(Effect::ReplacesModel, true));
    EXPECT_EQ(undo.Generation(), 2u);
    EXPECT_EQ(undo.History().LastPosition(), 0);
}

// The undo of a run goes back to where the run began while the history is
// still the run's; once another history began it begins anew.
TEST_F(UndoHistoryTest, PuttingBackCutsTheSameHistoryAndBeginsAnotherOtherwise) {
    Run(4);
    const UndoHistory::Mark before = undo.Here();
    Run(6);
    EXPECT_FALSE(undo.PutBack(before.generation, before.position));
    EXPECT_EQ(undo.History().LastPosition(), 4);
    EXPECT_EQ(undo.Generation(), 1u);

    undo.Begin();
    EXPECT_TRUE(undo.PutBack(before.generation, before.position));
    EXPECT_EQ(undo.Generation(), 3u);
    EXPECT_TRUE(undo.PutBack(undo.Generation(), std::nullopt)) << "a plain redo";
}

// Continue from here: the entry keeps the whole history, its undo puts it
// back, its redo cuts it again.
TEST_F(UndoHistoryTest, ACutHistoryIsKeptWholeForUndoAndRedo) {
    Run(10);
    const UndoHistory::Mark before = undo.Here();
    undo.KeepForNextEntry(3);
    undo.History().TruncateAfter(3);
    const UndoHistory::Kept kept = undo.TakeKept();
    ASSERT_TRUE(kept.whole);
    EXPECT_FALSE(undo.TakeKept().whole) << "taken once";

    EXPECT_FALSE(undo.PutBack(before.generation, before.position, kept));
    EXPECT_EQ(undo.History().LastPosition(), 10);
    EXPECT_EQ(undo.History().StepNumberAt(10), kept.whole->StepNumberAt(10));

    EXPECT_FALSE(undo.PutBack(before.generation, kept.cutAfter, kept));
    EXPECT_EQ(undo.History().LastPosition(), 3);

    undo.Begin();
    EXPECT_TRUE(undo.PutBack(before.generation, before.position, kept))
        << "another history: nothing of the old one comes back";
    EXPECT_EQ(undo.History().LastPosition(), 0);
}

// A command chosen during a run is inside the run's command: only the run
// makes an entry, but a model replaced still begins a new history.
TEST_F(UndoHistoryTest, CommandsInsideARunAreNotOutermost) {
    EXPECT_TRUE(undo.Open(Effect::Run));
    EXPECT_TRUE(undo.RunGoing());
    EXPECT_FALSE(undo.Open(Effect::ReplacesModel));
    EXPECT_TRUE(undo.Close(Effect::ReplacesModel, true));
    EXPECT_EQ(undo.OpenCommands(), 1);
    undo.Close(Effect::Run, true);
    EXPECT_EQ(undo.OpenCommands(), 0);
    EXPECT_FALSE(undo.RunGoing());
}

TEST(PendingSubmits, AreTakenOnceInTheirOrder) {
    PendingSubmits<std::string> pending;
    pending.Add("a", "b", {1, 0});
    pending.Add("b", "c", {1, 0});
    const auto entries = pending.Take();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].after, "b");
    EXPECT_EQ(entries[1].before, "b");
    EXPECT_TRUE(pending.Empty());
}

// Continue from here ten times: each undo entry keeps the whole history it
// cut, yet the states of its checkpoints are held once, shared by the live
// history and every entry; each Continue adds the one new checkpoint state
// of the step it made the present, not a copy of the history.
TEST_F(UndoHistoryTest, EntriesThatKeepTheHistoryShareItsCheckpointStates) {
    Run(60);
    const RunHistory& history = undo.History();
    const std::size_t made = history.CheckpointCount();
    ASSERT_GT(made, 50u);
    const std::size_t wholeBytes = history.MemoryUsed();
    std::vector<UndoHistory::Kept> entries;
    for (int k = 0; k < 10; ++k) {
        const std::int64_t cut = history.LastPosition() - 4;
        undo.KeepForNextEntry(cut);
        entries.push_back(undo.TakeKept());
        undo.History().TruncateAfter(cut);
        undo.History().RecordChange();
    }
    std::set<const PackedState*> held;
    const auto hold = [&held](const RunHistory& h) {
        for (std::int64_t p = 0; p <= h.LastPosition(); ++p)
            held.insert(h.NearestCheckpoint(p).state.get());
    };
    hold(history);
    for (const UndoHistory::Kept& entry : entries)
        hold(*entry.whole);
    EXPECT_EQ(held.size(), made + entries.size());
    EXPECT_LE(held.size() * sizeof(PackedState),
              wholeBytes + entries.size() * RunHistory::kCheckpointBytes);

    // Putting the first entry back shares its states as well.
    undo.PutBack(undo.Generation(), 60, entries.front());
    ASSERT_EQ(history.LastPosition(), 60);
    for (std::int64_t p = 0; p < 60; ++p)
        EXPECT_EQ(history.NearestCheckpoint(p).state,
                  entries.front().whole->NearestCheckpoint(p).state)
            << p;
}

}  // namespace
}  // namespace quendrel
