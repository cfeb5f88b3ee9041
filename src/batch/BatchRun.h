// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The run of quendrel-run: the model file in, N steps of the engine's run
// loop with the runner's records, progress and signal check as its observer,
// the model file out. Header only, like the command line, so that the tests
// run it in-process.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "batch/BatchArguments.h"
#include "batch/BatchRecords.h"
#include "batch/StopSignals.h"
#include "model/Errors.h"
#include "session/Session.h"

namespace quendrel::batch {

// A floating-point error of the law, with the step (counted from 1) at which
// it happened.
class StepError : public QuendrelError {
  public:
    StepError(const FloatingPointError& error, std::int64_t step)
        : QuendrelError(std::string(error.what()) + " at step " + std::to_string(step)),
          step_(step) {}
    std::int64_t step() const { return step_; }

  private:
    std::int64_t step_;
};

// A file step that failed, naming the file: "cannot read NAME: File not found".
class FileError : public QuendrelError {
  public:
    FileError(const std::string& what, const std::string& name, const InOutError& error)
        : QuendrelError(what + " " + name + ": " + error.what()) {}
};

// A run stopped by a stop signal (StopSignals.h) after a step; the state it
// reached is written.
class StoppedBySignal : public QuendrelError {
  public:
    StoppedBySignal(int signal, std::int64_t step)
        : QuendrelError("stopped by " + StopSignalName(signal) + " after step " +
                        std::to_string(step)),
          signal_(signal),
          step_(step) {}
    int signal() const { return signal_; }
    std::int64_t step() const { return step_; }

  private:
    int signal_;
    std::int64_t step_;
};

// A stop signal that came while the model was read, before any step: there
// is nothing to write.
class StoppedWhileReading : public QuendrelError {
  public:
    StoppedWhileReading(int signal, const std::string& name)
        : QuendrelError("stopped by " + StopSignalName(signal) + " while reading " + name),
          signal_(signal) {}
    int signal() const { return signal_; }

  private:
    int signal_;
};

// What a whole run found beside its steps.
struct BatchResult {
    double seconds = 0;
    int inputNotNumbers = 0;                         // positions and velocities of the model read
    int resultNotNumbers = 0;                        // and of the state written
    std::vector<std::string> notNumberParameters{};  // dt, A1 .. D3 of the model run
};

// The program's start state with the model of the named file loaded, the
// --set values in force, and the check boxes and scope as the options say.
inline void LoadStartState(const BatchOptions& options, session::Session& session) {
    try {
        session.Open(options.model, session::StartFrom::StartState);
    } catch (const InOutError& error) {
        if (const int signal = StopSignalReceived(); signal != 0)
            throw StoppedWhileReading(signal, options.model);
        throw FileError("cannot read", options.model, error);
    }
    ApplyParameterSettings(session, options.settings);
    session.SetCooling(options.cool, options.warm);
    session.SetConstruction(options.construction);
    session.SetScope(options.taoscope);
}

inline void LoadStartState(const BatchOptions& options) {
    session::Session session;
    LoadStartState(options, session);
}

// Called now and then during a run with the steps done so far and the seconds
// they took.
using ProgressReport = std::function<void(std::int64_t stepsDone, double seconds)>;

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void WriteResult(const BatchOptions& options, session::Session& session) {
    try {
        session.Save(options.out);
    } catch (const InOutError& error) {
        throw FileError("cannot write", options.out, error);
    }
}

// Loads, advances options.steps steps and writes the result to options.out.
// Throws FileError for a file step and StepError for a floating-point error,
// after which nothing is written. A stop signal (StopSignals.h) ends the run
// after the current step: the state reached is written, and recorded whatever
// the records' spacing, then StoppedBySignal is thrown. The trajectory and energy records
// (RecordError for a failed step of theirs) are finished whenever the run ends; after a
// floating-point error they hold the steps before it.
inline BatchResult RunBatch(
    const BatchOptions& options, const ProgressReport& progress = {},
    std::chrono::steady_clock::duration progressEvery = std::chrono::seconds(1)) {
    using Clock = std::chrono::steady_clock;
    session::Session session;
    LoadStartState(options, session);
    RunRecords records(options, session);
    records.Record(0);
    const Clock::time_point start = Clock::now();
    session::ProgressEvery report(progressEvery, progress);
    int signal = 0;
    session::StepFunction afterStep([&](const session::StepDone& step) {
        if (const int received = StopSignalReceived(); received != 0) {
            // The records end where the written model is, for a run that goes
            // on from it.
            signal = received;
            records.Record(step.ofRun, true);
            session.run().RequestStop();
            return;
        }
        records.Record(step.ofRun);
        report.AfterStep(step);
    });
    session.run().Observe(afterStep);
    std::int64_t done = 0;
    try {
        done = session.run().Steps(options.steps);
    } catch (const session::StepFailed& error) {
        records.Finish();
        throw StepError(error, error.stepOfRun());
    }
    BatchResult result;
    result.inputNotNumbers = session.run().NotNumbers().input;
    result.notNumberParameters = session.run().NotNumbers().parameters;
    if (signal != 0) {
        records.Finish();
        WriteResult(options, session);
        throw StoppedBySignal(signal, done);
    }
    result.seconds = SecondsSince(start);
    records.Finish();
    result.resultNotNumbers = session.run().NotNumbers().result;
    WriteResult(options, session);
    return result;
}

}  // namespace quendrel::batch
