// SPDX-License-Identifier: GPL-3.0-or-later
// Every front end runs the engine through the same loop: 500 cooled steps of
// the lattice give the same model, bit for bit, through quendrel-run, the
// window's run loop, the replayer and the Python module's bound session, and
// all of them the model that 500 bare steps make.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "batch/BatchRun.h"
#include "dynamics/Integration.h"
#include "files/ModelFile.h"
#include "history/HistoryTesting.h"
#include "history/Replay.h"
#include "history/RunHistory.h"
#include "model/Global.h"
#include "session/BoundSession.h"
#include "session/Session.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

constexpr std::int64_t kSteps = 500;

std::string Lattice() {
    return (testing::ModelsDir() / "lattice60.var").string();
}

// The model record of the engine's present state.
std::string PresentRecord() {
    PackModelRecord();
    return std::string(ModelRecord.begin(), ModelRecord.end());
}

std::string BareSteps() {
    session::OpenModelFile(Lattice(), session::StartFrom::StartState);
    controls::Cool = true;
    for (std::int64_t step = 0; step < kSteps; ++step)
        AdvanceOneStep();
    return PresentRecord();
}

std::string BatchRunner() {
    testing::TempFolder folder;
    batch::BatchOptions options;
    options.model = Lattice();
    options.out = folder.File("out.var");
    options.steps = kSteps;
    options.cool = true;
    batch::RunBatch(options);
    return testing::ReadWholeFile(options.out);
}

// The window's loop, recording the run's history as the window does.
std::string WindowLoop(RunHistory& history) {
    session::OpenModelFile(Lattice(), session::StartFrom::StartState);
    controls::Cool = true;
    history.Begin();
    testing::RecordingRun run(history, kSteps);
    run.Run();
    return PresentRecord();
}

std::string WindowLoop() {
    RunHistory history;
    return WindowLoop(history);
}

std::string Replayer() {
    RunHistory history;
    WindowLoop(history);
    session::OpenModelFile(Lattice(), session::StartFrom::StartState);
    quendrel::Replayer replayer(history);
    replayer.StateAt(kSteps).Restore();
    return PresentRecord();
}

std::string PythonModel() {
    testing::TempFolder folder;
    session::BoundSession model;
    model.Read(Lattice());
    EXPECT_EQ(model.Run(kSteps, true, false, {}), kSteps);
    model.Write(folder.File("py.var"));
    return testing::ReadWholeFile(folder.File("py.var"));
}

struct FrontEnd {
    const char* name;
    std::function<std::string()> run;
    friend void PrintTo(const FrontEnd& end, std::ostream* os) { *os << end.name; }
};

class FrontEnds : public ::testing::TestWithParam<FrontEnd> {};

TEST_P(FrontEnds, FiveHundredCooledStepsOfTheLatticeAreTheBareSteps) {
    static const std::string expected = BareSteps();
    session::OpenModelFile(Lattice(), session::StartFrom::StartState);
    ASSERT_NE(PresentRecord(), expected) << "the steps moved nothing";
    const std::string record = GetParam().run();
    ASSERT_EQ(record.size(), expected.size());
    EXPECT_TRUE(record == expected) << GetParam().name << " differs from the bare steps";
}

INSTANTIATE_TEST_SUITE_P(Session, FrontEnds,
                         ::testing::Values(FrontEnd{"BatchRunner", BatchRunner},
                                           FrontEnd{"WindowLoop", [] { return WindowLoop(); }},
                                           FrontEnd{"Replayer", Replayer},
                                           FrontEnd{"PythonModel", PythonModel}),
                         [](const ::testing::TestParamInfo<FrontEnd>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quendrel
