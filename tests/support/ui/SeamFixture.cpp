// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ui/SeamFixture.h"

#include <cstdlib>

#include "model/Global.h"
#include "model/NumberText.h"

namespace quendrel::testing {

namespace {
constexpr const char* kConfigHome = "XDG_CONFIG_HOME";

std::optional<std::string> ReadEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

void RestoreEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}
}  // namespace

void SeamFixture::SetUp() {
    ResetGlobalState();
    DecimalSeparator = '.';
    seam_ = &platform::InstallTestSeam();
    savedConfigHome_ = ReadEnvironment(kConfigHome);
    setenv(kConfigHome, configFolder_.path().c_str(), 1);
}

void SeamFixture::TearDown() {
    for (const std::string& fault : seam_->scriptFaults)
        ADD_FAILURE() << fault;
    platform::RemoveTestSeam();
    seam_ = nullptr;
    RestoreEnvironment(kConfigHome, savedConfigHome_);
}

}  // namespace quendrel::testing
