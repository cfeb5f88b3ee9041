// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the modes window in the quantities physicists read: w beside
// w^2, imaginary for an unstable mode, the period in steps and w dt marked
// where the step is unstable for the mode, rigid-body modes as 0, no mode
// called unstable away from a stationary point; ascending by w^2, at least
// 20 rows in view and a window that can be resized.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include <QLabel>
#include <QTableWidget>

#include "model/Global.h"
#include "model/ModelState.h"
#include "structure/ui/ModesWindow.h"
#include "structure/ui/StructureWindowFixture.h"

namespace quendrel::testing {
namespace {

class ModesTable : public StructureWindowFixture {
  protected:
    // The modes window on the model as it is, with dt.
    ModesWindow& Analyse(TMainForm& form, Extended dt) {
        TimeStep = dt;
        form.Face->ShowNewModel();
        form.StabilityModes1->trigger();
        if (form.ModesForm == nullptr)
            throw std::runtime_error("no modes window");
        return *form.ModesForm;
    }

    static QString Cell(ModesWindow& modes, int row, int column) {
        return modes.Table->item(row, column)->text();
    }
    static double Number(ModesWindow& modes, int row, int column) {
        return Cell(modes, row, column).split(' ').first().toDouble();
    }
};

// The saddle at dt 0.001: the stretch imaginary, the two across real with
// their periods, all well inside the step's limit.
TEST_F(ModesTable, FrequenciesAndPeriodsOfTheSaddle) {
    TMainForm& form = OpenWindowOnSaddle();
    ModesWindow& modes = Analyse(form, 0.001L);
    ASSERT_EQ(modes.Table->rowCount(), 3);

    const double stretch = Number(modes, 0, ModesWindow::Omega2Column);
    EXPECT_LT(stretch, 0);
    QString omega = Cell(modes, 0, ModesWindow::OmegaColumn);
    ASSERT_TRUE(omega.endsWith('i')) << omega.toStdString();
    omega.chop(1);
    EXPECT_NEAR(omega.toDouble(), std::sqrt(-stretch), 1e-6 * std::sqrt(-stretch));
    EXPECT_EQ(Cell(modes, 0, ModesWindow::PeriodColumn), QString());
    EXPECT_EQ(Cell(modes, 0, ModesWindow::KindColumn), QStringLiteral("unstable"));
    for (int row : {1, 2}) {
        const double omega2 = Number(modes, row, ModesWindow::Omega2Column);
        const double w = Number(modes, row, ModesWindow::OmegaColumn);
        EXPECT_NEAR(w, std::sqrt(omega2), 1e-6 * w);
        EXPECT_NEAR(Number(modes, row, ModesWindow::PeriodColumn),
                    2 * std::numbers::pi / (w * 0.001), 1e-5);
        EXPECT_NEAR(Number(modes, row, ModesWindow::StepColumn), w * 0.001, 1e-9);
        EXPECT_FALSE(Cell(modes, row, ModesWindow::StepColumn).contains(QStringLiteral("≥")));
        EXPECT_EQ(Cell(modes, row, ModesWindow::KindColumn), QStringLiteral("internal"));
    }
}

// At dt 0.1 the modes across the held points turn 2.4 radians a step: past
// the limit of 2, marked so.
TEST_F(ModesTable, OmegaDtFromTwoOnIsMarked) {
    TMainForm& form = OpenWindowOnSaddle();
    ModesWindow& modes = Analyse(form, 0.1L);
    for (int row : {1, 2}) {
        const double omegaDt = Number(modes, row, ModesWindow::StepColumn);
        EXPECT_GT(omegaDt, 2);
        EXPECT_TRUE(Cell(modes, row, ModesWindow::StepColumn).contains(QStringLiteral("≥ 2")));
        EXPECT_NE(modes.Table->item(row, ModesWindow::StepColumn)->background().style(),
                  Qt::NoBrush);
        EXPECT_NEAR(Number(modes, row, ModesWindow::PeriodColumn), 2 * std::numbers::pi / omegaDt,
                    1e-6);
    }
}

// Two free points: three translations and two rotations, shown as the 0 they
// are, then the stretch; ascending by w^2.
TEST_F(ModesTable, RigidBodyModesReadZero) {
    TMainForm& form = OpenWindowWithTestModel();
    KeepTwoPoints();
    ModesWindow& modes = Analyse(form, 0.001L);
    ASSERT_EQ(modes.Table->rowCount(), 6);
    int rigid = 0, internal = 0;
    for (int row = 0; row < 6; ++row) {
        const QString kind = Cell(modes, row, ModesWindow::KindColumn);
        if (kind == QStringLiteral("translation") || kind == QStringLiteral("rotation")) {
            ++rigid;
            EXPECT_EQ(Cell(modes, row, ModesWindow::Omega2Column), QStringLiteral("0 (rigid)"));
            EXPECT_EQ(Cell(modes, row, ModesWindow::OmegaColumn), QStringLiteral("0 (rigid)"));
            EXPECT_EQ(Cell(modes, row, ModesWindow::PeriodColumn), QString());
        } else {
            ++internal;
            EXPECT_NE(Number(modes, row, ModesWindow::Omega2Column), 0);
        }
    }
    EXPECT_EQ(rigid, 5);
    EXPECT_EQ(internal, 1);
}

// Away from a stationary point a negative w^2 is no instability of a rest.
TEST_F(ModesTable, NoModeIsUnstableAwayFromRest) {
    TMainForm& form = OpenWindowOnSaddle();
    PosY[1] = 0.002L;  // across the held points: pulled back, still unstable along them
    SeedWorkingAndViewCopies(1);
    ModesWindow& modes = Analyse(form, 0.001L);
    EXPECT_TRUE(modes.Verdict->text().contains(QStringLiteral("not at rest")))
        << modes.Verdict->text().toStdString();
    int negative = 0;
    for (int row = 0; row < modes.Table->rowCount(); ++row) {
        const QString kind = Cell(modes, row, ModesWindow::KindColumn);
        EXPECT_FALSE(kind.contains(QStringLiteral("unstable"))) << kind.toStdString();
        if (Number(modes, row, ModesWindow::Omega2Column) < 0) {
            ++negative;
            EXPECT_TRUE(kind.contains(QStringLiteral("not at a stationary point")))
                << kind.toStdString();
        }
    }
    EXPECT_EQ(negative, 1);
}

// lattice60's 168 modes: ascending by w^2, 20 rows in view at once, and a
// window the user can make larger and smaller.
TEST_F(ModesTable, ManyModesStayReadable) {
    TMainForm& form = OpenWindowWithTestModel();
    ModesWindow& modes = Analyse(form, TimeStep);
    ASSERT_EQ(modes.Table->rowCount(), 168);
    for (int row = 1; row < modes.Table->rowCount(); ++row)
        EXPECT_LE(Number(modes, row - 1, ModesWindow::Omega2Column),
                  Number(modes, row, ModesWindow::Omega2Column));
    EXPECT_TRUE(WaitUntil([&] { return modes.isVisible(); }));
    const int rowHeight = modes.Table->rowHeight(0);
    EXPECT_GE(modes.Table->viewport()->height(), 20 * rowHeight);
    EXPECT_LT(modes.minimumWidth(), modes.maximumWidth());
    EXPECT_LT(modes.minimumHeight(), modes.maximumHeight());
    const QSize larger = modes.size() + QSize(100, 100);
    modes.resize(larger);
    EXPECT_EQ(modes.size(), larger);
}

}  // namespace
}  // namespace quendrel::testing
