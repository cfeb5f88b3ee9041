// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives a real modal window (QDialog::exec, a message box, a file dialog)
// from inside its own modal loop, for the tests of code paths that run
// without the test seam.

#include <functional>

class QWidget;

namespace quendrel::testing {

// Runs action on the next modal window that opens. The action is expected to
// close it; a window still open afterwards fails the test and is closed, and
// so does no modal window opening at all, so that a test never hangs.
void WhenModalShows(std::function<void(QWidget& modal)> action);

}  // namespace quendrel::testing
