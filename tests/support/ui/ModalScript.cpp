// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ui/ModalScript.h"

#include <memory>

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace quendrel::testing {

namespace {

// With kPollAttempts, gives a window about three seconds to open before the test fails.
constexpr int kPollIntervalMs = 10;
constexpr int kPollAttempts = 300;

// reject ends a dialog's exec with the result Rejected; other widgets are just closed.
void CloseLeftOpen(QWidget& modal) {
    if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
        dialog->reject();
    } else {
        modal.close();
    }
}

void Poll(std::shared_ptr<std::function<void(QWidget&)>> action, int attemptsLeft) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        if (attemptsLeft > 0) {
            // Each retry is a new timer event, so the modal window's own event loop can deliver it
            // while exec blocks the test.
            QTimer::singleShot(kPollIntervalMs,
                               [action, attemptsLeft] { Poll(action, attemptsLeft - 1); });
        } else {
            ADD_FAILURE() << "No modal window opened";
        }
        return;
    }
    (*action)(*modal);
    // modal is used again after the action, which must therefore close the window without deleting
    // it at once.
    if (modal->isVisible()) {
        ADD_FAILURE() << "The modal window was left open";
        CloseLeftOpen(*modal);
    }
}

}  // namespace

void WhenModalShows(std::function<void(QWidget& modal)> action) {
    auto shared = std::make_shared<std::function<void(QWidget&)>>(std::move(action));
    // Returns at once, so call it before the code that opens the window.
    QTimer::singleShot(0, [shared] { Poll(shared, kPollAttempts); });
}

}  // namespace quendrel::testing
