// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/BoundSession.h"

#include <cerrno>
#include <new>
#include <type_traits>

#include "dynamics/BothCores.h"
#include "dynamics/CheckedExtended.h"
#include "dynamics/Energy.h"
#include "dynamics/FastForces.h"
#include "dynamics/Integration.h"
#include "dynamics/InteractionLaw.h"
#include "files/StoredModelName.h"
#include "files/TrajectoryFile.h"
#include "structure/ModeDisplay.h"

namespace quendrel::session {

namespace {

// Runs the engine, whose variables are global, for one session at a time. Work goes through
// InPlace, which saves the globals, puts state_ into them, does the work, takes the result back
// into state_ and puts the saved globals back. The getters and SetPresent work on state_ directly
// and leave the globals alone. Errors of files and steps are turned into FileFailure and
// StepFailure on the way out.
PointArray<Extended>* const kPositions[3] = {&PosX, &PosY, &PosZ};
PointArray<Extended>* const kVelocities[3] = {&VelX, &VelY, &VelZ};
PointArray<Extended> ModelState::*const kStatePositions[3] = {&ModelState::PosX, &ModelState::PosY,
                                                              &ModelState::PosZ};
PointArray<Extended> ModelState::*const kStateVelocities[3] = {&ModelState::VelX, &ModelState::VelY,
                                                               &ModelState::VelZ};

// Slots count from 1 and rows from 0, so slot 60 lands in row 59.
PointTable TableOf(const ModelState& state, PointArray<Extended> ModelState::*const (&axes)[3]) {
    PointTable table{};
    for (int i = 1; i <= kMaxTaons; ++i) {
        for (int axis = 0; axis < 3; ++axis)
            table[i - 1][axis] = (state.*axes[axis])[i];
    }
    return table;
}

// The program's start state with 60 slots, as start-up leaves it.
EngineState EmptyState() {
    // The empty state is built in the globals themselves, so what they held is saved first and put
    // back at the end; constructing a BoundSession therefore needs the engine lock as well.
    const EngineState outside = EngineState::Capture();
    ResetGlobalState();
    ResetEnergyTransfers();
    KeptForces = KeptForcePass{};
    StoredModelName.clear();
    TaonCount = kMaxTaons;
    Stopped = true;
    const EngineState empty = EngineState::Capture();
    outside.Restore();
    return empty;
}

// The fast pass over every present point, the held ones too, into table;
// false when it cannot vouch for its result. The kept pass of the step is left
// as it was, and with it the potential energy the model shows.
bool FastForcesOfEveryPoint(PointTable& table) {
    ForceTable fast;
    if (!ComputeForcesFast(TaonCount, fast, /*withPotential=*/false))
        return false;
    // The table is written only once the pass has vouched for itself, and absent points keep the
    // row the caller gave them.
    for (int i = 1; i <= TaonCount; ++i) {
        if (IsGravon[i])
            table[i - 1] = {fast.force[i][0], fast.force[i][1], fast.force[i][2]};
    }
    return true;
}

// The literal law, component after component; it throws for the first
// operation that fails.
PointTable LiteralForcesOfEveryPoint() {
    PointTable table{};
    for (int i = 1; i <= TaonCount; ++i) {
        // A braced list is evaluated from left to right, so x fails before y and y before z, and
        // the lowest slot that fails decides the error.
        if (IsGravon[i])
            table[i - 1] = {ForceX(i), ForceY(i), ForceZ(i)};
    }
    return table;
}

}  // namespace

std::mutex& EngineLock() {
    static std::mutex lock;
    return lock;
}

void AfterForkInChild() {
    // The child has no helper thread (fork copies only the calling thread):
    // its steps use one core, with the same results bit for bit. The engine
    // lock may have been held by a thread the child does not have.
    UseBothCores(false);
    // A new mutex is built in the old one's place, so EngineLock hands the child an unlocked one.
    new (&EngineLock()) std::mutex;
}

int FileFailure::ErrnoValue() const {
    // Codes outside the table pass through unchanged: 13 gives 13, while 2 and 3 both give ENOENT.
    switch (code_) {
        case 2:
        case 3:
            return ENOENT;
        case 4:
            return EMFILE;
        case 5:
            return EACCES;
        case 100:
            return EIO;
        case 101:
            return ENOSPC;
        default:
            return code_;
    }
}

BoundSession::BoundSession() : state_(EmptyState()) {}

template <typename Work>
auto BoundSession::InPlace(Work&& work) {
    const EngineState outside = EngineState::Capture();
    state_.Restore();
    // The destructor runs after the return value is made and also when work throws, so whatever
    // the work changed up to then ends up in state_. While the work runs, state_ itself still
    // holds the values from before it.
    struct TakeBack {
        EngineState& state;
        const EngineState& outside;
        ~TakeBack() {
            // The capture must come first: putting the outside values back would overwrite the
            // work's result.
            state = EngineState::Capture();
            outside.Restore();
        }
    } takeBack{state_, outside};
    return work();
}

void BoundSession::Read(const std::string& path) {
    // After the swap, previous holds the session's former state and state_ the empty one, so the
    // file is loaded into a start state and not over the old model.
    EngineState previous = EmptyState();
    std::swap(previous, state_);
    try {
        InPlace([&path] { OpenModelFile(path); });
    } catch (const InOutError& error) {
        // InPlace has by now taken the partly loaded state into state_, so the former one is put
        // over it.
        state_ = previous;
        throw FileFailure(error, path);
    }
}

void BoundSession::Write(const std::string& path) {
    // What Save changes in the globals is kept in state_, even when it fails and the error leaves
    // as FileFailure.
    InPlace([&path] {
        try {
            Session().Save(path);
        } catch (const InOutError& error) {
            throw FileFailure(error, path);
        }
    });
}

PointTable BoundSession::Positions() const {
    return TableOf(state_.model, kStatePositions);
}

PointTable BoundSession::Velocities() const {
    return TableOf(state_.model, kStateVelocities);
}

void BoundSession::SetPositions(const PointTable& table) {
    InPlace([&table] {
        // All slots are written, present or not.
        for (int i = 1; i <= kMaxTaons; ++i) {
            for (int axis = 0; axis < 3; ++axis)
                (*kPositions[axis])[i] = table[i - 1][axis];
            // This follows the axis loop so that the copies are made from all three new
            // coordinates of the slot.
            SeedWorkingAndViewCopies(i);
        }
    });
}

void BoundSession::SetVelocities(const PointTable& table) {
    InPlace([&table] {
        for (int i = 1; i <= kMaxTaons; ++i) {
            for (int axis = 0; axis < 3; ++axis)
                (*kVelocities[axis])[i] = table[i - 1][axis];
            SeedWorkingAndViewCopies(i);
        }
    });
}

SlotFlags BoundSession::Present() const {
    SlotFlags present{};
    for (int i = 1; i <= kMaxTaons; ++i)
        present[i - 1] = state_.model.IsGravon[i] != 0;
    return present;
}

void BoundSession::SetPresent(const SlotFlags& present) {
    // Only the flags change: a point taken out keeps its position and velocity in the state, and
    // they are there again when it is put back.
    for (int i = 1; i <= kMaxTaons; ++i)
        state_.model.IsGravon[i] = present[i - 1] ? 1 : 0;
}

SlotFlags BoundSession::Held() const {
    SlotFlags held{};
    // With "Construction" the last moving slot is 52 and slots 53 to 60 are held; without it these
    // are 56 and 57 to 60. Whether a slot is present plays no part.
    const int lastMoving = state_.model.Construction ? kMaxTaons - 8 : kMaxTaons - 4;
    for (int i = lastMoving + 1; i <= kMaxTaons; ++i)
        held[i - 1] = true;
    return held;
}

std::int64_t BoundSession::Run(std::int64_t steps, bool cool, bool warm,
                               const std::function<bool()>& stopNow) {
    return InPlace([&] {
        Session session;
        session.SetCooling(cool, warm);
        StepFunction signals([&](const StepDone& step) {
            // With 10 steps stopNow is asked after steps 1 to 9; after the tenth there is nothing
            // left to stop. An empty stopNow is never called.
            if (step.ofRun < steps && stopNow && stopNow())
                session.run().RequestStop();
        });
        session.run().Observe(signals);
        // Declared after session and so destroyed before it: the findings are copied while the run
        // still exists, both on return and when a step fails.
        struct KeepFindings {
            NotNumbersOfRun& kept;
            // Plain Run would name the member function here, hence the qualified name; before "::"
            // the local variable session is not considered.
            const session::Run& run;
            ~KeepFindings() { kept = run.NotNumbers(); }
        } keep{notNumbers_, session.run()};
        try {
            return session.run().Steps(steps);
        } catch (const StepFailed& failure) {
            // Thrown inside the work, so InPlace still takes back the state the failed run left.
            throw StepFailure(failure, failure.stepNumber());
        }
    });
}

RelaxResult BoundSession::Relax(const RelaxOptions& options, const std::function<bool()>& stopNow) {
    return InPlace([&] {
        // The starting counts are taken before Relax changes the model; the count of the result is
        // added only when Relax returns, not when it throws.
        notNumbers_ = {NotNumberCount(), NotNumberParameters(), 0};
        // The callback's sense is the reverse of stopNow's: true means go on, and without a
        // stopNow it is true each time.
        const RelaxResult result =
            Session().Relax(options, [&stopNow] { return !(stopNow && stopNow()); });
        notNumbers_.result = NotNumberCount();
        return result;
    });
}

StabilityResult BoundSession::Modes(Extended fmax) {
    return InPlace([fmax] { return Session().Analyse(fmax); });
}

std::string BoundSession::ModesCsv(const StabilityResult& result) {
    // The periods depend on dt, which is a global, so this model's state must be in place even for
    // writing text.
    return InPlace([&result] { return EigenvaluesCsv(result); });
}

std::string BoundSession::Frame(const std::string& fields) {
    return InPlace([this, &fields] {
        // Reading state_ here is sound because nothing has changed the globals since they were
        // filled from it.
        return TrajectoryFrame(fields, MovingRangeEnd(state_.model.Construction));
    });
}

std::array<Extended, 3> BoundSession::Energy() {
    return InPlace([] {
        const EnergyFigures figures = PresentEnergy();
        return std::array<Extended, 3>{figures.kinetic, figures.potential, figures.total};
    });
}

PointTable BoundSession::Forces() {
    return InPlace([] {
        PointTable table{};
        // Flags left by earlier work must not count against this calculation.
        ClearFloatingPointFlags();
        try {
            const bool vouched = FastForcesOfEveryPoint(table);
            // The fast pass may have raised flags of its own; they are dropped before the literal
            // law runs, so that it reports only its own failures.
            ClearFloatingPointFlags();
            if (!vouched)
                table = LiteralForcesOfEveryPoint();
        } catch (const FloatingPointError&) {
            // The flags of the failed operation are cleared before the error travels on, or they
            // would remain set for later calculations.
            ClearFloatingPointFlags();
            throw;
        }
        return table;
    });
}

}  // namespace quendrel::session
