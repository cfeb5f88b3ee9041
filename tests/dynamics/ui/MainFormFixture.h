// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fixture of the main window's tests: the window built over a start file of
// the test's choosing (in the temporary configuration folder of SeamFixture),
// and a way to act once per step of a run.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "app/MainForm.h"
#include "dynamics/ui/WindowInput.h"
#include "files/StartFile.h"
#include "model/Global.h"
#include "support/TestSupport.h"
#include "support/ui/SeamFixture.h"

namespace quendrel::testing {

class MainFormFixture : public SeamFixture {
  protected:
    // A run still going after this long has lost its way to Stop: the
    // watchdog stops it and fails the test, so that a test never hangs.
    static constexpr int kRunTimeLimitMs = 20000;

    void SetUp() override {
        SeamFixture::SetUp();
        watchdog_ = std::make_unique<QTimer>();
        watchdog_->setSingleShot(true);
        QObject::connect(watchdog_.get(), &QTimer::timeout, [this] {
            if (form_ && form_->ActiveRunLoops > 0) {
                ADD_FAILURE() << "A run was still going after " << kRunTimeLimitMs << " ms";
                Stopped = true;
            }
        });
        watchdog_->start(kRunTimeLimitMs);
    }

    void TearDown() override {
        watchdog_.reset();
        form_.reset();
        SeamFixture::TearDown();
    }

    // A copy of the shipped test model in the test's own folder.
    std::string CopyTestModel(const std::string& name = "lattice60.var") {
        const std::string target = files_.File(name);
        std::filesystem::copy_file(ModelsDir() / "lattice60.var", target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target;
    }

    static std::filesystem::path StartFilePath() { return DefaultStartFilePath(); }

    static void WriteStartFileText(const std::string& text) {
        std::filesystem::create_directories(StartFilePath().parent_path());
        WriteWholeFile(StartFilePath(), text);
    }

    // Builds the main window, which runs its start-up, and shows it.
    TMainForm& OpenWindow() {
        form_ = std::make_unique<TMainForm>();
        form_->show();
        EXPECT_TRUE(WaitUntil([this] { return form_->windowHandle()->isExposed(); }));
        return *form_;
    }

    // The window with the test model loaded at start-up.
    TMainForm& OpenWindowWithTestModel() {
        modelFile_ = CopyTestModel();
        WriteStartFileText(modelFile_);
        TMainForm& form = OpenWindow();
        EXPECT_TRUE(seam().errors.empty());
        EXPECT_FALSE(SpiralMode);
        return form;
    }

    // Gives the window the keyboard focus, for the tests of its keys.
    void ActivateWindow() {
        form_->activateWindow();
        ASSERT_TRUE(WaitUntil([this] { return form_->isActiveWindow(); }));
    }

    TMainForm& form() { return *form_; }
    const TempFolder& files() const { return files_; }
    const std::string& modelFile() const { return modelFile_; }

  private:
    TempFolder files_;
    std::string modelFile_;
    std::unique_ptr<TMainForm> form_;
    std::unique_ptr<QTimer> watchdog_;
};

// Whether two point arrays hold the same values in slots 1..60.
template <typename T>
bool SamePoints(const PointArray<T>& a, const PointArray<T>& b) {
    for (int i = 1; i <= kMaxTaons; ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

// Runs action once in every processing of pending messages, that is once per
// step of a run, with the number of the round (1, 2, ...), for as long as it
// returns true. Each round is queued before the action runs, so that a run the
// action starts has its rounds too.
class MessageRounds {
  public:
    static void Each(std::function<bool(int round)> action) {
        auto state = std::make_shared<State>();
        state->action = std::move(action);
        Queue(state);
    }

  private:
    struct State {
        std::function<bool(int)> action;
        int round = 0;
        bool finished = false;
    };

    static void Queue(const std::shared_ptr<State>& state) {
        QMetaObject::invokeMethod(
            qApp, [state] { Round(state); }, Qt::QueuedConnection);
    }

    static void Round(const std::shared_ptr<State>& state) {
        if (state->finished)
            return;
        ++state->round;
        Queue(state);
        if (!state->action(state->round))
            state->finished = true;
    }
};

// Clicks Go during the given step of the run about to start.
inline void ClickGoInStep(TMainForm& form, int step) {
    MessageRounds::Each([&form, step](int round) {
        if (round < step)
            return true;
        form.Go->click();
        return false;
    });
}

}  // namespace quendrel::testing
