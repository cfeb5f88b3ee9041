// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace quendrel::testing {

// An environment variable set (or, given nullptr, removed) for the life of
// the object, then put back as it was: its old value, or unset again.
class ScopedEnvironment {
  public:
    ScopedEnvironment(std::string name, const char* value);
    ScopedEnvironment(std::string name, const std::string& value)
        : ScopedEnvironment(std::move(name), value.c_str()) {}
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    void Set(const char* value) const;

    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace quendrel::testing
