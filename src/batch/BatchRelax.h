// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// quendrel-run --relax and --modes: the model relaxed instead of stepped, and
// the eigenvalues of its stability analysis. Header only, like the rest of
// the runner.

#include <string>

#include "batch/BatchRun.h"
#include "files/ReplaceFile.h"
#include "session/Session.h"
#include "structure/ModeDisplay.h"
#include "structure/RelaxReport.h"

namespace quendrel::batch {

struct RelaxBatchResult {
    RelaxResult relax;
    std::string summary;   // Relax's, with the verdict of the analysis when --modes
    bool relaxed = false;  // --relax was given
    std::string verdict;   // "" without --modes
    int inputNotNumbers = 0;
    int resultNotNumbers = 0;
    std::vector<std::string> notNumberParameters{};  // dt, A1 .. D3 of the model relaxed
};

// Writes the eigenvalues of the published state as --modes asks; returns the
// verdict in words. Throws FileError.
inline StabilityResult AnalyseAndWriteModes(const BatchOptions& options,
                                            session::Session& session) {
    const StabilityResult stability = session.Analyse(options.fmax);
    try {
        ReplaceFileContents(options.modes, EigenvaluesCsv(stability));
    } catch (const InOutError& error) {
        throw FileError("cannot write", options.modes, error);
    }
    return stability;
}

inline std::string WriteModes(const BatchOptions& options, session::Session& session) {
    return VerdictText(AnalyseAndWriteModes(options, session));
}

inline std::string WriteModes(const BatchOptions& options) {
    session::Session session;
    return WriteModes(options, session);
}

// Refuses a --modes file that cannot be written before anything is done.
inline void CheckModesWritable(const BatchOptions& options) {
    if (options.modes.empty())
        return;
    try {
        CheckReplaceable(options.modes);
    } catch (const InOutError& error) {
        throw FileError("cannot write", options.modes, error);
    }
}

// A relaxation stopped by a stop signal (StopSignals.h) between two force
// evaluations; the best point it reached is written.
class StoppedRelaxing : public QuendrelError {
  public:
    StoppedRelaxing(int signal, int iterations)
        : QuendrelError("stopped by " + StopSignalName(signal) + " after " +
                        std::to_string(iterations) + " iterations of Relax"),
          signal_(signal) {}
    int signal() const { return signal_; }

  private:
    int signal_;
};

// Loads the model, relaxes it when asked and writes it to options.out, and
// writes the eigenvalues when asked. The model and its parameters are checked
// for values that are not numbers as a run checks them. Throws FileError.
inline RelaxBatchResult RelaxBatch(const BatchOptions& options,
                                   const std::function<void(const RelaxProgress&)>& progress = {}) {
    CheckModesWritable(options);
    session::Session session;
    LoadStartState(options, session);
    RelaxBatchResult result;
    result.inputNotNumbers = session::NotNumberCount();
    result.notNumberParameters = session::NotNumberParameters();
    if (options.relax) {
        RelaxOptions relaxOptions;
        relaxOptions.fmax = options.fmax;
        relaxOptions.maxIterations = static_cast<int>(
            std::min<std::int64_t>(options.maxIterations, std::numeric_limits<int>::max()));
        // A stop signal ends Relax at its next force evaluation.
        result.relax = session.Relax(
            relaxOptions, [] { return StopSignalReceived() == 0; }, progress);
        result.relaxed = true;
        result.resultNotNumbers = session::NotNumberCount();
        WriteResult(options, session);
        if (const int signal = StopSignalReceived())
            throw StoppedRelaxing(signal, result.relax.iterations);
        result.summary = RelaxSummary(result.relax, options.fmax);
    }
    if (!options.modes.empty()) {
        const StabilityResult stability = AnalyseAndWriteModes(options, session);
        result.verdict = VerdictText(stability);
        if (options.relax)
            result.summary = RelaxReport(result.relax, options.fmax, stability);
    }
    return result;
}

}  // namespace quendrel::batch
