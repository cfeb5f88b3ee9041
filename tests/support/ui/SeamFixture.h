// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Base fixture of the window tests: the shared state at its program-start
// values, a fresh test seam for dialogs and boxes, and XDG_CONFIG_HOME pointing
// at a temporary folder so the start file never touches the real one.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/TestSeam.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"

namespace quendrel::testing {

class SeamFixture : public ::testing::Test {
  protected:
    // Derived fixtures that override these call the base versions first
    // (SetUp) and last (TearDown).
    void SetUp() override;
    // Fails the test on answers it wanted but had not queued, then removes
    // the seam and restores XDG_CONFIG_HOME.
    void TearDown() override;

    platform::TestSeam& seam() { return *seam_; }
    // The folder XDG_CONFIG_HOME points at during the test.
    const TempFolder& configFolder() const { return configFolder_; }

  private:
    platform::TestSeam* seam_ = nullptr;
    TempFolder configFolder_;
    std::optional<ScopedEnvironment> configHome_;
};

}  // namespace quendrel::testing
