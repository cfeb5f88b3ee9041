// quendrel-run: advances a model file a number of steps without a window.

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/BatchArguments.h"
#include "batch/BatchRun.h"
#include "model/Errors.h"

namespace {

using quendrel::batch::BatchOptions;

constexpr int kUsageFailure = 2;
constexpr int kRunFailure = 1;

double StepsPerSecond(std::int64_t steps, double seconds) {
    return seconds > 0 ? static_cast<double>(steps) / seconds : 0;
}

int Run(const BatchOptions& options) {
    const auto report = [&options](std::int64_t done, double seconds) {
        std::fprintf(stderr, "step %" PRId64 " of %" PRId64 ", %.0f steps per second\n", done,
                     options.steps, StepsPerSecond(done, seconds));
    };
    try {
        const double seconds = quendrel::batch::RunBatch(options, report);
        std::printf("%" PRId64 " steps in %.3f s, %.1f steps per second; written to %s\n",
                    options.steps, seconds, StepsPerSecond(options.steps, seconds),
                    options.out.c_str());
        return 0;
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
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(quendrel::batch::kUsage, stdout);
        return 0;
    }
    BatchOptions options;
    try {
        options = quendrel::batch::ParseBatchArguments(args);
    } catch (const quendrel::batch::UsageError& error) {
        std::fprintf(stderr, "quendrel-run: %s\n%s", error.what(), quendrel::batch::kUsage);
        return kUsageFailure;
    }
    return Run(options);
}
