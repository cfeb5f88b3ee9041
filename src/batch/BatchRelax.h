// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// quendrel-run --relax and --modes: the model relaxed instead of stepped, and
// the eigenvalues of its stability analysis. Header only, like the rest of
// the runner.

#include <string>

#include "batch/BatchRun.h"
#include "files/ReplaceFile.h"
#include "structure/ModeDisplay.h"
#include "structure/Relax.h"
#include "structure/Stability.h"

namespace quendrel::batch {

struct RelaxBatchResult {
    RelaxResult relax;
    bool relaxed = false;  // --relax was given
    std::string verdict;   // "" without --modes
    int inputNotNumbers = 0;
    int resultNotNumbers = 0;
};

// Writes the eigenvalues of the published state as --modes asks; returns the
// verdict in words. Throws FileError.
inline std::string WriteModes(const BatchOptions& options) {
    const StabilityResult stability = AnalyseStability(options.fmax);
    try {
        ReplaceFileContents(options.modes, EigenvaluesCsv(stability));
    } catch (const InOutError& error) {
        throw FileError("cannot write", options.modes, error);
    }
    return VerdictText(stability);
}

// Loads the model, relaxes it when asked and writes it to options.out, and
// writes the eigenvalues when asked. Throws FileError.
inline RelaxBatchResult RelaxBatch(const BatchOptions& options,
                                   const std::function<void(const RelaxProgress&)>& progress = {}) {
    LoadStartState(options);
    RelaxBatchResult result;
    result.inputNotNumbers = NotNumberCount();
    if (options.relax) {
        RelaxOptions relaxOptions;
        relaxOptions.fmax = options.fmax;
        relaxOptions.maxIterations = static_cast<int>(
            std::min<std::int64_t>(options.maxIterations, std::numeric_limits<int>::max()));
        result.relax = Relax(relaxOptions, progress);
        result.relaxed = true;
        result.resultNotNumbers = NotNumberCount();
        WriteResult(options);
    }
    if (!options.modes.empty())
        result.verdict = WriteModes(options);
    return result;
}

}  // namespace quendrel::batch
