// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ui/MainWindowFixture.h"

#include <QWindow>

#include "model/Global.h"
#include "support/ui/WindowInput.h"

namespace quendrel::testing {

void MainWindowFixture::SetUp() {
    SeamFixture::SetUp();
    watchdog_ = std::make_unique<QTimer>();
    watchdog_->setSingleShot(true);
    // The timer fires from the message processing of the run itself, so setting Stopped reaches a
    // run that is still going. With no window or no active run it does nothing.
    QObject::connect(watchdog_.get(), &QTimer::timeout, [this] {
        if (form_ && form_->ActiveRunLoops > 0) {
            ADD_FAILURE() << "A run was still going after " << kRunTimeLimitMs << " ms";
            Stopped = true;
        }
    });
    watchdog_->start(kRunTimeLimitMs);
}

void MainWindowFixture::TearDown() {
    // The watchdog goes first because its handler reads form_. The window goes before the base
    // class removes the seam and restores the configuration folder, so it is destroyed with both
    // still in place.
    watchdog_.reset();
    form_.reset();
    SeamFixture::TearDown();
}

std::filesystem::path MainWindowFixture::StartFilePath() {
    return DefaultStartFilePath();
}

void MainWindowFixture::LayOutStartFile(const std::string& content) {
    // An output stream does not create missing folders, so they are made first.
    std::filesystem::create_directories(StartFilePath().parent_path());
    WriteWholeFile(StartFilePath(), content);
}

std::string MainWindowFixture::StartFileContent() {
    return ReadWholeFile(StartFilePath());
}

std::string MainWindowFixture::CopyTestModel(const std::string& name, bool withCommentary) const {
    const std::string target = files_.File(name);
    WriteWholeFile(target, ReadWholeFile(ModelsDir() / "lattice60.var"));
    if (withCommentary) {
        // Cuts the four characters of ".var", so "lattice60.var" gets "lattice60.txt" beside it;
        // name needs an ending of that length.
        WriteWholeFile(target.substr(0, target.size() - 4) + ".txt",
                       ReadWholeFile(ModelsDir() / "lattice60.txt"));
    }
    return target;
}

TMainForm& MainWindowFixture::Start() {
    form_ = std::make_unique<TMainForm>();
    return *form_;
}

TMainForm& MainWindowFixture::OpenWindow() {
    Start().show();
    EXPECT_TRUE(WaitUntil([this] { return form_->windowHandle()->isExposed(); }));
    return *form_;
}

TMainForm& MainWindowFixture::OpenWindowWithTestModel() {
    // The model and the start file must exist before the window is built, because its start-up
    // reads them.
    modelFile_ = CopyTestModel();
    LayOutStartFile(modelFile_);
    TMainForm& form = OpenWindow();
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_FALSE(SpiralMode);
    return form;
}

void MainWindowFixture::ActivateWindow() {
    form_->activateWindow();
    // ASSERT_TRUE leaves only this function; a caller goes on after a failure.
    ASSERT_TRUE(WaitUntil([this] { return form_->isActiveWindow(); }));
}

}  // namespace quendrel::testing
