// SPDX-License-Identifier: GPL-3.0-or-later
// What quendrel-run records along a run: the energy CSV against the engine's
// figures, the trajectory read back by ASE, and the files after a failure.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cfloat>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "dynamics/Energy.h"
#include "dynamics/Integration.h"
#include "files/EnergyCsv.h"
#include "files/ListingExport.h"
#include "files/ModelFile.h"
#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel::batch {
namespace {

using testing::TempFolder;

class BatchRecords : public ::testing::Test {
  protected:
    BatchOptions Options(std::int64_t steps) {
        BatchOptions options;
        options.model = (testing::ModelsDir() / "lattice60.var").string();
        options.out = folder.File("out.var");
        options.steps = steps;
        return options;
    }

    TempFolder folder;
};

// The engine's own run of the options, with record(step) called for the start
// state and every step that is a multiple of every.
template <typename Record>
void EngineRun(const BatchOptions& options, std::int64_t every, Record&& record) {
    LoadStartState(options);
    ResetEnergyTransfers();
    for (std::int64_t step = 0; step <= options.steps; ++step) {
        if (step > 0)
            AdvanceOneStep();
        if (step % every == 0)
            record(step);
    }
}

// What the engine itself gives for the rows the options record.
std::string EngineEnergy(const BatchOptions& options) {
    std::string text = kEnergyHeader;
    EngineRun(options, options.energyEvery, [&text](std::int64_t step) {
        const EnergyFigures figures = PresentEnergy();
        const EnergyTransfers moved = TransfersSoFar();
        text += EnergyCsvRow({step, figures.kinetic, figures.potential, figures.total,
                              moved.removedByCooling, moved.addedByWarming});
    });
    return text;
}

TEST_F(BatchRecords, EnergyRowsAreTheEnginesFiguresOfTheRecordedSteps) {
    BatchOptions options = Options(10);
    options.cool = true;
    options.warm = true;
    options.energy = folder.File("energy.csv");
    options.energyEvery = 3;
    RunBatch(options);
    const std::string written = testing::ReadWholeFile(options.energy);
    EXPECT_EQ(written, EngineEnergy(options));
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1 + 4) << "steps 0, 3, 6, 9";
}

// The expected values for read_trajectory.py: the listing of each recorded step.
std::string EngineFrames(const BatchOptions& options) {
    std::string text;
    EngineRun(options, options.trajectoryEvery, [&](std::int64_t step) {
        std::string rows = ListingCsv(MovingRangeEnd(options.construction));
        rows.erase(0, rows.find('\n') + 1);
        std::replace(rows.begin(), rows.end(), ',', ' ');
        text += "step " + std::to_string(step) + " " +
                std::to_string(std::count(rows.begin(), rows.end(), '\n')) + "\n" + rows;
    });
    return text;
}

TEST_F(BatchRecords, TrajectoryReadsBackInAseAsTheEnginesStates) {
    BatchOptions options = Options(6);
    options.construction = true;
    options.taoscope = true;
    options.trajectory = folder.File("run.xyz");
    options.trajectoryEvery = 2;
    RunBatch(options);
    testing::WriteWholeFile(folder.File("expected.txt"), EngineFrames(options));

    const std::string script =
        (testing::ModelsDir().parent_path() / "tests" / "batch" / "read_trajectory.py").string();
    const std::string command = "/usr/bin/python3 '" + script + "' '" + options.trajectory + "' '" +
                                folder.File("expected.txt") + "' >'" + folder.File("ase.txt") +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << testing::ReadWholeFile(folder.File("ase.txt"));
    EXPECT_EQ(testing::ReadWholeFile(folder.File("ase.txt")), "4 frames agree\n");
}

TEST_F(BatchRecords, AStepErrorKeepsTheRecordsOfTheStepsBeforeIt) {
    // Point 1 flies off so fast that the second step's distances overflow.
    const std::string model = folder.File("collide.var");
    ResetGlobalState();
    TaonCount = 60;
    TimeStep = 1;
    A3 = 1, B3 = 0.3L, C3 = 0.671L, D3 = 1.2L;
    IsGravon[1] = IsGravon[2] = 1;
    PosX[2] = 1;
    VelX[1] = LDBL_MAX / 3;
    PackModelRecord();
    WriteModelFile(model);

    BatchOptions options = Options(5);
    options.model = model;
    options.trajectory = folder.File("run.xyz");
    options.energy = folder.File("energy.csv");
    EXPECT_THROW(RunBatch(options), StepError);
    const std::string energy = testing::ReadWholeFile(options.energy);
    EXPECT_EQ(std::count(energy.begin(), energy.end(), '\n'), 1 + 2) << energy;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"collide.var", "energy.csv", "run.xyz"}));
}

// The steps of the rows of an energy CSV, or of the frames of a trajectory.
std::vector<std::string> RecordedSteps(const std::string& text, const std::string& before,
                                       char after) {
    std::vector<std::string> steps;
    for (std::size_t at = text.find(before); at != std::string::npos;
         at = text.find(before, at + 1)) {
        const std::size_t start = at + before.size();
        steps.push_back(text.substr(start, text.find(after, start) - start));
    }
    return steps;
}

// A run stopped after step 4 (the signal comes during it) records step 4,
// though the records' spacing of 3 would skip it: they end with the model
// written.
TEST_F(BatchRecords, TheRecordsOfAStoppedRunEndAtTheStepReached) {
    BatchOptions options = Options(10);
    options.trajectory = folder.File("run.xyz");
    options.trajectoryEvery = 3;
    options.energy = folder.File("energy.csv");
    options.energyEvery = 3;
    InstallSignalHandling();
    ForgetStopSignal();
    const auto raiseAtStep3 = [](std::int64_t done, double) {
        if (done == 3)
            std::raise(SIGINT);
    };
    EXPECT_THROW(RunBatch(options, raiseAtStep3, std::chrono::seconds(0)), StoppedBySignal);
    ForgetStopSignal();
    const std::vector<std::string> expected = {"0", "3", "4"};
    EXPECT_EQ(RecordedSteps(testing::ReadWholeFile(options.energy), "\n", ','),
              (std::vector<std::string>{"0", "3", "4", ""}));
    EXPECT_EQ(RecordedSteps(testing::ReadWholeFile(options.trajectory), " step=", ' '), expected);
    // The last row is the state written.
    options.steps = 4;
    options.energyEvery = 4;
    const std::string engine = EngineEnergy(options);
    const std::string written = testing::ReadWholeFile(options.energy);
    EXPECT_TRUE(written.ends_with(engine.substr(engine.rfind('\n', engine.size() - 2) + 1)));
}

TEST_F(BatchRecords, ARecordFileThatCannotBeMadeStopsTheRunBeforeItStarts) {
    BatchOptions options = Options(3);
    options.energy = folder.File("none/energy.csv");
    try {
        RunBatch(options);
        FAIL() << "ran";
    } catch (const RecordError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot write " + options.energy + ": Invalid filename");
    }
    EXPECT_FALSE(std::filesystem::exists(options.out));
}

}  // namespace
}  // namespace quendrel::batch
