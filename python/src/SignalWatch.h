// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Signals (Ctrl+C) that arrive while a model computes with the interpreter's
// lock let go. Python runs signal handlers in its main thread only, so only
// there does the watch look, and at most every 50 ms. It looks without the
// interpreter's lock: while it watches, Python's own signal handler writes each
// signal's number into a pipe of the watch (signal.set_wakeup_fd), and only
// when something came does the watch take the interpreter's lock to let the
// handlers run. A busy Python thread, which holds that lock for its whole
// switch interval, therefore never slows the computation.

#include <pybind11/pybind11.h>

#include <chrono>
#include <string>

namespace quendrel::python {

class SignalWatch {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kEvery = std::chrono::milliseconds(50);

    // Made and ended with the interpreter's lock held. The wakeup descriptor
    // set before is put back at the end and given the signals that came.
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Whether a signal's handler raised an exception (Ctrl+C:
    // KeyboardInterrupt). Asked without the interpreter's lock.
    bool Raised();

    // Throws the handler's exception, if any; with the interpreter's lock.
    void ThrowIfRaised() const;

  private:
    // Reads what the pipe holds into arrived_; whether anything came.
    bool Drain();
    void PutBackWakeup();

    bool inMainThread_ = false;
    bool raised_ = false;
    Clock::time_point next_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    pybind11::object previousWakeup_;
    std::string arrived_;
};

}  // namespace quendrel::python
