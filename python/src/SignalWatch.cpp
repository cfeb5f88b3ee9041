// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

namespace py = pybind11;

namespace quendrel::python {

namespace {

bool InMainThread() {
    const py::object main = py::module_::import("threading").attr("main_thread")();
    return main.attr("ident").cast<unsigned long>() == PyThread_get_thread_ident();
}

}  // namespace

SignalWatch::SignalWatch() : next_(Clock::now() + kEvery) {
    inMainThread_ = InMainThread();
    if (!inMainThread_)
        return;
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return;  // then the watch looks with the interpreter's lock
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    try {
        previousWakeup_ = py::module_::import("signal").attr("set_wakeup_fd")(writeEnd_);
    } catch (const py::error_already_set&) {
        close(readEnd_);
        close(writeEnd_);
        readEnd_ = writeEnd_ = -1;
    }
}

SignalWatch::~SignalWatch() {
    if (readEnd_ < 0)
        return;
    PutBackWakeup();
    Drain();
    const int previous = previousWakeup_.cast<int>();
    if (previous >= 0 && !arrived_.empty()) {
        // The descriptor set before gets the signals as if it had watched.
        [[maybe_unused]] const ssize_t written = write(previous, arrived_.data(), arrived_.size());
    }
    close(readEnd_);
    close(writeEnd_);
}

void SignalWatch::PutBackWakeup() {
    // An exception on its way out stays as it is.
    const py::error_scope pending;
    try {
        py::module_::import("signal").attr("set_wakeup_fd")(previousWakeup_);
    } catch (const py::error_already_set&) {
        // Nothing more can be done from here; the pipe is closed below.
    }
}

bool SignalWatch::Drain() {
    const std::size_t before = arrived_.size();
    char bytes[64];
    for (;;) {
        const ssize_t got = read(readEnd_, bytes, sizeof bytes);
        if (got <= 0)
            break;
        arrived_.append(bytes, static_cast<std::size_t>(got));
    }
    return arrived_.size() > before;
}

bool SignalWatch::Raised() {
    if (raised_ || !inMainThread_ || Clock::now() < next_)
        return raised_;
    next_ = Clock::now() + kEvery;
    if (readEnd_ >= 0 && !Drain())
        return false;
    py::gil_scoped_acquire interpreter;
    raised_ = PyErr_CheckSignals() != 0;
    return raised_;
}

void SignalWatch::ThrowIfRaised() const {
    if (raised_)
        throw py::error_already_set();
}

}  // namespace quendrel::python
