// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/Session.h"

#include "dynamics/Integration.h"
#include "figures/Figures.h"
#include "files/ModelFile.h"
#include "files/StartFile.h"
#include "files/StoredModelName.h"
#include "model/Global.h"
#include "session/EngineNumbers.h"

namespace quendrel::session {

// Carries out the commands of a front end on the engine's global variables; the commands that
// return a Change name in it what they touched. Since that state is global, sessions share it, and
// only the run loop belongs to the object. A model comes in from the file to the record and from
// there to the variables, and goes out the other way, so packing must precede writing. Where a
// command borrows a global for a moment, a local destructor puts it back even when the file access
// throws.
Change OpenModelFile(const std::string& name, StartFrom from) {
    // Done before the file is read, so a failed read leaves the start state and not the former
    // model.
    if (from == StartFrom::StartState) {
        ResetGlobalState();
        TaonCount = kMaxTaons;
    }
    // An error here skips the unpacking and the naming below, which keeps the present model whole
    // when the file cannot be read.
    ReadModelFile(name);
    UnpackModelRecord();
    if (from == StartFrom::StartState)
        return Change::Model | Change::Positions | Change::Numbers | Change::Scope;
    // Only a model opened from the present state takes the file's name, and only after reading has
    // succeeded.
    FileName = name;
    StoredModelName = name;
    return Change::Model | Change::Positions | Change::Numbers | Change::Scope | Change::FileName;
}

std::int64_t Session::RunUntilStopped(const std::function<void()>& betweenSteps) {
    quendrel::Stopped = false;
    bool first = true;
    // The function is asked before each step, so the first call has no step behind it and skips
    // betweenSteps. Later calls run the handlers first and read Stopped afterwards, so a stop made
    // by a handler prevents the next step.
    return run_.While([&] {
        if (!first)
            betweenSteps();
        first = false;
        return !quendrel::Stopped;
    });
}

void Session::StopRuns() {
    // Both are needed. RequestStop ends the drive under way after its step, but a drive started
    // inside another clears that request at its start; Stopped stays set and also ends the outer
    // run when it next asks.
    quendrel::Stopped = true;
    run_.RequestStop();
}

bool Session::Stopped() const {
    return quendrel::Stopped;
}

Change Session::Open(const std::string& name, StartFrom from) {
    return OpenModelFile(name, from);
}

void Session::TryReading(const std::string& name) {
    // Reading overwrites the global record, so a copy is kept and put back on success as well as
    // on an error.
    const ModelRecordBuffer before = ModelRecord;
    struct PutBack {
        const ModelRecordBuffer& before;
        ~PutBack() { ModelRecord = before; }
    } putBack{before};
    ReadModelFile(name);
}

void Session::WriteModel(const std::string& name) {
    PackModelRecord();
    WriteModelFile(name);
}

Change Session::Save(const std::string& name) {
    WriteModel(name);
    // Reached only when the file has been written; if writing throws, both names stay as they
    // were.
    FileName = name;
    StoredModelName = name;
    return Change::FileName;
}

Change Session::Rename(const std::string& name) {
    // Unlike Open and Save, this leaves StoredModelName alone.
    FileName = name;
    return Change::FileName;
}

void Session::BeginProgram() {
    SpiralMode = true;
    TaonCount = kMaxTaons;
}

void Session::ShowSpiral(bool spiral) {
    SpiralMode = spiral;
}

Change Session::BuildFigure() {
    // The qualified name reaches the engine's function; without it the method would call itself.
    quendrel::BuildFigure();
    return SpiralMode ? Change::None : Change::Model | Change::Positions;
}

Change Session::ResetStepNumber() {
    quendrel::StepNumber = 0;
    return Change::Stepped;
}

void Session::RememberLastModel(const std::string& name) {
    // The start file is written the one way the program writes it: from
    // FileName.
    const std::string kept = FileName;
    FileName = name;
    // Puts the model's own name back even if writing the start file throws.
    struct PutBack {
        const std::string& kept;
        ~PutBack() { FileName = kept; }
    } putBack{kept};
    WriteStartFile();
}

std::optional<std::string> Session::ReadStartFile() {
    std::optional<std::string> line = ReadStartFileLine();
    // Without a start file the previous StartFileName is kept.
    if (line)
        StartFileName = *line;
    return line;
}

Change Session::SetNumber(std::string_view name, Extended value) {
    *VariableOfNumber(name) = value;
    return Change::Numbers;
}

Change Session::SetScope(bool taoscope) {
    controls::Taoscope = taoscope;
    return Change::Scope;
}

Change Session::SetConstruction(bool construction) {
    controls::Construction = construction;
    return Change::Scope;
}

void Session::SetCooling(bool cool, bool warm) {
    controls::Cool = cool;
    controls::Warm = warm;
}

Change Session::StorePoint(int n, const PointTexts& texts, bool isGravon) {
    quendrel::StorePoint(n, texts, isGravon);
    return Change::Positions;
}

Change Session::TakeNumbers(const NumberTexts& texts) {
    TakeOverNumbers(texts);
    return Change::Numbers;
}

Change Session::SeedCopies() {
    SeedCopiesOfGravons();
    return Change::Positions;
}

Change Session::ContinueFrom(const ModelState& state, const EnergyTransfers& moved) {
    state.Restore();
    // Set separately because the moved energy is kept outside ModelState, as it is for the steps
    // of a run.
    EnergyMoved = moved;
    return Change::Model | Change::Positions | Change::Stepped;
}

Change Session::PlacePoints(const PointPositions& places) {
    // Velocities are not touched; the caller keeps the real state aside and restores it after the
    // picture.
    PosX = ViewX = places.x;
    PosY = ViewY = places.y;
    PosZ = ViewZ = places.z;
    return Change::Positions;
}

Change Session::ZeroVelocities() {
    // Slots above TaonCount keep their velocities, which NotNumberCount still reads.
    for (Integer i = 1; i <= TaonCount; ++i) {
        VelX[i] = 0;
        VelY[i] = 0;
        VelZ[i] = 0;
        NewVelX[i] = 0;
        NewVelY[i] = 0;
        NewVelZ[i] = 0;
    }
    return Change::Positions;
}

RelaxResult Session::Relax(const RelaxOptions& options, const std::function<bool()>& more,
                           const std::function<void(const RelaxProgress&)>& progress) {
    // The engine's function takes progress before more, the reverse of this method's order.
    return quendrel::Relax(options, progress, more);
}

StabilityResult Session::Analyse(Extended fmax) {
    return AnalyseStability(fmax);
}

Change Session::Restore(const EngineState& state) {
    // The whole state is replaced, so these flags are reported without comparing old and new
    // values.
    state.Restore();
    return Change::Model | Change::Positions | Change::Numbers | Change::Scope | Change::FileName |
           Change::Stepped;
}

int Session::LastMovingSlot() const {
    // The end of the range depends on the Construction switch, so the answer can change after
    // SetConstruction.
    return MovingRangeEnd(controls::Construction);
}

bool Session::Construction() const {
    return controls::Construction;
}

Integer Session::StepNumber() const {
    return quendrel::StepNumber;
}

}  // namespace quendrel::session
