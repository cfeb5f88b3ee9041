// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What quendrel-run records along a run besides its result: the trajectory
// (--trajectory) and the energy (--energy), each every so many steps and for
// the start state. Header only, like the rest of the runner.

#include <cstdint>
#include <memory>
#include <string>

#include "batch/BatchArguments.h"
#include "files/EnergyCsv.h"
#include "files/TrajectoryFile.h"
#include "model/Errors.h"
#include "session/Session.h"

namespace quendrel::batch {

// A step of a record file that failed: "cannot write NAME: Disk full".
class RecordError : public QuendrelError {
  public:
    RecordError(const std::string& name, const InOutError& error)
        : QuendrelError("cannot write " + name + ": " + error.what()) {}
};

// Runs action on the file, turning its error into a RecordError.
template <typename File, typename Action>
void OnFile(File& file, Action&& action) {
    try {
        action(file);
    } catch (const InOutError& error) {
        throw RecordError(file.name(), error);
    }
}

class RunRecords {
  public:
    // Starts the files the options ask for; the energy moved counts from
    // here. Throws RecordError.
    RunRecords(const BatchOptions& options, session::Session& session) : session_(session) {
        session_.StartCountingEnergyMoved();
        try {
            if (!options.trajectory.empty())
                trajectory_ =
                    std::make_unique<TrajectoryFile>(options.trajectory, options.trajectoryEvery);
        } catch (const InOutError& error) {
            throw RecordError(options.trajectory, error);
        }
        try {
            if (!options.energy.empty())
                energy_ = std::make_unique<EnergyFile>(options.energy, options.energyEvery);
        } catch (const InOutError& error) {
            throw RecordError(options.energy, error);
        }
    }

    // Records the published state as that of step, when the records' spacing
    // asks for it or always (the last step of a stopped run). Throws
    // RecordError.
    void Record(std::int64_t step, bool always = false) {
        if (trajectory_) {
            OnFile(*trajectory_, [this, step, always](TrajectoryFile& file) {
                file.Record(step, session_.LastMovingSlot(), always);
            });
        }
        if (energy_ && (always || energy_->Wants(step)))
            OnFile(*energy_, [this, step](EnergyFile& file) { file.Record(RowOf(step)); });
    }

    // Gives both files their names. Throws RecordError.
    void Finish() {
        if (trajectory_)
            OnFile(*trajectory_, [](TrajectoryFile& file) { file.Finish(); });
        if (energy_)
            OnFile(*energy_, [](EnergyFile& file) { file.Finish(); });
    }

  private:
    EnergyRow RowOf(std::int64_t step) const {
        const EnergyFigures figures = session_.Energy();
        const EnergyTransfers moved = session_.EnergyMovedSoFar();
        return {step,          figures.kinetic,        figures.potential,
                figures.total, moved.removedByCooling, moved.addedByWarming};
    }

    session::Session& session_;
    std::unique_ptr<TrajectoryFile> trajectory_;
    std::unique_ptr<EnergyFile> energy_;
};

}  // namespace quendrel::batch
