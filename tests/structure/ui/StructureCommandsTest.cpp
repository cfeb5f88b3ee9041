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

#include "app/WindowFace.h"
#include "dynamics/FastForces.h"
#include "history/ui/ModelUndo.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "structure/ui/ModesWindow.h"
#include "structure/ui/StructureWindowFixture.h"

namespace quendrel {
namespace {

using StructureCommands = testing::StructureWindowFixture;

TEST_F(StructureCommands, RelaxIsOneUndoableEntry) {
    TMainForm& form = OpenWindowWithTestModel();
    KeepTwoPoints();
    // Taken after the two points are laid out, so the undo below is measured against them and not
    // against the model first loaded.
    const ModelState before = ModelState::Capture();
    QUndoStack& stack = form.Undo->Stack();
    const int entries = stack.count();

    form.Relax1->trigger();

    // The points start 0.31 apart and must close by about 0.011, well beyond the tolerance of
    // 0.001, so a Relax that moves nothing fails here.
    EXPECT_NEAR(static_cast<double>(PairDistance(1, 3)), 0.2989, 1e-3);
    // Stops the test on a mismatch, since the undo below would then not take back exactly this
    // Relax.
    ASSERT_EQ(stack.count(), entries + 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("Relax"));
    stack.undo();
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
}

// The loaded model stays whole here, because the two-point one relaxes in moments and could be
// done before the first tick of the timer.
TEST_F(StructureCommands, CancelLeavesTheModelAsItWas) {
    TMainForm& form = OpenWindowWithTestModel();
    const ModelState before = ModelState::Capture();
    const int entries = form.Undo->Stack().count();
    QTimer cancel;
    // The trigger returns only once Relax has ended, so the cancel has to come from a timer that
    // fires meanwhile. It repeats, so a dialog not yet visible at one tick is caught at a later
    // one.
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
    EXPECT_FALSE(form.Face->Has(Activity::Relax));
}

TEST_F(StructureCommands, SpiralStateRefusesBoth) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Spiral1->trigger();
    // Captured after the spiral command, so that only what the two commands below do is compared.
    const ModelState before = ModelState::Capture();
    form.Relax1->trigger();
    form.StabilityModes1->trigger();
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
    EXPECT_EQ(form.ModesForm, nullptr);
}

TEST_F(StructureCommands, ModesWindowAnimatesACopy) {
    TMainForm& form = OpenWindowWithTestModel();
    KeepSaddle();
    const ModelState before = ModelState::Capture();

    form.StabilityModes1->trigger();
    ModesWindow* modes = form.ModesForm;
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(modes->isVisible());
    EXPECT_TRUE(modes->Verdict->text().startsWith(
        QStringLiteral("The model is a saddle: unstable along 1 mode.")))
        << modes->Verdict->text().toStdString();
    // One moving point has three coordinates and so three modes; slots 57 and 59 are held and add
    // none.
    ASSERT_EQ(modes->Table->rowCount(), 3);
    // Row 0 is the stretch along x, with w^2 about -3972.8: the root is imaginary, about 63.03i,
    // hence the trailing i.
    EXPECT_EQ(modes->Table->item(0, ModesWindow::KindColumn)->text(), QStringLiteral("unstable"));
    EXPECT_TRUE(modes->Table->item(0, ModesWindow::OmegaColumn)->text().endsWith('i'));

    modes->Table->selectRow(0);
    EXPECT_TRUE(modes->Animating());
    // Several frames drawn, each from a displaced copy.
    QElapsedTimer clock;
    clock.start();
    testing::WaitUntil([&] { return clock.elapsed() > 300; });
    // Compared with the mode still moving, so a displacement written to the model and taken back
    // on closing would show.
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
    modes->close();
    EXPECT_FALSE(modes->Animating());
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
}

}  // namespace
}  // namespace quendrel
