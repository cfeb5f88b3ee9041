// SPDX-License-Identifier: GPL-3.0-or-later
// The modes window beside the main one: a mode animated is an activity of the
// main window, which keeps the commands it forbids off while it goes and
// gives them back, with the picture as it was, however it ends; and any
// change of the model makes the modes shown out of date.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include "history/ui/ModelUndo.h"
#include "structure/ui/ModesWindow.h"
#include "structure/ui/StructureWindowFixture.h"
#include "support/ui/CommandControls.h"

namespace quendrel::testing {
namespace {

// Whether each control of the main window a command belongs to may be used.
std::vector<bool> Controls(TMainForm& form) {
    std::vector<bool> controls = testing::CommandControlsEnabled(form);
    controls.push_back(form.Undo->UndoAction()->isEnabled());
    return controls;
}

struct StopCase {
    const char* name;
    void (*stop)(ModesWindow& modes);
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class ModesFixture : public StructureWindowFixture {
  public:
    platform::TestSeam& Seam() { return seam(); }
    const std::string& TestModelFile() const { return modelFile(); }

  protected:
    // The window on the saddle with one undoable change made (dt typed), so
    // that Undo is offered too, and the modes window open.
    ModesWindow& OpenModes() {
        TMainForm& form = OpenWindowOnSaddle();
        form.EditDT->setText("0.002");
        form.EditDT->setModified(true);
        EXPECT_TRUE(form.TakeOverTypedValues());
        form.StabilityModes1->trigger();
        EXPECT_NE(form.ModesForm, nullptr);
        return *form.ModesForm;
    }
};

using ModesWindowTest = ModesFixture;

class ModeAnimation : public ModesFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ModeAnimation, KeepsTheForbiddenCommandsOffUntilItEnds) {
    ModesWindow& modes = OpenModes();
    TMainForm& form = this->form();
    const std::vector<bool> before = Controls(form);
    ASSERT_EQ(before, std::vector<bool>(before.size(), true));
    const QImage picture = form.PictureImage().copy();
    const ModelState model = ModelState::Capture();

    modes.Table->selectRow(0);
    ASSERT_TRUE(modes.Animating());
    EXPECT_TRUE(form.Face->Has(Activity::ModeAnimation));
    EXPECT_TRUE(modes.StopButton->isEnabled());
    // Go, the model's commands, Relax and the analysis, the typed values, the
    // scope and Undo are off; the exports of what is shown stay.
    EXPECT_EQ(Controls(form),
              (std::vector<bool>{false, false, false, false, false, false, false, false, true, true,
                                 false, false, false, false, false, false}));
    // The mode moves the picture, never the model.
    EXPECT_TRUE(WaitUntil([&] { return form.PictureImage() != picture; }));
    // A forbidden command that still reaches the window is refused.
    form.Go->click();
    form.Relax1->trigger();
    EXPECT_TRUE(Stopped);
    EXPECT_EQ(FirstDifference(ModelState::Capture(), model), "");

    GetParam().stop(modes);

    EXPECT_FALSE(modes.Animating());
    EXPECT_FALSE(form.Face->Has(Activity::ModeAnimation));
    EXPECT_EQ(Controls(form), before);
    EXPECT_TRUE(form.PictureImage() == picture);
    EXPECT_EQ(FirstDifference(ModelState::Capture(), model), "");
    EXPECT_TRUE(seam().errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    StoppedBy, ModeAnimation,
    ::testing::Values(StopCase{"Stop", [](ModesWindow& modes) { modes.StopButton->click(); }},
                      StopCase{"Escape",
                               [](ModesWindow& modes) {
                                   PressKey(modes.Table, Qt::Key_Escape);
                                   EXPECT_FALSE(modes.isVisible());
                               }},
                      StopCase{"Closing", [](ModesWindow& modes) { modes.close(); }}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// After a Stop a click on the mode still chosen starts it again; choosing
// another mode goes on animating as the same activity.
TEST_F(ModesWindowTest, AClickOnTheChosenModeStartsItAgain) {
    ModesWindow& modes = OpenModes();
    modes.Table->selectRow(0);
    modes.StopButton->click();
    ASSERT_FALSE(modes.Animating());
    emit modes.Table->cellClicked(0, 0);
    EXPECT_TRUE(modes.Animating());
    modes.Table->selectRow(1);
    EXPECT_TRUE(modes.Animating());
    modes.StopButton->click();
    EXPECT_FALSE(form().Face->Has(Activity::ModeAnimation));
}

// While an activity that forbids it is under way (a past step shown) no mode
// is animated: the table is off, and a mode chosen all the same stays still.
TEST_F(ModesWindowTest, AModeWaitsWhileTheTableForbidsIt) {
    ModesWindow& modes = OpenModes();
    TMainForm& form = this->form();
    const QImage picture = form.PictureImage().copy();
    form.Face->Begin(Activity::PastStep);
    EXPECT_FALSE(modes.Table->isEnabled());
    modes.Table->selectRow(0);
    EXPECT_FALSE(modes.Animating());
    EXPECT_TRUE(form.PictureImage() == picture);
    form.Face->End(Activity::PastStep);
    EXPECT_TRUE(modes.Table->isEnabled());
}

// A zoom while a mode moves draws the frame shown at the new scale, not the
// model at rest.
TEST_F(ModesWindowTest, AZoomWhileAModeMovesShowsTheFrame) {
    ModesWindow& modes = OpenModes();
    TMainForm& form = this->form();
    const QImage rest = form.PictureImage().copy();
    modes.Table->selectRow(0);
    ASSERT_TRUE(WaitUntil([&] { return form.PictureImage() != rest; }));
    form.DaoForvardClick();
    const QImage zoomedFrame = form.PictureImage().copy();
    modes.StopButton->click();
    EXPECT_TRUE(form.PictureImage() != zoomedFrame);
    EXPECT_TRUE(form.PictureImage() != rest);
}

// The end of the main window while a mode moves ends the modes window too.
TEST_F(ModesWindowTest, TheMainWindowMayEndWhileAModeMoves) {
    ModesWindow& modes = OpenModes();
    modes.Table->selectRow(0);
    ASSERT_TRUE(modes.Animating());
    EXPECT_TRUE(form().Face->Allows(Command::Exit));
    // TearDown destroys the main window with the animation under way.
}

// --- Out of date ------------------------------------------------------------

struct ChangeCase {
    const char* name;
    bool changesTheModel;
    // Makes the change in the window; true when it went as planned.
    bool (*change)(ModesFixture& test, TMainForm& form);
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class ModesOutOfDate : public ModesFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ModesOutOfDate, AsSoonAsTheModelChanges) {
    ModesWindow& modes = OpenModes();
    const QString verdict = modes.Verdict->text();
    ASSERT_FALSE(modes.OutOfDate());
    const ChangeCase& c = GetParam();

    ASSERT_TRUE(c.change(*this, form()));

    EXPECT_EQ(modes.OutOfDate(), c.changesTheModel);
    if (c.changesTheModel) {
        EXPECT_TRUE(modes.Verdict->text().startsWith("The model has changed"));
        EXPECT_FALSE(modes.Table->isEnabled());
        EXPECT_FALSE(modes.ExportButton->isEnabled());
        EXPECT_FALSE(modes.CsvButton->isEnabled());
        modes.Table->selectRow(0);
        EXPECT_FALSE(modes.Animating());
        // The next analysis is up to date again.
        form().StabilityModes1->trigger();
        EXPECT_FALSE(modes.OutOfDate());
        EXPECT_TRUE(modes.Table->isEnabled());
        EXPECT_TRUE(modes.CsvButton->isEnabled());
        modes.Table->selectRow(0);
        EXPECT_TRUE(modes.ExportButton->isEnabled());
        modes.StopButton->click();
    } else {
        EXPECT_EQ(modes.Verdict->text(), verdict);
        EXPECT_TRUE(modes.Table->isEnabled());
    }
}

// A run: out of date during the run already, at its first frames.
bool RunAFewSteps(ModesFixture&, TMainForm& form) {
    auto outOfDateWhileRunning = std::make_shared<bool>(false);
    MessageRounds::Each([&form, outOfDateWhileRunning](int round) {
        if (round < 3)
            return true;
        if (form.ModesForm->OutOfDate() && form.Face->Has(Activity::Run))
            *outOfDateWhileRunning = true;
        else if (round < 5000)
            return true;
        form.Go->click();
        return false;
    });
    form.Go->click();
    return Stopped && *outOfDateWhileRunning;
}

bool TypeAParameter(ModesFixture&, TMainForm& form) {
    form.EditA3->setText("1.5");
    form.EditA3->setModified(true);
    return form.TakeOverTypedValues() && A3 == 1.5L;
}

bool SwitchTheScope(ModesFixture&, TMainForm& form) {
    form.Taoscope->click();
    return controls::Taoscope;
}

bool UndoTheTypedValue(ModesFixture&, TMainForm& form) {
    form.Undo->UndoAction()->trigger();
    return TimeStep == 0.001L;
}

bool OpenAModel(ModesFixture& test, TMainForm& form) {
    test.Seam().fileDialogAnswers.push_back(test.TestModelFile());
    form.Open1Click();
    return IsGravon[2] != 0;
}

bool RelaxTheModel(ModesFixture&, TMainForm& form) {
    PosX[1] = 0.01L;
    SeedWorkingAndViewCopies(1);
    form.Relax1->trigger();
    return PosX[1] != 0.01L;
}

bool ZoomTheView(ModesFixture&, TMainForm& form) {
    const Extended scale = Scale;
    form.DaoForvardClick();
    return Scale > scale;
}

bool ListTheVelocities(ModesFixture&, TMainForm& form) {
    form.DaonsTableDblClick();
    return form.ListVelocities;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ModesOutOfDate,
    ::testing::Values(
        ChangeCase{"Run", true, RunAFewSteps}, ChangeCase{"TypedParameter", true, TypeAParameter},
        ChangeCase{"Scope", true, SwitchTheScope}, ChangeCase{"Undo", true, UndoTheTypedValue},
        ChangeCase{"Open", true, OpenAModel}, ChangeCase{"Relax", true, RelaxTheModel},
        ChangeCase{"ViewZoomed", false, ZoomTheView},
        ChangeCase{"ListingOfVelocities", false, ListTheVelocities}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendrel::testing
