#pragma once

// The command line of quendrel-run. Header only, so that the program and its
// tests share one copy without a library of their own.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace quendrel::batch {

inline constexpr const char* kUsage =
    "usage: quendrel-run MODEL.var --steps N [--cool] [--warm] [--construction] [--taoscope]"
    " --out OUT.var\n"
    "       [--trajectory FILE.xyz [--trajectory-every N]] [--energy FILE.csv [--energy-every N]]\n"
    "Advances the model N steps as the window's run would, from its start state\n"
    "(Gravoscope unless --taoscope, the check boxes as given), writes the result\n"
    "as a model file and prints the steps per second.\n"
    "--trajectory records the start state and every N-th step (default 1) as\n"
    "Extended XYZ frames; --energy writes step, K, V, E and the energy removed by\n"
    "cooling and added by warming as CSV rows, for the start state and every N-th step.\n";

// What the command line asks for.
struct BatchOptions {
    std::string model;
    std::string out;
    std::int64_t steps = 0;
    bool cool = false;
    bool warm = false;
    bool construction = false;
    bool taoscope = false;
    std::string trajectory{};  // "": none
    std::int64_t trajectoryEvery = 1;
    std::string energy{};  // "": none
    std::int64_t energyEvery = 1;
};

// A command line that cannot be run; what() says why.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A whole number of steps, 0 or more, in plain decimal digits; at most 18 of
// them, which always fit.
inline std::int64_t ParseStepCount(const std::string& text) {
    if (text.empty() || text.size() > 18)
        throw UsageError("'" + text + "' is not a valid number of steps");
    std::int64_t steps = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            throw UsageError("'" + text + "' is not a valid number of steps");
        steps = steps * 10 + (c - '0');
    }
    return steps;
}

// A whole number of steps of 1 or more between two recorded ones.
inline std::int64_t ParseEvery(const std::string& text) {
    const std::int64_t every = ParseStepCount(text);
    if (every < 1)
        throw UsageError("'" + text + "' is not a valid number of steps between records");
    return every;
}

// args are the arguments after the program name. Throws UsageError.
inline BatchOptions ParseBatchArguments(const std::vector<std::string>& args) {
    BatchOptions options;
    bool haveSteps = false;
    const auto valueAfter = [&args](std::size_t& k) -> const std::string& {
        if (k + 1 >= args.size())
            throw UsageError(args[k] + " needs a value");
        return args[++k];
    };
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (arg == "--steps") {
            options.steps = ParseStepCount(valueAfter(k));
            haveSteps = true;
        } else if (arg == "--out") {
            options.out = valueAfter(k);
        } else if (arg == "--trajectory") {
            options.trajectory = valueAfter(k);
        } else if (arg == "--trajectory-every") {
            options.trajectoryEvery = ParseEvery(valueAfter(k));
        } else if (arg == "--energy") {
            options.energy = valueAfter(k);
        } else if (arg == "--energy-every") {
            options.energyEvery = ParseEvery(valueAfter(k));
        } else if (arg == "--cool") {
            options.cool = true;
        } else if (arg == "--warm") {
            options.warm = true;
        } else if (arg == "--construction") {
            options.construction = true;
        } else if (arg == "--taoscope") {
            options.taoscope = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError("unknown option " + arg);
        } else if (options.model.empty()) {
            options.model = arg;
        } else {
            throw UsageError("more than one model file: " + options.model + ", " + arg);
        }
    }
    if (options.model.empty())
        throw UsageError("no model file given");
    if (!haveSteps)
        throw UsageError("--steps is missing");
    if (options.out.empty())
        throw UsageError("--out is missing");
    return options;
}

}  // namespace quendrel::batch
