// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lets a test script the answers of modal dialogs and message boxes and read
// what the boxes and help requests received, so window tests run headless.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;

namespace quendrel::platform {

enum class Reply;

struct TestSeam {
    // Answers consumed in order by RunOpenDialog / RunSaveDialog (empty =
    // cancel), AskYesNo, AskYesNoCancel and RunModal. A missing answer fails the test loudly
    // (it throws std::logic_error from the call that wanted it).
    std::deque<std::optional<std::string>> fileDialogAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<Reply> yesNoCancelAnswers;
    std::deque<std::function<int(QDialog&)>> modalActions;

    // What the boxes received (error texts with their full stop added).
    std::vector<std::string> errors;
    std::vector<std::string> informations;
    std::vector<std::string> questions;
    std::vector<std::string> helpRequests;
    // Whether the desktop has a web browser for the help guides; without one
    // they are shown in the program's help window.
    bool webBrowser = true;

    // Mistakes of the test's own script (an answer that was wanted but not
    // queued), kept even when a handler wrapper catches the logic_error, so
    // that the test can still fail on them.
    std::vector<std::string> scriptFaults;
};

// Installs a fresh seam; from then on no dialog or box is shown on screen.
TestSeam& InstallTestSeam();
void RemoveTestSeam();
// The installed seam, or nullptr.
TestSeam* ActiveTestSeam();

}  // namespace quendrel::platform
