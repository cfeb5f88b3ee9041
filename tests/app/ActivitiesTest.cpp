// SPDX-License-Identifier: GPL-3.0-or-later
// What may start now: the rule of each activity for each command, as a table,
// and the window's controls following it whatever is under way.

#include "app/Activities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "history/ui/ModelUndo.h"
#include "model/Global.h"
#include "platform/Platform.h"
#include "support/ui/CommandControls.h"
#include "support/ui/MainWindowFixture.h"
#include "support/ui/MenuText.h"

namespace quendrel::testing {
namespace {

struct Case {
    Activity activity;
    Command command;
    bool allowed;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    return std::string(ActivityName(info.param.activity)) + "_" + CommandName(info.param.command);
}

// Each rule the window keeps, written down as the user meets it.
const Case kCases[] = {
    // A run: Stop, and what may interrupt it; nothing for a model at rest.
    {Activity::Run, Command::StopRun, true},
    {Activity::Run, Command::StartRun, false},
    {Activity::Run, Command::VelocityReset, false},
    {Activity::Run, Command::Taons, false},
    {Activity::Run, Command::Spiral, false},
    {Activity::Run, Command::Undo, false},
    {Activity::Run, Command::Redo, false},
    {Activity::Run, Command::ContinueFromHere, false},
    {Activity::Run, Command::ExportMovie, false},
    {Activity::Run, Command::Open, true},
    {Activity::Run, Command::Save, true},
    {Activity::Run, Command::TypedValue, true},
    {Activity::Run, Command::Scope, true},
    {Activity::Run, Command::Exit, true},
    {Activity::Run, Command::Relax, false},
    // A past step shown: look and export, change nothing.
    {Activity::PastStep, Command::StartRun, false},
    {Activity::PastStep, Command::VelocityReset, false},
    {Activity::PastStep, Command::Open, false},
    {Activity::PastStep, Command::New, false},
    {Activity::PastStep, Command::Save, false},
    {Activity::PastStep, Command::SaveAs, false},
    {Activity::PastStep, Command::Undo, false},
    {Activity::PastStep, Command::TypedValue, false},
    {Activity::PastStep, Command::Scope, false},
    {Activity::PastStep, Command::RecordTrajectory, false},
    {Activity::PastStep, Command::ExportPicture, true},
    {Activity::PastStep, Command::ExportListing, true},
    {Activity::PastStep, Command::View, true},
    {Activity::PastStep, Command::ContinueFromHere, true},
    {Activity::PastStep, Command::ExportMovie, true},
    {Activity::PastStep, Command::ShowPastStep, true},
    // A movie export: nothing may cut the history it reads or start another.
    {Activity::MovieExport, Command::StartRun, false},
    {Activity::MovieExport, Command::Undo, false},
    {Activity::MovieExport, Command::Redo, false},
    {Activity::MovieExport, Command::Open, false},
    {Activity::MovieExport, Command::New, false},
    {Activity::MovieExport, Command::Taons, false},
    {Activity::MovieExport, Command::ContinueFromHere, false},
    {Activity::MovieExport, Command::ExportMovie, false},
    {Activity::MovieExport, Command::ShowPastStep, false},
    {Activity::MovieExport, Command::Save, true},
    {Activity::MovieExport, Command::ExportPicture, true},
    {Activity::MovieExport, Command::Exit, true},
    // A recording follows what the window does.
    {Activity::Recording, Command::StartRun, true},
    {Activity::Recording, Command::RecordTrajectory, true},
    {Activity::Recording, Command::Open, true},
    {Activity::Recording, Command::Undo, true},
    // A modal dialog keeps every command waiting.
    {Activity::ModalDialog, Command::StartRun, false},
    {Activity::ModalDialog, Command::Open, false},
    {Activity::ModalDialog, Command::Exit, false},
    // A relaxation moves the points as a run does.
    {Activity::Relax, Command::StartRun, false},
    {Activity::Relax, Command::Relax, false},
    {Activity::Relax, Command::Undo, false},
    {Activity::Relax, Command::Open, false},
    {Activity::Relax, Command::StopRun, true},
    {Activity::Relax, Command::AnimateMode, false},
    // A mode animated: look, turn the view and export what is shown; what
    // would change, replace or save the model, or show another state, waits.
    {Activity::ModeAnimation, Command::StartRun, false},
    {Activity::ModeAnimation, Command::VelocityReset, false},
    {Activity::ModeAnimation, Command::Open, false},
    {Activity::ModeAnimation, Command::New, false},
    {Activity::ModeAnimation, Command::Save, false},
    {Activity::ModeAnimation, Command::SaveAs, false},
    {Activity::ModeAnimation, Command::Taons, false},
    {Activity::ModeAnimation, Command::Spiral, false},
    {Activity::ModeAnimation, Command::Undo, false},
    {Activity::ModeAnimation, Command::Redo, false},
    {Activity::ModeAnimation, Command::TypedValue, false},
    {Activity::ModeAnimation, Command::Scope, false},
    {Activity::ModeAnimation, Command::RecordTrajectory, false},
    {Activity::ModeAnimation, Command::ShowPastStep, false},
    {Activity::ModeAnimation, Command::ContinueFromHere, false},
    {Activity::ModeAnimation, Command::Relax, false},
    {Activity::ModeAnimation, Command::ExportPicture, true},
    {Activity::ModeAnimation, Command::ExportListing, true},
    {Activity::ModeAnimation, Command::ExportMovie, true},
    {Activity::ModeAnimation, Command::View, true},
    {Activity::ModeAnimation, Command::Exit, true},
    {Activity::ModeAnimation, Command::AnimateMode, true},  // another mode chosen
    // A mode is animated from a model at rest in the present.
    {Activity::Run, Command::AnimateMode, false},
    {Activity::PastStep, Command::AnimateMode, false},
    {Activity::ModalDialog, Command::AnimateMode, false},
    {Activity::MovieExport, Command::AnimateMode, true},
    {Activity::Recording, Command::AnimateMode, true},
    // The energy window's Clear starts the series at the state shown only.
    {Activity::Run, Command::ClearEnergy, true},
    {Activity::PastStep, Command::ClearEnergy, false},
    {Activity::ModeAnimation, Command::ClearEnergy, false},
    {Activity::MovieExport, Command::ClearEnergy, true},
};

class ActivityTable : public ::testing::TestWithParam<Case> {};

TEST_P(ActivityTable, AllowsTheCommandOrNot) {
    const Case& c = GetParam();
    EXPECT_EQ(ActivityAllows(c.activity, c.command), c.allowed);
    Activities under;
    under.Begin(c.activity);
    EXPECT_EQ(under.Allow(c.command), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(Rules, ActivityTable, ::testing::ValuesIn(kCases), Name);

TEST(Activities, NothingUnderWayAllowsEverything) {
    const Activities idle;
    EXPECT_TRUE(idle.Idle());
    for (std::size_t c = 0; c < kCommandCount; ++c)
        EXPECT_TRUE(idle.Allow(static_cast<Command>(c))) << CommandName(static_cast<Command>(c));
}

// A mode animated, like a past step shown, is for looking: whatever a past
// step keeps waiting, an animation keeps waiting too (but another mode).
TEST(Activities, AnAnimationKeepsWaitingWhatAPastStepKeepsWaiting) {
    for (std::size_t c = 0; c < kCommandCount; ++c) {
        const auto command = static_cast<Command>(c);
        if (command != Command::AnimateMode && !ActivityAllows(Activity::PastStep, command)) {
            EXPECT_FALSE(ActivityAllows(Activity::ModeAnimation, command)) << CommandName(command);
        }
    }
}

// Two activities under way: a command starts only when both let it; a nested
// activity ends with its last end.
TEST(Activities, EveryActivityUnderWayHasItsSay) {
    Activities under;
    under.Begin(Activity::Recording);
    under.Begin(Activity::Run);
    under.Begin(Activity::Run);
    EXPECT_FALSE(under.Allow(Command::Taons));
    EXPECT_TRUE(under.Allow(Command::Open));
    under.End(Activity::Run);
    EXPECT_FALSE(under.Allow(Command::Taons));
    under.End(Activity::Run);
    EXPECT_TRUE(under.Allow(Command::Taons));
    EXPECT_FALSE(under.Idle());
    under.End(Activity::Recording);
    EXPECT_TRUE(under.Idle());
}

// The window's controls follow the table for each activity, and come back
// when it ends.
class ControlsFollowTheTable : public MainWindowFixture,
                               public ::testing::WithParamInterface<Activity> {};

TEST_P(ControlsFollowTheTable, WhileTheActivityIsUnderWay) {
    LayOutStartFile(CopyTestModel("Ring.var"));
    TMainForm& form = Start();
    ASSERT_FALSE(SpiralMode);
    const Activity activity = GetParam();
    const auto controls = [&form] { return testing::CommandControlsEnabled(form); };
    const std::vector<bool> before = controls();
    EXPECT_EQ(before, std::vector<bool>(before.size(), true));

    form.Face->Begin(activity);
    const bool running = activity == Activity::Run;
    const std::vector<bool> expected{
        ActivityAllows(activity, running ? Command::StopRun : Command::StartRun),
        ActivityAllows(activity, Command::VelocityReset),
        ActivityAllows(activity, Command::Taons),
        ActivityAllows(activity, Command::Open),
        ActivityAllows(activity, Command::Open),
        ActivityAllows(activity, Command::New),
        ActivityAllows(activity, Command::Save),
        ActivityAllows(activity, Command::SaveAs),
        ActivityAllows(activity, Command::ExportPicture),
        ActivityAllows(activity, Command::ExportListing),
        ActivityAllows(activity, Command::RecordTrajectory),
        ActivityAllows(activity, Command::Relax),
        ActivityAllows(activity, Command::Analyse),
        ActivityAllows(activity, Command::Scope),
        ActivityAllows(activity, Command::TypedValue)};
    EXPECT_EQ(controls(), expected);
    form.Face->End(activity);
    EXPECT_EQ(controls(), before);
}

INSTANTIATE_TEST_SUITE_P(EachActivity, ControlsFollowTheTable,
                         ::testing::Values(Activity::Run, Activity::PastStep, Activity::MovieExport,
                                           Activity::Recording, Activity::Relax,
                                           Activity::ModeAnimation),
                         [](const ::testing::TestParamInfo<Activity>& info) {
                             return std::string(ActivityName(info.param));
                         });

// A click on Construction that came while the scope may not change (a
// queued click during a past step shown) is taken back: the box and the
// moving range stay as they were.
TEST_F(MainWindowFixture, ConstructionAsksTheTableAsTheScopeDoes) {
    LayOutStartFile(CopyTestModel("Ring.var"));
    TMainForm& form = Start();
    const bool before = controls::Construction;
    form.Face->Begin(Activity::PastStep);
    form.Construction->setChecked(!before);
    EXPECT_EQ(form.Construction->isChecked(), before);
    EXPECT_EQ(controls::Construction, before);
    form.Face->End(Activity::PastStep);
    form.Construction->setChecked(!before);
    EXPECT_EQ(controls::Construction, !before);
}

// A modal dialog keeps the window's input itself; the controls keep their
// look behind it, and the commands that reach the window still wait.
TEST_F(MainWindowFixture, AModalDialogLeavesTheControlsAsTheyLookButStopsCommands) {
    LayOutStartFile(CopyTestModel("Ring.var"));
    TMainForm& form = Start();
    form.Face->Begin(Activity::ModalDialog);
    EXPECT_TRUE(form.Go->isEnabled());
    EXPECT_FALSE(form.Face->Allows(Command::StartRun));
    form.Face->End(Activity::ModalDialog);
    EXPECT_TRUE(form.Face->Allows(Command::StartRun));
}

// Every modal dialog counts as one while it waits for its answer: the
// program's own dialogs under the test seam as on the screen, and a dialog
// run for real (a message box, a file dialog) through the same door.
TEST_F(MainWindowFixture, EveryModalDialogKeepsCommandsWaitingWhileItIsOpen) {
    LayOutStartFile(CopyTestModel("Ring.var"));
    TMainForm& form = Start();
    bool insideScripted = false;
    seam().modalActions.push_back([&form, &insideScripted](QDialog&) {
        insideScripted = form.Face->Has(Activity::ModalDialog);
        return static_cast<int>(QDialog::Rejected);
    });
    QDialog scripted(&form);
    EXPECT_EQ(platform::RunModal(scripted), QDialog::Rejected);
    EXPECT_TRUE(insideScripted);
    EXPECT_FALSE(form.Face->Has(Activity::ModalDialog));

    QDialog real(&form);
    bool insideReal = false;
    QTimer::singleShot(0, &real, [&] {
        insideReal = form.Face->Has(Activity::ModalDialog) && !form.Face->Allows(Command::Open);
        real.reject();
    });
    EXPECT_EQ(platform::ExecModal(real), QDialog::Rejected);
    EXPECT_TRUE(insideReal);
    EXPECT_FALSE(form.Face->Has(Activity::ModalDialog));
    EXPECT_TRUE(form.Face->Allows(Command::Open));
}

// Open Example replaces the model as Open does, and waits when Open waits:
// no box, no dialog.
TEST_F(MainWindowFixture, OpenExampleWaitsWhenOpenWaits) {
    LayOutStartFile(CopyTestModel("Ring.var"));
    TMainForm& form = Start();
    form.Face->Begin(Activity::PastStep);
    ASSERT_FALSE(form.Face->Allows(Command::Open));
    EXPECT_FALSE(form.OpenExample1->isEnabled());
    // A command that reaches the handler all the same (a queued one) asks too.
    form.OpenExample1Click();
    EXPECT_TRUE(seam().informations.empty());
    EXPECT_TRUE(seam().scriptFaults.empty());
    EXPECT_TRUE(seam().errors.empty());
    form.Face->End(Activity::PastStep);
}

// The scope radios have one handler: the switch is one undo entry that puts
// the scope back, whichever radio was clicked.
// QObject::receivers is protected: named through a derived class, its member
// pointer may be called on any radio without a cast to a type it is not.
class PeekReceivers : public QRadioButton {
  public:
    static int Of(const QRadioButton* radio) {
        constexpr auto receivers = &PeekReceivers::receivers;
        return (radio->*receivers)(SIGNAL(toggled(bool)));
    }
};

TEST_F(MainWindowFixture, TheScopeRadiosHaveOneHandler) {
    LayOutStartFile(CopyTestModel("Ring.var"));
    TMainForm& form = Start();
    const auto handlers = [](QRadioButton* radio) { return PeekReceivers::Of(radio); };
    EXPECT_EQ(handlers(form.Taoscope) + handlers(form.Gravoscope), 1);

    ASSERT_TRUE(form.Gravoscope->isChecked());
    form.Taoscope->click();
    EXPECT_TRUE(controls::Taoscope);
    EXPECT_EQ(MenuText(form.Undo->UndoAction()), "Undo Change of scope");
    form.Undo->UndoAction()->trigger();
    EXPECT_FALSE(controls::Taoscope);
    EXPECT_TRUE(form.Gravoscope->isChecked());
    form.Undo->RedoAction()->trigger();
    EXPECT_TRUE(controls::Taoscope);
    EXPECT_TRUE(form.Taoscope->isChecked());
}

}  // namespace
}  // namespace quendrel::testing
