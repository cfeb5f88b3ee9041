// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EndSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "app/MainForm.h"
#include "session/EngineView.h"

namespace quendrel {

namespace {

// The handler may only write; the event loop reads the other end.
int signalPipe[2] = {-1, -1};

void NoteSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}

}  // namespace

void EndOnSignals(TMainForm& form) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        std::perror("quendrel: signals");
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &form);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form, notifier] {
        unsigned char number = 0;
        if (::read(signalPipe[1], &number, 1) != 1)
            return;
        notifier->setEnabled(false);
        // A run ends after its step, a relaxation after its slice; every
        // event loop, the message rounds of those two aside, ends at once and
        // no dialog waits for an answer.
        form.Face->Engine().StopRuns();
        form.CloseAfterRun = true;
        form.FinishRecording(false);
        QCoreApplication::exit(128 + number);
    });
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);
}

}  // namespace quendrel
