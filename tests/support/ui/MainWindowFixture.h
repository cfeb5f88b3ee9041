// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fixture of the main window's tests: a fresh window per test, built over a
// start file the test lays out (in the temporary configuration folder of
// SeamFixture), with models copied into a temporary folder of the test's own.
// A watchdog fails a test whose run has lost its way to Stop, so that no test
// hangs.

#include <filesystem>
#include <memory>
#include <string>

#include <QTimer>

#include "app/MainForm.h"
#include "files/StartFile.h"
#include "model/Global.h"
#include "support/TestSupport.h"
#include "support/ui/MessageRounds.h"
#include "support/ui/SeamFixture.h"
#include "support/ui/WindowInput.h"

namespace quendrel::testing {

class MainWindowFixture : public SeamFixture {
  protected:
    // A run still going this long after SetUp is stopped by the watchdog.
    static constexpr int kRunTimeLimitMs = 20000;

    void SetUp() override;
    void TearDown() override;

    // The start file the window reads and writes during the test.
    static std::filesystem::path StartFilePath();
    // The start file with exactly these bytes.
    static void LayOutStartFile(const std::string& content);
    static std::string StartFileContent();

    // The shipped test model copied as name into files() (with its
    // commentary beside it when withCommentary), returning its full name.
    std::string CopyTestModel(const std::string& name = "lattice60.var",
                              bool withCommentary = false) const;

    // Builds the window, which runs start-up, without showing it.
    TMainForm& Start();
    // Builds the window and shows it, waiting until it is exposed.
    TMainForm& OpenWindow();
    // The shown window with the test model (modelFile()) loaded at start-up.
    TMainForm& OpenWindowWithTestModel();
    // Gives the window the keyboard focus, for the tests of its keys.
    void ActivateWindow();

    TMainForm& form() { return *form_; }
    // The test's own folder, where CopyTestModel puts the models.
    const TempFolder& files() const { return files_; }
    // The model OpenWindowWithTestModel loaded.
    const std::string& modelFile() const { return modelFile_; }

  private:
    TempFolder files_;
    std::string modelFile_;
    std::unique_ptr<TMainForm> form_;
    std::unique_ptr<QTimer> watchdog_;
};

}  // namespace quendrel::testing
