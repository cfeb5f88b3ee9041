// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/src/EngineModel.h"

#include <cerrno>
#include <new>
#include <type_traits>

#include "dynamics/BothCores.h"
#include "dynamics/CheckedExtended.h"
#include "dynamics/Energy.h"
#include "dynamics/Integration.h"
#include "dynamics/InteractionLaw.h"
#include "files/ModelFile.h"
#include "files/StoredModelName.h"

namespace quendrel::python {

namespace {

PointArray<Extended>* const kPositions[3] = {&PosX, &PosY, &PosZ};
PointArray<Extended>* const kVelocities[3] = {&VelX, &VelY, &VelZ};
PointArray<Extended> ModelState::*const kStatePositions[3] = {&ModelState::PosX, &ModelState::PosY,
                                                              &ModelState::PosZ};
PointArray<Extended> ModelState::*const kStateVelocities[3] = {&ModelState::VelX, &ModelState::VelY,
                                                               &ModelState::VelZ};

// The axes argument names the three member arrays to read, so one function serves positions and
// velocities. Engine slots count from 1 and table rows from 0: slot 1 goes to row 0.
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
    // The resets below work on the engine's own variables, so whatever is there is saved first and
    // put back once the empty state has been captured.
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
    new (&EngineLock()) std::mutex;
}

// Turns the engine's file error code into an errno value that Python's OSError understands. Codes
// 2 and 3 both become ENOENT; a code without a case is passed on unchanged.
int FileFailure::ErrnoValue() const {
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

EngineModel::EngineModel() : state_(EmptyState()) {}

// Lends the engine's variables to this model: saves what they hold, loads state_, runs work, then
// stores them back into state_ and restores what was there before.
template <typename Work>
auto EngineModel::InPlace(Work&& work) {
    const EngineState outside = EngineState::Capture();
    state_.Restore();
    // A destructor does the taking back so that it also happens when work throws. state_ then
    // receives whatever the variables hold at that moment, so work that must undo something has to
    // do it before its exception leaves.
    struct TakeBack {
        EngineState& state;
        const EngineState& outside;
        ~TakeBack() {
            state = EngineState::Capture();
            outside.Restore();
        }
    } takeBack{state_, outside};
    // The result is built before takeBack is destroyed, so work still sees this model's values
    // while computing it.
    return work();
}

void EngineModel::Read(const std::string& path) {
    // Reading starts from the empty state, so nothing of the earlier model survives in fields the
    // file does not set. After the swap previous holds the old model, which the handler puts back
    // when the file cannot be read.
    EngineState previous = EmptyState();
    std::swap(previous, state_);
    try {
        InPlace([&path] {
            FileName = path;
            ReadModelFile(path);
            StoredModelName = path;
            UnpackModelRecord();
        });
    } catch (const InOutError& error) {
        state_ = previous;
        throw FileFailure(error, path);
    }
}

void EngineModel::Write(const std::string& path) {
    InPlace([&path] {
        PackModelRecord();
        try {
            WriteModelFile(path);
        } catch (const InOutError& error) {
            throw FileFailure(error, path);
        }
        // The names change only after the write has succeeded; a failed write leaves the old ones.
        FileName = path;
        StoredModelName = path;
    });
}

PointTable EngineModel::Positions() const {
    return TableOf(state_.model, kStatePositions);
}

PointTable EngineModel::Velocities() const {
    return TableOf(state_.model, kStateVelocities);
}

void EngineModel::SetPositions(const PointTable& table) {
    InPlace([&table] {
        for (int i = 1; i <= kMaxTaons; ++i) {
            for (int axis = 0; axis < 3; ++axis)
                (*kPositions[axis])[i] = table[i - 1][axis];
            // Runs after all three axes of slot i are set, since it takes the engine's variables
            // and not the table as its source. This is why the setter goes through InPlace.
            SeedWorkingAndViewCopies(i);
        }
    });
}

void EngineModel::SetVelocities(const PointTable& table) {
    InPlace([&table] {
        for (int i = 1; i <= kMaxTaons; ++i) {
            for (int axis = 0; axis < 3; ++axis)
                (*kVelocities[axis])[i] = table[i - 1][axis];
            SeedWorkingAndViewCopies(i);
        }
    });
}

SlotFlags EngineModel::Present() const {
    SlotFlags present{};
    for (int i = 1; i <= kMaxTaons; ++i)
        present[i - 1] = state_.model.IsGravon[i] != 0;
    return present;
}

void EngineModel::SetPresent(const SlotFlags& present) {
    for (int i = 1; i <= kMaxTaons; ++i)
        state_.model.IsGravon[i] = present[i - 1] ? 1 : 0;
}

SlotFlags EngineModel::Held() const {
    SlotFlags held{};
    // With 60 slots the last moving one is 56, so slots 57 to 60 (rows 56 to 59) are held; with
    // Construction it is 52, and slots 53 to 60 are held.
    const int lastMoving = state_.model.Construction ? kMaxTaons - 8 : kMaxTaons - 4;
    for (int i = lastMoving + 1; i <= kMaxTaons; ++i)
        held[i - 1] = true;
    return held;
}

std::int64_t EngineModel::Run(std::int64_t steps, bool cool, bool warm,
                              const std::function<bool()>& stopNow) {
    return InPlace([&] {
        controls::Cool = cool;
        controls::Warm = warm;
        std::int64_t done = 0;
        while (done < steps) {
            // A step that throws may have changed part of the state, so each step has its own
            // snapshot to return to. The restored state is what InPlace then takes back.
            const EngineState before = EngineState::Capture();
            // Worked out before the step so that a failure can name it, but stored only once the
            // step has succeeded.
            const Integer next = NextStepNumber(StepNumber);
            try {
                AdvanceOneStep();
            } catch (const FloatingPointError& error) {
                before.Restore();
                ClearFloatingPointFlags();
                throw StepFailure(error, next);
            }
            StepNumber = next;
            ++done;
            // Asked only while steps remain, so a run that has reached its count does not call
            // stopNow again. An empty function means the run cannot be stopped.
            if (done < steps && stopNow && stopNow())
                break;
        }
        return done;
    });
}

RelaxResult EngineModel::Relax(const RelaxOptions& options, const std::function<bool()>& stopNow) {
    return InPlace([&] {
        Relaxation relaxation(options);
        while (!relaxation.Done()) {
            relaxation.Iterate();
            if (!relaxation.Done() && stopNow && stopNow())
                break;
        }
        // Also reached after a stop, so an interrupted Relax still writes its result into the
        // model.
        relaxation.Apply();
        return relaxation.Result();
    });
}

StabilityResult EngineModel::Modes(Extended fmax) {
    return InPlace([fmax] { return AnalyseStability(fmax); });
}

std::array<Extended, 3> EngineModel::Energy() {
    return InPlace([] {
        const EnergyFigures figures = PresentEnergy();
        return std::array<Extended, 3>{figures.kinetic, figures.potential, figures.total};
    });
}

PointTable EngineModel::Forces() {
    return InPlace([] {
        PointTable table{};
        // Flags left by earlier work must not be taken for an error of this pass; on failure they
        // are cleared again before the exception goes on.
        ClearFloatingPointFlags();
        try {
            for (int i = 1; i <= TaonCount; ++i) {
                if (IsGravon[i])
                    table[i - 1] = {ForceX(i), ForceY(i), ForceZ(i)};
            }
        } catch (const FloatingPointError&) {
            ClearFloatingPointFlags();
            throw;
        }
        return table;
    });
}

}  // namespace quendrel::python
