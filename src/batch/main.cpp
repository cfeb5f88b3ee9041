// SPDX-License-Identifier: GPL-3.0-or-later
// quendrel-run: advances a model file a number of steps without a window.

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/BatchArguments.h"
#include "batch/BatchLandscape.h"
#include "batch/BatchRelax.h"
#include "batch/BatchRun.h"
#include "model/Errors.h"
#include "model/Version.h"

namespace {

using quendrel::batch::BatchOptions;

// Turns the command line into one kind of run and the way that run ends into an exit code. main
// answers the informational options, passes a landscape command to its own parser and runner, and
// otherwise parses BatchOptions for Run. Run either relaxes and analyses the model or steps it,
// with the eigenvalues written first if asked for. Failures come back from the batch functions as
// exceptions; the handlers print them to stderr and choose the code, while results go to stdout.
constexpr int kUsageFailure = 2;
// The handlers for file, step and record errors only print their message and then fall through to
// this code.
constexpr int kRunFailure = 1;
// The run went through, but the model or its result holds values that are not
// numbers.
constexpr int kNotNumbers = 3;
// Relax did not converge; the result is written all the same.
constexpr int kNotConverged = 4;
// A run stopped by a signal ends as the signal would have ended it.
constexpr int kSignalBase = 128;

// Gives 0 when no time has been measured, so a very short run does not divide by zero; 500 steps
// in 2 s give 250.
double StepsPerSecond(std::int64_t steps, double seconds) {
    return seconds > 0 ? static_cast<double>(steps) / seconds : 0;
}

// Warns of values that are not numbers; the exit code of a finished run.
int FinishedRun(const quendrel::batch::BatchResult& result) {
    const quendrel::session::NotNumbersOfRun found{
        result.inputNotNumbers, result.notNumberParameters, result.resultNotNumbers};
    for (const std::string& warning : quendrel::session::RunWarnings(found))
        std::fprintf(stderr, "quendrel-run: warning: %s\n", warning.c_str());
    return found.Any() ? kNotNumbers : 0;
}

// Relaxes and writes the eigenvalues as the options ask; the exit code.
int RelaxAndAnalyse(const BatchOptions& options) {
    using quendrel::batch::RelaxBatchResult;
    // Stays 0 when only eigenvalues were asked for, since no relaxation was there to converge.
    int code = 0;
    try {
        const RelaxBatchResult result = quendrel::batch::RelaxBatch(options);
        if (result.relaxed) {
            std::printf("%s Written to %s\n", result.summary.c_str(), options.out.c_str());
            code = result.relax.converged ? 0 : kNotConverged;
        }
        if (!options.modes.empty())
            std::printf("Stability: %s; eigenvalues written to %s\n", result.verdict.c_str(),
                        options.modes.c_str());
        // FinishedRun takes a BatchResult but reads just these three findings, so the other fields
        // can keep their defaults.
        quendrel::batch::BatchResult counts;
        counts.inputNotNumbers = result.inputNotNumbers;
        counts.resultNotNumbers = result.resultNotNumbers;
        counts.notNumberParameters = result.notNumberParameters;
        // Values that are not numbers outrank missing convergence: a result with both ends with 3,
        // not 4. FinishedRun is called in either case, because it also prints the warnings.
        return FinishedRun(counts) == kNotNumbers ? kNotNumbers : code;
    } catch (const quendrel::batch::StoppedRelaxing& stop) {
        std::fprintf(stderr, "quendrel-run: %s; the best point reached is written to %s\n",
                     stop.what(), options.out.c_str());
        // SIGINT, number 2, gives 130 and SIGTERM, number 15, gives 143, as a shell reports a
        // program ended by that signal.
        return kSignalBase + stop.signal();
    } catch (const quendrel::batch::FileError& error) {
        std::fprintf(stderr, "quendrel-run: %s\n", error.what());
    }
    return kRunFailure;
}

int Run(const BatchOptions& options) {
    if (options.relax || options.ModesOnly())
        return RelaxAndAnalyse(options);
    if (!options.modes.empty()) {
        // The eigenvalues of the model as given, before the run.
        try {
            // Comes before the model is loaded, so a FileError thrown here ends the command before
            // any of that work is done.
            quendrel::batch::CheckModesWritable(options);
            // This session ends with the block. RunBatch below is given the options alone, not
            // this session.
            quendrel::session::Session session;
            quendrel::batch::LoadStartState(options, session);
            std::printf("Stability: %s; eigenvalues written to %s\n",
                        quendrel::batch::WriteModes(options, session).c_str(),
                        options.modes.c_str());
        } catch (const quendrel::batch::FileError& error) {
            std::fprintf(stderr, "quendrel-run: %s\n", error.what());
            // A failure with the eigenvalues ends the whole command; the steps are not run.
            return kRunFailure;
        }
    }
    // Progress goes to stderr, which keeps it out of the result line on stdout. The options are
    // captured by reference and outlive the callback, which is used only within this call.
    const auto report = [&options](std::int64_t done, double seconds) {
        std::fprintf(stderr, "step %" PRId64 " of %" PRId64 ", %.0f steps per second\n", done,
                     options.steps, StepsPerSecond(done, seconds));
    };
    try {
        const quendrel::batch::BatchResult result = quendrel::batch::RunBatch(options, report);
        std::printf("%" PRId64 " steps in %.3f s, %.1f steps per second; written to %s\n",
                    options.steps, result.seconds, StepsPerSecond(options.steps, result.seconds),
                    options.out.c_str());
        return FinishedRun(result);
    } catch (const quendrel::batch::StoppedBySignal& stop) {
        std::fprintf(stderr, "quendrel-run: %s; the state reached is written to %s\n", stop.what(),
                     options.out.c_str());
        // The state reached has been written, yet the code is still that of the signal, so a
        // caller can tell a shortened run from a full one.
        return kSignalBase + stop.signal();
    } catch (const quendrel::batch::StoppedWhileReading& stop) {
        std::fprintf(stderr, "quendrel-run: %s; nothing written\n", stop.what());
        return kSignalBase + stop.signal();
    } catch (const quendrel::batch::StepError& error) {
        std::fprintf(stderr, "quendrel-run: %s; nothing written\n", error.what());
    } catch (const quendrel::batch::FileError& error) {
        std::fprintf(stderr, "quendrel-run: %s\n", error.what());
    } catch (const quendrel::batch::RecordError& error) {
        std::fprintf(stderr, "quendrel-run: %s\n", error.what());
    }
    return kRunFailure;
}

}  // namespace

int main(int argc, char** argv) {
    // Installed before anything is parsed or loaded, so that a stop signal during loading is
    // already noted.
    quendrel::batch::InstallSignalHandling();
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The whole list is searched before any parsing, so --help or --version is answered even
    // beside arguments the parsers would reject. If both are given, the first one wins.
    for (const std::string& arg : args) {
        if (arg == "--help") {
            std::fputs(quendrel::batch::kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::fputs(quendrel::VersionText("quendrel-run").c_str(), stdout);
            return 0;
        }
    }
    if (quendrel::batch::IsLandscapeCommand(args)) {
        // Covers the parsing and the run alike: a UsageError from either ends with the usage code.
        // Otherwise the value of RunLandscape is the exit code.
        try {
            return quendrel::batch::RunLandscape(quendrel::batch::ParseLandscapeArguments(args));
        } catch (const quendrel::batch::UsageError& error) {
            std::fprintf(stderr, "quendrel-run: %s\n%s", error.what(), quendrel::batch::kTryHelp);
            return kUsageFailure;
        }
    }
    // Declared outside the try block so that Run can be called after it; the handler then covers
    // the parsing alone.
    BatchOptions options;
    try {
        options = quendrel::batch::ParseBatchArguments(args);
    } catch (const quendrel::batch::UsageError& error) {
        std::fprintf(stderr, "quendrel-run: %s\n%s", error.what(), quendrel::batch::kTryHelp);
        return kUsageFailure;
    }
    return Run(options);
}
