// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ui/SeamFixture.h"

#include "model/Global.h"
#include "model/NumberText.h"

namespace quendrel::testing {

void SeamFixture::SetUp() {
    ResetGlobalState();
    DecimalSeparator = '.';
    seam_ = &platform::InstallTestSeam();
    // Set before a test builds anything, so configuration paths looked up later lead into the
    // fixture's own folder.
    configHome_.emplace("XDG_CONFIG_HOME", configFolder_.path().string());
}

void SeamFixture::TearDown() {
    // The faults belong to the seam, so they are reported before it is removed.
    for (const std::string& fault : seam_->scriptFaults)
        ADD_FAILURE() << fault;
    platform::RemoveTestSeam();
    seam_ = nullptr;
    configHome_.reset();
}

}  // namespace quendrel::testing
