// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Takes the next scripted answer of the test seam for a dialog or box.

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/TestSeam.h"

namespace quendrel::platform {

// Removes and returns the first queued answer. When none is queued the test's
// script is wrong: the fault is noted in the seam (a handler wrapper may catch
// the exception) and std::logic_error is thrown.
template <typename Answer>
Answer TakeScriptedAnswer(TestSeam& seam, std::deque<Answer>& answers, const char* what) {
    if (answers.empty()) {
        std::string fault = std::string("The test seam has no answer queued for ") + what;
        seam.scriptFaults.push_back(fault);
        throw std::logic_error(fault);
    }
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace quendrel::platform
