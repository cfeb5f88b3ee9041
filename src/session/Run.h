// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one run loop of the engine. Every front end runs the model through it:
// it counts the steps (the step number wraps like the 32-bit register it
// stands for), keeps the state of the last completed step when the law fails,
// checks the model for values that are not numbers, and ends at a stop
// request. What a front end does after each step (records, progress, frames,
// signal checks) is an observer that its owner registers.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/Errors.h"
#include "model/Extended.h"
#include "session/NotNumbers.h"

namespace quendrel::session {

// A floating-point error of the law during a step. The engine holds the
// state of the last completed step again, flags cleared.
class StepFailed : public FloatingPointError {
  public:
    StepFailed(const FloatingPointError& error, std::int64_t stepOfRun, Integer stepNumber)
        : FloatingPointError(error), stepOfRun_(stepOfRun), stepNumber_(stepNumber) {}
    // The failed step counted from 1 in the run's drive under way.
    std::int64_t stepOfRun() const { return stepOfRun_; }
    // The step number the failed step would have had.
    Integer stepNumber() const { return stepNumber_; }

  private:
    std::int64_t stepOfRun_;
    Integer stepNumber_;
};

// A step done: its count in the drive under way (from 1) and its step number.
struct StepDone {
    std::int64_t ofRun = 0;
    Integer number = 0;
};

class RunObserver {
  public:
    virtual ~RunObserver() = default;
    // Called after each completed step, the step number already counted.
    // May ask the run to stop (Run::RequestStop); an exception ends the run
    // after this step.
    virtual void AfterStep(const StepDone& step) = 0;
};

// What an observer does with a step: takes a record of it (the history, the
// energy series, a trajectory), or presents it (a window's frame), which
// comes after every record of the step.
enum class Stage { Record, Present };

class Run {
  public:
    // Observers are called stage by stage, within a stage in the order they
    // were registered; a registered observer outlives its registration.
    void Observe(RunObserver& observer, Stage stage = Stage::Record);
    void Forget(RunObserver& observer);

    // Ends the drive under way after the step under way (and its observers).
    // Safe from another thread; each drive starts without a request.
    void RequestStop() { stop_.store(true); }
    bool StopRequested() const { return stop_.load(); }

    // Runs count steps, or fewer when a stop is requested. Returns the steps
    // done. Throws StepFailed.
    std::int64_t Steps(std::int64_t count);
    // Runs until a stop is requested.
    std::int64_t UntilStopped();
    // Runs while more() says so, asking it before each step.
    std::int64_t While(const std::function<bool()>& more);

    // What the last drive found not to be numbers: the model and parameters
    // it started from and the state it ended in.
    const NotNumbersOfRun& NotNumbers() const { return notNumbers_; }

  private:
    std::int64_t Drive(std::int64_t limit, const std::function<bool()>& more);

    std::vector<RunObserver*> observers_;
    std::size_t recording_ = 0;  // observers_ begins with the records
    std::atomic<bool> stop_{false};
    NotNumbersOfRun notNumbers_;
};

// Reports now and then, with the steps done so far and the seconds they took
// since the observer was made.
class ProgressEvery : public RunObserver {
  public:
    using Report = std::function<void(std::int64_t stepsDone, double seconds)>;
    ProgressEvery(std::chrono::steady_clock::duration every, Report report);
    void AfterStep(const StepDone& step) override;

  private:
    std::chrono::steady_clock::duration every_;
    Report report_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point next_;
};

// An observer made of a function, for owners whose per-step work is short.
class StepFunction : public RunObserver {
  public:
    explicit StepFunction(std::function<void(const StepDone&)> work) : work_(std::move(work)) {}
    void AfterStep(const StepDone& step) override { work_(step); }

  private:
    std::function<void(const StepDone&)> work_;
};

}  // namespace quendrel::session
