// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/Session.h"

#include "dynamics/Integration.h"
#include "files/ModelFile.h"
#include "files/StoredModelName.h"
#include "model/Global.h"
#include "session/EngineNumbers.h"

namespace quendrel::session {

Change OpenModelFile(const std::string& name, StartFrom from) {
    if (from == StartFrom::StartState) {
        ResetGlobalState();
        TaonCount = kMaxTaons;
    }
    ReadModelFile(name);
    UnpackModelRecord();
    if (from == StartFrom::StartState)
        return Change::Model | Change::Positions | Change::Numbers | Change::Scope;
    FileName = name;
    StoredModelName = name;
    return Change::Model | Change::Positions | Change::Numbers | Change::Scope | Change::FileName;
}

Change Session::Open(const std::string& name, StartFrom from) {
    return OpenModelFile(name, from);
}

Change Session::Save(const std::string& name) {
    PackModelRecord();
    WriteModelFile(name);
    FileName = name;
    StoredModelName = name;
    return Change::FileName;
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

Change Session::ZeroVelocities() {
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
    return quendrel::Relax(options, progress, more);
}

StabilityResult Session::Analyse(Extended fmax) {
    return AnalyseStability(fmax);
}

Change Session::Restore(const EngineState& state) {
    state.Restore();
    return Change::Model | Change::Positions | Change::Numbers | Change::Scope | Change::FileName |
           Change::Stepped;
}

int Session::LastMovingSlot() const {
    return MovingRangeEnd(controls::Construction);
}

bool Session::Construction() const {
    return controls::Construction;
}

Integer Session::StepNumber() const {
    return quendrel::StepNumber;
}

}  // namespace quendrel::session
