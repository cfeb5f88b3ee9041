// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDialog>

#include "platform/Platform.h"
#include "platform/ScriptedAnswer.h"
#include "platform/TestSeam.h"

namespace quendrel::platform {

namespace {

// Hides the scripted dialog again however its action ends.
class HideOnExit {
  public:
    explicit HideOnExit(QDialog& dialog) : dialog_(dialog) {}
    ~HideOnExit() { dialog_.hide(); }
    HideOnExit(const HideOnExit&) = delete;
    HideOnExit& operator=(const HideOnExit&) = delete;

  private:
    QDialog& dialog_;
};

// The dialog is shown and painted as in a real modal run, because dialogs
// refill their fields when they are shown or painted; then the script acts.
int RunScripted(TestSeam& seam, QDialog& dialog) {
    std::function<int(QDialog&)> action =
        TakeScriptedAnswer(seam, seam.modalActions, "a modal dialog");
    HideOnExit hide(dialog);
    dialog.show();
    ProcessMessages();
    const int result = action(dialog);
    dialog.setResult(result);
    return result;
}

}  // namespace

int RunModal(QDialog& dialog) {
    if (TestSeam* seam = ActiveTestSeam())
        return RunScripted(*seam, dialog);
    return dialog.exec();
}

}  // namespace quendrel::platform
