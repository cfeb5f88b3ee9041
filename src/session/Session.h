// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The engine's one face: the commands that change the engine's state, each
// returning what it changed, the run loop, and the engine's values a front
// end reads. The window, quendrel-run, the Python module and the replayer
// reach the engine through here.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dynamics/Energy.h"
#include "editor/GravonValues.h"
#include "model/Extended.h"
#include "model/ModelState.h"
#include "session/Changes.h"
#include "session/EngineState.h"
#include "session/NotNumbers.h"
#include "session/Numbers.h"
#include "session/Run.h"
#include "structure/ModeDisplay.h"
#include "structure/Relax.h"
#include "structure/Stability.h"

namespace quendrel::session {

// Where opening a model starts from: the engine as it is, the model taking
// the file's name (the window's Open, a Python model), or the program's start
// state with 60 slots and no name (the batch runner, tests and benchmarks,
// which never write back to the file they read).
enum class StartFrom { Present, StartState };

// The one way a model file comes into the engine: its record read, then the
// model unpacked with its working and view copies. Throws InOutError; from
// the present state the engine is unchanged then, from the start state it is
// left in the start state without a model.
Change OpenModelFile(const std::string& name, StartFrom from = StartFrom::Present);

class Session {
  public:
    Run& run() { return run_; }

    // The window's runs, which go on until StopRuns: no run is going on while
    // Stopped() says so. betweenSteps is called after each step's observers
    // and before the stop is looked at, for the front end's handlers, which
    // may stop the run or start another inside it.
    std::int64_t RunUntilStopped(const std::function<void()>& betweenSteps);
    void StopRuns();
    bool Stopped() const;

    // OpenModelFile.
    Change Open(const std::string& name, StartFrom from = StartFrom::Present);
    // Reads the model file's record as Open would and changes nothing: Open's
    // errors before anything changes. Throws InOutError.
    void TryReading(const std::string& name);
    // Writes the model into name as Save does, the model keeping its own
    // name. Throws InOutError.
    void WriteModel(const std::string& name);
    // Writes the model as Save does, through the safe writer: the record read
    // (its reserved bytes too) with the model packed into it; the name becomes
    // the model's. Throws InOutError.
    Change Save(const std::string& name);

    // The model's file name, the file unread.
    Change Rename(const std::string& name);
    // The program's start: 60 slots, the spiral shown.
    void BeginProgram();
    // Whether the pictures show the spiral instead of the model.
    void ShowSpiral(bool spiral);
    // The spiral into the view copy while it is shown, otherwise the easy
    // square as the model.
    Change BuildFigure();
    // The step counter starts again at 0.
    Change ResetStepNumber();
    // Writes the start file naming name as the last model; the model keeps
    // its own name. Throws InOutError.
    void RememberLastModel(const std::string& name);
    // The start file's first line, which becomes the start file name; none
    // without a start file.
    std::optional<std::string> ReadStartFile();
    // Sets dt or a parameter (kNumberNames). Throws std::invalid_argument for
    // another name.
    Change SetNumber(std::string_view name, Extended value);
    // The scope (Taoscope or Gravoscope) and "Construction".
    Change SetScope(bool taoscope);
    Change SetConstruction(bool construction);
    // "Cool" and "Warm", as the steps read them.
    void SetCooling(bool cool, bool warm);
    // The points at the given places, their view copies too, for a picture
    // (a mode's displacement) drawn while the state is kept aside.
    Change PlacePoints(const PointPositions& places);
    // The editor's values: point n from its texts (its published copy only),
    // dt and the parameters from theirs, and the working and view copies of
    // every gravon from its published values. Throw TakeOverError.
    Change StorePoint(int n, const PointTexts& texts, bool isGravon);
    Change TakeNumbers(const NumberTexts& texts);
    Change SeedCopies();
    // A past state of the history becomes the present, with the energy cooling
    // and warming had moved by then.
    Change ContinueFrom(const ModelState& state, const EnergyTransfers& moved);
    // Every point at rest, its working copy too.
    Change ZeroVelocities();

    // Relax of the moving points; more() is asked after each iteration and
    // ends Relax with the best positions found when it says no. The result is
    // written into the model unless the law cannot be evaluated there.
    RelaxResult Relax(const RelaxOptions& options, const std::function<bool()>& more = {},
                      const std::function<void(const RelaxProgress&)>& progress = {});
    // The stability analysis of the model, which it leaves untouched.
    StabilityResult Analyse(Extended fmax = kDefaultFmax);

    // The engine's whole state list, taken and put back as one.
    EngineState Capture() const { return EngineState::Capture(); }
    Change Restore(const EngineState& state);

    // Read-only values for records and displays.
    EnergyFigures Energy() const { return PresentEnergy(); }
    EnergyTransfers EnergyMovedSoFar() const { return TransfersSoFar(); }
    // The energy cooling and warming move counts from now.
    void StartCountingEnergyMoved() { ResetEnergyTransfers(); }
    // The last slot a step moves.
    int LastMovingSlot() const;
    bool Construction() const;
    Integer StepNumber() const;

  private:
    Run run_;
};

}  // namespace quendrel::session
