// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The signals quendrel-run answers itself: Ctrl+C (SIGINT), SIGTERM and SIGHUP
// (the terminal closed) ask the run to stop after the current step and keep
// what it reached; a read that waits on a device gives up when one comes. A
// file-size limit (SIGXFSZ) is no reason to die: the write that exceeds it
// fails like a write to a full disk and is reported as such. Header only, like
// the rest of the runner.

#include <signal.h>

#include <atomic>
#include <string>

#include "files/ReadableFile.h"

namespace quendrel::batch {

namespace detail {
inline std::atomic<int> stopSignal{0};

inline void NoteStopSignal(int signal) {
    stopSignal.store(signal, std::memory_order_relaxed);
}
}  // namespace detail

// The stop signal received so far, or 0.
inline int StopSignalReceived() {
    return detail::stopSignal.load(std::memory_order_relaxed);
}

// Forgets a stop signal received (for tests that raise one).
inline void ForgetStopSignal() {
    detail::stopSignal.store(0, std::memory_order_relaxed);
}

// The name of a stop signal, for the messages.
inline std::string StopSignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signal);
    }
}

// Ignores SIGXFSZ and notes SIGINT, SIGTERM and SIGHUP. A second stop signal
// ends the program at once, as it would without this handling. The handler
// does not restart what it interrupts, and reads are not tried again, so a
// read waiting on a device ends with the first signal.
inline void InstallSignalHandling() {
    ::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = detail::NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    RetryInterruptedReads(false);
}

}  // namespace quendrel::batch
