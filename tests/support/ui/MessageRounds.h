// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Acting once per step of a run: a run takes one step per processing of
// pending messages, so a queued round is a step.

#include <functional>
#include <memory>
#include <utility>

#include <QApplication>
#include <QMetaObject>
#include <QPushButton>

#include "app/MainForm.h"

namespace quendrel::testing {

// Runs action once in every processing of pending messages, that is once per
// step of a run, with the number of the round (1, 2, ...), for as long as it
// returns true. Each round is queued before the action runs, so that a run the
// action starts has its rounds too.
class MessageRounds {
  public:
    static void Each(std::function<bool(int round)> action) {
        auto state = std::make_shared<State>();
        state->action = std::move(action);
        Queue(state);
    }

  private:
    struct State {
        std::function<bool(int)> action;
        int round = 0;
        bool finished = false;
    };

    static void Queue(const std::shared_ptr<State>& state) {
        QMetaObject::invokeMethod(
            qApp, [state] { Round(state); }, Qt::QueuedConnection);
    }

    static void Round(const std::shared_ptr<State>& state) {
        if (state->finished)
            return;
        ++state->round;
        Queue(state);
        if (!state->action(state->round))
            state->finished = true;
    }
};

// Clicks Go during the given step of the run about to start.
inline void ClickGoInStep(TMainForm& form, int step) {
    MessageRounds::Each([&form, step](int round) {
        if (round < step)
            return true;
        form.Go->click();
        return false;
    });
}

}  // namespace quendrel::testing
