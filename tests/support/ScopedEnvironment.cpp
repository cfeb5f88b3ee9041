// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScopedEnvironment.h"

#include <cstdlib>
#include <utility>

namespace quendrel::testing {

ScopedEnvironment::ScopedEnvironment(std::string name, const char* value) : name_(std::move(name)) {
    // Copied before Set, because changing the environment may invalidate the pointer from getenv.
    // An empty saved_ means the variable was unset, which differs from one set to an empty text.
    if (const char* old = std::getenv(name_.c_str()))
        saved_ = old;
    Set(value);
}

ScopedEnvironment::~ScopedEnvironment() {
    Set(saved_ ? saved_->c_str() : nullptr);
}

void ScopedEnvironment::Set(const char* value) const {
    if (value != nullptr) {
        setenv(name_.c_str(), value, 1);
    } else {
        unsetenv(name_.c_str());
    }
}

}  // namespace quendrel::testing
