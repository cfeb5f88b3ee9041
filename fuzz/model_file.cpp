// SPDX-License-Identifier: GPL-3.0-or-later
// The model reader under any bytes: the record is read, packed back, every
// value displayed, and a step of the fast law compared bit for bit with the
// literal step. A byte past the record picks the check boxes and the scope.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dynamics/Integration.h"
#include "files/ModelFile.h"
#include "model/Errors.h"
#include "model/Global.h"
#include "model/NumberText.h"

namespace {

using namespace quendrel;

// Steps are compared only for models this small, which keeps the literal
// step (a few milliseconds per point pair) affordable.
constexpr int kMaxComparedPoints = 16;

void DisplayEveryValue() {
    std::size_t length = FormatGeneral(TimeStep).size();
    for (Extended p : {A1, B1, A2, B2, C2, D2, A3, B3, C3, D3})
        length += FormatGeneral(p).size();
    for (int i = 1; i <= kMaxTaons; ++i) {
        for (Extended v : {PosX[i], PosY[i], PosZ[i], VelX[i], VelY[i], VelZ[i]})
            length += FormatGeneral(v).size();
    }
    if (length == 0)
        std::abort();
}

int PresentPoints() {
    int n = 0;
    for (int i = 1; i <= kMaxTaons; ++i)
        n += IsGravon[i] != 0 ? 1 : 0;
    return n;
}

void LoadRecord(const ModelRecordBuffer& record, std::uint8_t boxes) {
    ResetGlobalState();
    TaonCount = 60;
    ModelRecord = record;
    UnpackModelRecord();
    controls::Cool = (boxes & 1) != 0;
    controls::Warm = (boxes & 2) != 0;
    controls::Construction = (boxes & 4) != 0;
    controls::Taoscope = (boxes & 8) != 0;
}

// The record after one step, or the error's text in front of it.
std::string StepResult(void (*step)()) {
    std::string outcome;
    try {
        step();
    } catch (const FloatingPointError& error) {
        outcome = error.what();
    }
    PackModelRecord();
    return outcome + std::string(ModelRecord.begin(), ModelRecord.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ModelRecordBuffer record;
    if (size < record.size())
        return 0;
    std::copy(data, data + record.size(), record.begin());
    const std::uint8_t boxes = size > record.size() ? data[record.size()] : 0;

    LoadRecord(record, boxes);
    PackModelRecord();
    if (ModelRecord != record)
        std::abort();  // reading and writing back must keep every byte
    DisplayEveryValue();
    if (PresentPoints() > kMaxComparedPoints)
        return 0;

    const std::string fast = StepResult(AdvanceOneStep);
    LoadRecord(record, boxes);
    const std::string literal = StepResult(LiteralAdvanceOneStep);
    if (fast != literal)
        std::abort();  // the fast step must be the literal step bit for bit
    return 0;
}
