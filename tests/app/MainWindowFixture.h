// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fresh main window per test, started against a start file the test lays
// out first, with models copied into a temporary folder of their own.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/MainForm.h"
#include "support/TestSupport.h"
#include "support/ui/SeamFixture.h"

namespace quendrel::testing {

class MainWindowFixture : public SeamFixture {
  protected:
    void TearDown() override {
        form_.reset();
        SeamFixture::TearDown();
    }

    std::filesystem::path StartFilePath() const {
        return configFolder().path() / "quendrel" / "Start.vary";
    }

    // The start file with exactly these bytes.
    void LayOutStartFile(const std::string& content) const {
        std::filesystem::create_directories(StartFilePath().parent_path());
        WriteWholeFile(StartFilePath(), content);
    }

    std::string StartFileContent() const { return ReadWholeFile(StartFilePath()); }

    // The shipped test model copied as name (with its commentary beside it
    // when withCommentary), returning its full name.
    std::string CopyTestModel(const std::string& name, bool withCommentary = false) const {
        const std::string target = models_.File(name);
        WriteWholeFile(target, ReadWholeFile(ModelsDir() / "lattice60.var"));
        if (withCommentary) {
            WriteWholeFile(target.substr(0, target.size() - 4) + ".txt",
                           ReadWholeFile(ModelsDir() / "lattice60.txt"));
        }
        return target;
    }

    // Builds the window, which runs start-up.
    TMainForm& Start() {
        form_ = std::make_unique<TMainForm>();
        return *form_;
    }

    TMainForm& form() { return *form_; }
    const TempFolder& models() const { return models_; }

  private:
    TempFolder models_;
    std::unique_ptr<TMainForm> form_;
};

}  // namespace quendrel::testing
