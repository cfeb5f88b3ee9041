#pragma once

// The run of quendrel-run: the model file in, N steps of the window's run
// loop without the window, the model file out. Header only, like the
// command line, so that the tests run it in-process.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "batch/BatchArguments.h"
#include "batch/BatchRecords.h"
#include "dynamics/Integration.h"
#include "files/ModelFile.h"
#include "model/Errors.h"
#include "model/Global.h"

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

// The program's start state with the model of the named file loaded, as Open
// leaves it, and the check boxes and scope as the options say.
inline void LoadStartState(const BatchOptions& options) {
    ResetGlobalState();
    TaonCount = 60;
    try {
        ReadModelFile(options.model);
    } catch (const InOutError& error) {
        throw FileError("cannot read", options.model, error);
    }
    UnpackModelRecord();
    controls::Cool = options.cool;
    controls::Warm = options.warm;
    controls::Construction = options.construction;
    controls::Taoscope = options.taoscope;
}

// Called now and then during a run with the steps done so far and the seconds
// they took.
using ProgressReport = std::function<void(std::int64_t stepsDone, double seconds)>;

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Loads, advances options.steps steps and writes the result to options.out;
// returns the seconds the steps took. Throws FileError for a file step,
// RecordError for a step of the trajectory or energy file, and StepError for
// a floating-point error, after which nothing is written but the trajectory
// and the energy up to the step before it.
inline double RunBatch(
    const BatchOptions& options, const ProgressReport& progress = {},
    std::chrono::steady_clock::duration progressEvery = std::chrono::seconds(1)) {
    using Clock = std::chrono::steady_clock;
    LoadStartState(options);
    RunRecords records(options);
    records.Record(0);
    const Clock::time_point start = Clock::now();
    Clock::time_point nextReport = start + progressEvery;
    for (std::int64_t step = 1; step <= options.steps; ++step) {
        try {
            AdvanceOneStep();
        } catch (const FloatingPointError& error) {
            records.Finish();
            throw StepError(error, step);
        }
        records.Record(step);
        if (progress && Clock::now() >= nextReport) {
            progress(step, SecondsSince(start));
            nextReport += progressEvery;
        }
    }
    const double seconds = SecondsSince(start);
    records.Finish();
    PackModelRecord();
    try {
        WriteModelFile(options.out);
    } catch (const InOutError& error) {
        throw FileError("cannot write", options.out, error);
    }
    return seconds;
}

}  // namespace quendrel::batch
