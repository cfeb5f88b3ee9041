// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDialog>

#include <utility>

#include "platform/Platform.h"
#include "platform/ScriptedAnswer.h"
#include "platform/TestSeam.h"

namespace quendrel::platform {

namespace {

const void* modalOwner = nullptr;
std::function<void(bool)> modalObserver;

// Tells the observer of a modal dialog's beginning and, however it ends, of
// its end.
class ModalAnnounced {
  public:
    ModalAnnounced() { Tell(true); }
    ~ModalAnnounced() { Tell(false); }
    ModalAnnounced(const ModalAnnounced&) = delete;
    ModalAnnounced& operator=(const ModalAnnounced&) = delete;

  private:
    static void Tell(bool begins) {
        if (modalObserver)
            modalObserver(begins);
    }
};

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
    const ModalAnnounced announced;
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
    return ExecModal(dialog);
}

int ExecModal(QDialog& dialog) {
    const ModalAnnounced announced;
    return dialog.exec();
}

void ObserveModalDialogs(const void* owner, std::function<void(bool begins)> observer) {
    modalOwner = owner;
    modalObserver = std::move(observer);
}

void StopObservingModalDialogs(const void* owner) {
    if (modalOwner != owner)
        return;
    modalOwner = nullptr;
    modalObserver = nullptr;
}

}  // namespace quendrel::platform
