// SPDX-License-Identifier: GPL-3.0-or-later
// The Spiral and Taons commands: the spiral over an untouched model, and the
// model read again from the file the start file names, with every fallback.

#include <filesystem>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "support/SamePoints.h"
#include "support/ui/MainWindowFixture.h"
#include "widgets/GridCells.h"

namespace quendrel::testing {
namespace {

// Everything a model file holds, the step copies and the view copy.
struct ModelState {
    Extended timeStep, a1, b1, a2, b2, c2, d2, a3, b3, c3, d3;
    PointArray<Flag> isGravon;
    // The index is the axis: 0 for x, 1 for y and 2 for z. This lets the comparisons loop over the
    // axes.
    PointArray<Extended> pos[3], vel[3], newPos[3], newVel[3], view[3];

    static ModelState Now() {
        // The values are assigned by position and must keep the order of the members above. Most
        // neighbours share a type, so the compiler would not notice a swap.
        return {TimeStep,
                A1,
                B1,
                A2,
                B2,
                C2,
                D2,
                A3,
                B3,
                C3,
                D3,
                IsGravon,
                {PosX, PosY, PosZ},
                {VelX, VelY, VelZ},
                {NewPosX, NewPosY, NewPosZ},
                {NewVelX, NewVelY, NewVelZ},
                {ViewX, ViewY, ViewZ}};
    }

    // The model proper and its step copies, without the view.
    bool SameModelAs(const ModelState& other) const {
        // Packs the eleven single values into an array so that one == compares them all. A value
        // added to the struct has to be added here as well, or a change to it would pass as the
        // same model.
        const auto params = [](const ModelState& s) {
            return std::array{s.timeStep, s.a1, s.b1, s.a2, s.b2, s.c2,
                              s.d2,       s.a3, s.b3, s.c3, s.d3};
        };
        for (int axis = 0; axis < 3; ++axis) {
            if (!SamePoints(pos[axis], other.pos[axis]) ||
                !SamePoints(vel[axis], other.vel[axis]) ||
                !SamePoints(newPos[axis], other.newPos[axis]) ||
                !SamePoints(newVel[axis], other.newVel[axis]))
                return false;
        }
        return params(*this) == params(other) && SamePoints(isGravon, other.isGravon);
    }
};

// The tests trigger the menu actions on a window with the test model loaded, and compare the
// global model before and after.
class FigureCommandsTest : public MainWindowFixture {
  protected:
    // Changes the model in memory without saving it.
    static void DisturbModel() {
        // Changes one value of each kind: a position, a velocity, the time step, a parameter and a
        // gravon flag. The step copies are changed together with the values they belong to, so the
        // two do not disagree.
        PosX[3] = NewPosX[3] = 9;
        VelY[5] = NewVelY[5] = -4;
        TimeStep = 0.5L;
        A3 = 7;
        IsGravon[6] = !IsGravon[6];
    }
};

TEST_F(FigureCommandsTest, SpiralShowsTheSpiralAndLeavesTheModelAlone) {
    TMainForm& form = OpenWindowWithTestModel();
    const ModelState model = ModelState::Now();
    const QString shownName = form.FName->text();

    form.Spiral1->trigger();

    EXPECT_TRUE(SpiralMode);
    EXPECT_FALSE(form.Go->isEnabled());
    EXPECT_FALSE(form.Null00->isEnabled());
    EXPECT_TRUE(ModelState::Now().SameModelAs(model));
    // The spiral does not replace the model, so the file name and its label go on naming the
    // loaded file.
    EXPECT_EQ(FileName, modelFile());
    EXPECT_EQ(form.FName->text(), shownName);
    for (int i = 20; i <= 60; ++i) {
        EXPECT_EQ(ViewX[i], 0) << i;
        EXPECT_EQ(ViewY[i], 0) << i;
        EXPECT_EQ(ViewZ[i], 0) << i;
    }
    int placed = 0;
    for (int i = 1; i <= 19; ++i)
        placed += (ViewX[i] != 0 || ViewY[i] != 0 || ViewZ[i] != 0) ? 1 : 0;
    // The spiral's point 1 lies at the origin and cannot be told from a cleared point, so 18 of
    // the 19 points is the least that must be found.
    EXPECT_GE(placed, 18);
}

TEST_F(FigureCommandsTest, TaonsReadsTheModelAgainFromTheFileTheStartFileNames) {
    TMainForm& form = OpenWindowWithTestModel();
    const ModelState loaded = ModelState::Now();
    form.Spiral1->trigger();
    // With memory altered and the spiral on show, the state in loaded can only come back if the
    // file is really read again.
    DisturbModel();

    form.Daons1->trigger();

    EXPECT_TRUE(seam().errors.empty());
    EXPECT_FALSE(SpiralMode);
    EXPECT_TRUE(form.Go->isEnabled());
    EXPECT_TRUE(form.Null00->isEnabled());
    const ModelState now = ModelState::Now();
    EXPECT_TRUE(now.SameModelAs(loaded));
    // The view still held the spiral's points, so it must have been filled again from the
    // positions that were read.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_TRUE(SamePoints(now.view[axis], now.pos[axis])) << "axis " << axis;
    EXPECT_EQ(FileName, modelFile());
    EXPECT_EQ(form.FName->text().toStdString(), modelFile());
}

// After the box the model in memory is shown: its positions in the view
// arrays, its picture and its listing, not the spiral's points.
TEST_F(FigureCommandsTest, TaonsWithoutAStartFileSaysSoAndShowsTheModelInMemory) {
    TMainForm& form = OpenWindowWithTestModel();
    // A deep copy, so that later drawing cannot change the picture kept for the comparison.
    const QImage taonPicture = form.PictureImage().copy();
    form.Spiral1->trigger();
    // The file is removed only now, because opening the window with the test model came first.
    std::filesystem::remove(StartFilePath());
    DisturbModel();
    // Taken after DisturbModel, since the altered model is the one that has to survive here;
    // nothing is read that could restore the old values.
    const ModelState model = ModelState::Now();
    const QImage spiralPicture = form.PictureImage().copy();
    // With velocities off, the listing shows positions. The stale text in column 1 of point 3 must
    // then give way to the 9 that DisturbModel put into PosX[3], which proves that the listing was
    // written again.
    form.ListVelocities = false;
    SetCell(*form.DaonsTable, 1, 3, "stale");

    form.Daons1->trigger();

    ASSERT_EQ(seam().informations.size(), 1u);
    EXPECT_EQ(seam().informations[0], "The start File not found.");
    EXPECT_FALSE(SpiralMode);
    EXPECT_TRUE(form.Go->isEnabled());
    EXPECT_TRUE(form.Null00->isEnabled());
    const ModelState now = ModelState::Now();
    EXPECT_TRUE(now.SameModelAs(model));
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_TRUE(SamePoints(now.view[axis], now.pos[axis])) << "axis " << axis;
    EXPECT_NE(form.PictureImage(), spiralPicture);
    EXPECT_NE(form.PictureImage(), taonPicture) << "point 3 has moved";
    EXPECT_EQ(CellText(*form.DaonsTable, 1, 3), "9");
    EXPECT_EQ(FileName, modelFile());
}

TEST_F(FigureCommandsTest, TaonsWithAnEmptyStartFileShowsTheStableSquare) {
    TMainForm& form = OpenWindowWithTestModel();
    LayOutStartFile("");

    form.Daons1->trigger();

    // An empty start file is not treated like a missing one: no message appears, and the square is
    // shown under a fixed caption in place of a file name.
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_TRUE(seam().informations.empty());
    EXPECT_EQ(FileName, "This is a stabil structur of taons");
    EXPECT_EQ(form.FName->text(), "This is a stabil structur of taons");
    EXPECT_EQ(StartFileName, "");
    EXPECT_EQ(B3, 0.3L);  // the square figure's parameters
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(IsGravon[i]) << i;
        EXPECT_EQ(VelX[i], 0) << i;
    }
}

TEST_F(FigureCommandsTest, TaonsWithAMissingModelBuildsTheSquareSilently) {
    TMainForm& form = OpenWindowWithTestModel();
    const std::string missing = files().File("gone.var");
    LayOutStartFile(missing);
    // Gives point 1 a velocity that the square does not have, so the 0 checked below shows that
    // the figure was built.
    VelX[1] = NewVelX[1] = 3;

    form.Daons1->trigger();

    EXPECT_TRUE(seam().errors.empty());
    EXPECT_TRUE(seam().informations.empty());
    // The name from the start file is taken over even though no such file exists.
    EXPECT_EQ(FileName, missing);
    EXPECT_EQ(form.FName->text().toStdString(), missing);
    EXPECT_EQ(VelX[1], 0);  // point 1 of the square figure
    EXPECT_EQ(B3, 0.3L);
    EXPECT_FALSE(SpiralMode);
}

TEST_F(FigureCommandsTest, TaonsStopsAtAShortModelFileKeepingWhatItHadSet) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Spiral1->trigger();
    const std::string shortFile = files().File("short.var");
    // A hundred bytes are too few for a model, so the read runs into the end of the file.
    WriteWholeFile(shortFile, std::string(100, '\1'));
    LayOutStartFile(shortFile);
    const ModelState before = ModelState::Now();

    form.Daons1->trigger();

    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_EQ(seam().errors[0], "Read beyond end of file.");
    // The failed read leaves the model values as they were, but the mode, the buttons and the file
    // name have already changed and are not set back.
    EXPECT_TRUE(ModelState::Now().SameModelAs(before));
    EXPECT_FALSE(SpiralMode);
    EXPECT_TRUE(form.Go->isEnabled());
    EXPECT_TRUE(form.Null00->isEnabled());
    EXPECT_EQ(FileName, shortFile);
    EXPECT_EQ(form.FName->text().toStdString(), shortFile);
}

TEST_F(FigureCommandsTest, TaonsDuringARunLeavesTheRunGoing) {
    TMainForm& form = OpenWindowWithTestModel();
    // The function acts from inside the run. In round 1 it triggers Taons and lets the run
    // continue; in the next round it clicks Go, which reads Stop during a run, to end it.
    MessageRounds::Each([&](int round) {
        if (round == 1) {
            form.Daons1->trigger();
            EXPECT_FALSE(Stopped);
            EXPECT_EQ(form.Go->text(), "Stop");
            return true;
        }
        form.Go->click();
        return false;
    });
    // This click starts the run and comes back once the run is over, so the step count can be
    // checked right after it.
    form.Go->click();
    EXPECT_EQ(StepNumber, 2);
}

}  // namespace
}  // namespace quendrel::testing
