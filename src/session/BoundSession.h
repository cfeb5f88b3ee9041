// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A session bound to its own state: its own copy of the engine's whole state
// list, put in place for each call and taken back after it, so that sessions
// never disturb each other (each model of the Python module is one). The
// caller holds the engine lock (EngineLock) around every call.

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>

#include "model/Errors.h"
#include "model/Extended.h"
#include "session/EngineState.h"
#include "session/NotNumbers.h"
#include "session/Session.h"

namespace quendrel::session {

// The one lock of the engine's variables: calls from two threads take turns.
std::mutex& EngineLock();
// To be called in the child of a fork (pthread_atfork).
void AfterForkInChild();

// A floating-point error of the law in a step, naming the model's step.
class StepFailure : public QuendrelError {
  public:
    StepFailure(const FloatingPointError& error, Integer step)
        : QuendrelError(std::string(error.what()) + " at step " + std::to_string(step)),
          step_(step) {}
    Integer step() const { return step_; }

  private:
    Integer step_;
};

// A file step that failed: the program's code and text and the file's name.
class FileFailure : public QuendrelError {
  public:
    FileFailure(const InOutError& error, std::string path)
        : QuendrelError(error.what()), code_(error.code()), path_(std::move(path)) {}
    int code() const { return code_; }
    const std::string& path() const { return path_; }
    // The errno value that stands for the program's code.
    int ErrnoValue() const;

  private:
    int code_;
    std::string path_;
};

// x, y and z of the 60 slots, row i - 1 for slot i.
using PointTable = std::array<std::array<Extended, 3>, kMaxTaons>;
using SlotFlags = std::array<bool, kMaxTaons>;

class BoundSession {
  public:
    // An empty model: no point present, every number 0.
    BoundSession();

    // Reads a model file as Open does. Throws FileFailure.
    void Read(const std::string& path);
    // Writes the model as Save does, through the safe writer: the record
    // read (its reserved bytes too) with the model packed into it.
    void Write(const std::string& path);

    PointTable Positions() const;
    PointTable Velocities() const;
    // Set the published, the working and the view copies, as loading does.
    void SetPositions(const PointTable& table);
    void SetVelocities(const PointTable& table);
    SlotFlags Present() const;
    void SetPresent(const SlotFlags& present);
    // The slots the steps leave where they are: the last 4, or the last 8
    // with "Construction".
    SlotFlags Held() const;

    EngineState& state() { return state_; }
    const EngineState& state() const { return state_; }

    // Runs steps through the one run loop with "Cool" and "Warm" as given.
    // stopNow is asked after each step but the last; when it says so the run
    // ends there. Returns the steps done. A floating-point error leaves the
    // state of the last completed step and throws StepFailure.
    std::int64_t Run(std::int64_t steps, bool cool, bool warm,
                     const std::function<bool()>& stopNow);
    // What the last Run or Relax found not to be numbers: the model and
    // parameters it started from and the state it ended in.
    const NotNumbersOfRun& NotNumbersFound() const { return notNumbers_; }

    // The model as one Extended XYZ frame (files/TrajectoryFile.h) with the
    // given key=value fields in its comment line.
    std::string Frame(const std::string& fields);

    // K, V and E of the published state.
    std::array<Extended, 3> Energy();
    // The accelerations of the present points by the law (0 for the others),
    // bit for bit ForceX, ForceY and ForceZ: by the fast pass wherever it
    // vouches for its result, by the literal law where it does not, as a step
    // decides. Throws FloatingPointError (the literal law's first failure).
    PointTable Forces();

    // Relax as the window's and quendrel-run's: the potential energy
    // minimised over the moving points, the result written into the model.
    // stopNow is asked after each iteration; when it says so Relax ends there
    // with the best positions found so far. Values that are not numbers are
    // counted as a run counts them (NotNumbersFound).
    RelaxResult Relax(const RelaxOptions& options, const std::function<bool()>& stopNow);
    // The stability analysis of the model, which it leaves untouched.
    StabilityResult Modes(Extended fmax);
    // The modes of result as the window and quendrel-run --modes write them,
    // their periods in steps of this model's dt.
    std::string ModesCsv(const StabilityResult& result);

  private:
    // Puts the state in place, does the work and takes the state back, also
    // when the work throws.
    template <typename Work>
    auto InPlace(Work&& work);

    EngineState state_;
    NotNumbersOfRun notNumbers_;
};

}  // namespace quendrel::session
