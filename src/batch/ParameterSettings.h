// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// quendrel-run --set NAME=VALUE: dt or one of the parameters A1 .. D3, read
// with the program's number reader and put in force after the model is
// loaded. Header only, like the rest of the batch runner.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/Errors.h"
#include "model/NumberText.h"
#include "session/Session.h"

namespace quendrel::batch {

struct ParameterSetting {
    std::string name;
    Extended value = 0;

    bool operator==(const ParameterSetting&) const = default;
};

// Reads "NAME=VALUE"; a name may be set once. Throws std::invalid_argument
// with the reason.
inline ParameterSetting ParseParameterSetting(std::string_view text,
                                              const std::vector<ParameterSetting>& earlier) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        throw std::invalid_argument("--set needs NAME=VALUE, not '" + std::string(text) + "'");
    ParameterSetting setting{std::string(text.substr(0, equals)), 0};
    if (!session::IsNumberName(setting.name))
        throw std::invalid_argument("--set: unknown name '" + setting.name +
                                    "' (dt, A1, B1, A2, B2, C2, D2, A3, B3, C3 or D3)");
    for (const ParameterSetting& before : earlier) {
        if (before.name == setting.name)
            throw std::invalid_argument("--set " + setting.name + " is given twice");
    }
    try {
        setting.value = ParseFloat(text.substr(equals + 1));
    } catch (const ConversionError& error) {
        throw std::invalid_argument("--set " + setting.name + ": " + error.what());
    }
    return setting;
}

inline void ApplyParameterSettings(session::Session& session,
                                   const std::vector<ParameterSetting>& settings) {
    for (const ParameterSetting& setting : settings)
        session.SetNumber(setting.name, setting.value);
}

}  // namespace quendrel::batch
