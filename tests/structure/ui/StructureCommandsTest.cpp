// SPDX-License-Identifier: GPL-3.0-or-later
// Structure > Relax and Structure > Stability and Modes of the main window:
// Relax as one undoable entry, its Cancel, the spiral state, and the modes
// window's verdict and animation, which never touches the model.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>

#include "dynamics/FastForces.h"
#include "history/ui/ModelUndo.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "structure/ui/ModesWindow.h"
#include "support/ui/MainWindowFixture.h"

namespace quendrel {
namespace {

class StructureCommands : public testing::MainWindowFixture {
  protected:
    // Only slots 1 and 3 present, 0.31 apart: a quick Relax.
    void KeepTwoPoints() {
        for (int i = 1; i <= kMaxTaons; ++i)
            IsGravon[i] = 0;
        IsGravon[1] = IsGravon[3] = 1;
        PosX[1] = PosY[1] = PosZ[1] = 0;
        PosX[3] = 0.31L;
        PosY[3] = PosZ[3] = 0;
        for (int i : {1, 3})
            SeedWorkingAndViewCopies(i);
    }
};

TEST_F(StructureCommands, RelaxIsOneUndoableEntry) {
    TMainForm& form = OpenWindowWithTestModel();
    KeepTwoPoints();
    const ModelState before = ModelState::Capture();
    QUndoStack& stack = form.Undo->Stack();
    const int entries = stack.count();

    form.Relax1->trigger();

    EXPECT_NEAR(static_cast<double>(PairDistance(1, 3)), 0.2989, 1e-3);
    ASSERT_EQ(stack.count(), entries + 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("Relax"));
    stack.undo();
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
}

TEST_F(StructureCommands, CancelLeavesTheModelAsItWas) {
    TMainForm& form = OpenWindowWithTestModel();
    const ModelState before = ModelState::Capture();
    const int entries = form.Undo->Stack().count();
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<QProgressDialog*>(widget);
                progress && progress->isVisible())
                progress->cancel();
        }
    });
    cancel.start(200);

    form.Relax1->trigger();

    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
    EXPECT_EQ(form.Undo->Stack().count(), entries);
    EXPECT_FALSE(form.Relaxing);
}

TEST_F(StructureCommands, SpiralStateRefusesBoth) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Spiral1->trigger();
    const ModelState before = ModelState::Capture();
    form.Relax1->trigger();
    form.StabilityModes1->trigger();
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
    EXPECT_EQ(form.ModesForm, nullptr);
}

TEST_F(StructureCommands, ModesWindowAnimatesACopy) {
    TMainForm& form = OpenWindowWithTestModel();
    for (int i = 1; i <= kMaxTaons; ++i)
        IsGravon[i] = 0;
    IsGravon[1] = IsGravon[57] = IsGravon[59] = 1;
    PosX[1] = PosY[1] = PosZ[1] = 0;
    PosX[57] = -0.31L;
    PosX[59] = 0.31L;
    PosY[57] = PosZ[57] = PosY[59] = PosZ[59] = 0;
    for (int i : {1, 57, 59})
        SeedWorkingAndViewCopies(i);
    A3 = 1;
    B3 = 0.3L;
    C3 = 0.671L;
    D3 = 1.2L;
    const ModelState before = ModelState::Capture();

    form.StabilityModes1->trigger();
    ModesWindow* modes = form.ModesForm;
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(modes->isVisible());
    EXPECT_TRUE(modes->Verdict->text().startsWith(
        QStringLiteral("The model is a saddle: unstable along 1 mode.")))
        << modes->Verdict->text().toStdString();
    ASSERT_EQ(modes->Table->rowCount(), 3);
    EXPECT_EQ(modes->Table->item(0, 2)->text(), QStringLiteral("unstable"));

    modes->Table->selectRow(0);
    EXPECT_TRUE(modes->Animating());
    // Several frames drawn, each from a displaced copy.
    QElapsedTimer clock;
    clock.start();
    testing::WaitUntil([&] { return clock.elapsed() > 300; });
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
    modes->close();
    EXPECT_FALSE(modes->Animating());
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
}

}  // namespace
}  // namespace quendrel
