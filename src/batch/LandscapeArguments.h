// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command lines of the landscape: a search of a model into a database,
// and the databases' merge, listing, export and opening. Header only, like
// the rest of the runner.

#include <optional>
#include <string>
#include <vector>

#include "batch/BatchArguments.h"

namespace quendrel::batch {

// Turns the command line of a landscape command into one LandscapeOptions. IsLandscapeCommand
// tells whether the arguments name such a command at all. ParseLandscapeArguments then reads them
// in one pass, keeping the landscape's own options, setting the model's options aside and
// collecting the arguments that are not options. What these mean depends on the command: the
// inputs of a merge, the model of a search, or the database of the rest. For a search the options
// set aside go through ParseBatchArguments; errors are thrown as UsageError.
enum class LandscapeCommand { Search, Merge, List, ExportXyz, Open };

// The fields that a command does not use keep their defaults. Opening a structure fills only out
// in model, and a merge, listing or export fills nothing there.
struct LandscapeOptions {
    LandscapeCommand command = LandscapeCommand::Search;
    BatchOptions model;    // the model searched: its file, scope, settings, Relax's limits
    std::string database;  // searched into, listed, exported or opened; the merge's output
    std::vector<std::string> inputs;  // the merge's
    std::int64_t hops = 100;
    int walkers = 1;
    std::int64_t firstWalker = 0;  // the walkers' indices count from here
    std::uint64_t seed = 1;
    std::optional<long double> temperature, stepSize;  // none: the law's defaults
    std::string exportFile;
    std::int64_t structure = 0;  // --open's, counted from 1 in the order of --list
};

// Compares whole arguments at any position, so the command need not come first.
inline bool IsLandscapeCommand(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--search" || arg == "--merge" || arg == "--list" || arg == "--export-xyz" ||
            arg == "--open")
            return true;
    }
    return false;
}

// Takes digits only, so signs, spaces and an empty text are refused, while leading zeros pass: 007
// is 7. At most 18 digits are allowed, which always fit in 64 bits, so stoll cannot overflow. Bad
// text becomes -1, which fails the test below as long as least is 0 or more.
inline std::int64_t ParseCount(const std::string& text, const std::string& what,
                               std::int64_t least) {
    const std::int64_t n = text.empty() || text.size() > 18 ||
                                   text.find_first_not_of("0123456789") != std::string::npos
                               ? -1
                               : std::stoll(text);
    if (n < least)
        throw UsageError("'" + text + "' is not a valid " + what);
    return n;
}

// stold stops at the first character it cannot use, so the length it used must match the whole
// text: 1.5x uses 3 of 4 and is refused.
inline long double ParseNonNegative(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    // Starts negative so that an empty text, whose length equals used at 0, is still refused.
    long double value = -1;
    try {
        value = std::stold(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Written as a negation so that a NaN, which fails every comparison, is refused too.
    if (used != text.size() || !(value >= 0) || !std::isfinite(value))
        throw UsageError("'" + text + "' is not a valid " + what);
    return value;
}

// args are the arguments after the program name. Throws UsageError.
inline LandscapeOptions ParseLandscapeArguments(const std::vector<std::string>& args) {
    LandscapeOptions options;
    std::vector<std::string> plain;  // everything a model's run would read
    std::vector<std::string> positional;
    std::set<std::string> seen;
    // Moves the caller's index on to the value, so the loop does not read the value as an argument
    // of its own.
    const auto valueAfter = [&args](std::size_t& k) -> const std::string& {
        if (k + 1 >= args.size())
            throw UsageError(args[k] + " needs a value");
        return args[++k];
    };
    // Allows one command per line. An argument enters seen only after it has been handled, so
    // whatever is found here came earlier.
    const auto command = [&options, &seen](const std::string& arg, LandscapeCommand c) {
        for (const char* other : {"--search", "--merge", "--list", "--export-xyz", "--open"}) {
            if (seen.contains(other))
                throw UsageError(arg + " cannot be used with " + other);
        }
        options.command = c;
    };
    for (std::size_t k = 0; k < args.size(); ++k) {
        // Stays bound to the option's name when valueAfter moves k on, so the name and not the
        // value goes into seen below.
        const std::string& arg = args[k];
        // Only --set may be repeated, since each one can set another parameter.
        if (arg.starts_with("--") && arg != "--set" && seen.contains(arg))
            throw UsageError(arg + " is given more than once");
        if (arg == "--search") {
            command(arg, LandscapeCommand::Search);
            options.database = valueAfter(k);
        } else if (arg == "--merge") {
            command(arg, LandscapeCommand::Merge);
            options.database = valueAfter(k);
        } else if (arg == "--list") {
            command(arg, LandscapeCommand::List);
        } else if (arg == "--export-xyz") {
            command(arg, LandscapeCommand::ExportXyz);
            options.exportFile = valueAfter(k);
        } else if (arg == "--open") {
            command(arg, LandscapeCommand::Open);
            options.structure = ParseCount(valueAfter(k), "structure number", 1);
        } else if (arg == "--hops") {
            options.hops = ParseCount(valueAfter(k), "number of hops", 0);
        } else if (arg == "--walkers") {
            options.walkers = static_cast<int>(ParseCount(valueAfter(k), "number of walkers", 1));
            if (options.walkers > 256)
                throw UsageError("at most 256 walkers");
        } else if (arg == "--first-walker") {
            options.firstWalker = ParseCount(valueAfter(k), "walker index", 0);
        } else if (arg == "--seed") {
            options.seed = static_cast<std::uint64_t>(ParseCount(valueAfter(k), "seed", 0));
        } else if (arg == "--temperature") {
            options.temperature = ParseNonNegative(valueAfter(k), "temperature");
        } else if (arg == "--step-size") {
            options.stepSize = ParseNonNegative(valueAfter(k), "step size");
        } else if (arg == "--out" || arg == "--set" || arg == "--fmax" ||
                   arg == "--max-iterations") {
            // Kept as text without a check of the value; for a search ParseBatchArguments reads it
            // later.
            plain.push_back(arg);
            plain.push_back(valueAfter(k));
        } else if (arg == "--taoscope" || arg == "--construction") {
            // These two are switches and take no value.
            plain.push_back(arg);
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone dash does not come here but counts as a positional argument.
            throw UsageError(arg + " cannot be used with the landscape's commands");
        } else {
            positional.push_back(arg);
        }
        seen.insert(arg);
    }
    if (options.command == LandscapeCommand::Merge) {
        if (positional.empty())
            throw UsageError("--merge needs the databases to merge");
        options.inputs = positional;
        return options;
    }
    if (positional.size() != 1)
        throw UsageError(positional.empty() ? "no model or database given"
                                            : "more than one model or database given");
    if (options.command != LandscapeCommand::Search) {
        options.database = positional.front();
        if (options.command == LandscapeCommand::Open) {
            const auto out = std::find(plain.begin(), plain.end(), "--out");
            if (out == plain.end())
                throw UsageError("--out is missing");
            // There is always an element after --out, because the option and its value are added
            // to plain together.
            options.model.out = *(out + 1);
        }
        return options;
    }
    // The model's own options, parsed as a Relax of it would be.
    plain.insert(plain.begin(), {positional.front(), "--relax"});
    // A search writes no model file, so the database's path only fills the place of --out when
    // none is given.
    if (std::find(plain.begin(), plain.end(), "--out") == plain.end())
        plain.insert(plain.end(), {"--out", options.database});
    options.model = ParseBatchArguments(plain);
    return options;
}

}  // namespace quendrel::batch
