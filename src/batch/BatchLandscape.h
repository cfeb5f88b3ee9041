// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// quendrel-run's landscape commands: a basin-hopping search of a model into a
// database (more than one walker as separate processes), and the merge,
// listing, export and opening of databases. Header only, like the rest of
// the runner.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/LandscapeArguments.h"
#include "batch/StopSignals.h"
#include "files/ExactNumber.h"
#include "files/ReplaceFile.h"
#include "landscape/LandscapeSearch.h"
#include "landscape/StructureModel.h"

namespace quendrel::batch {

namespace landscape_exit {
// Runs one landscape command and turns its outcome into an exit code. RunLandscape picks the
// command's function, and the errors thrown below it become a line on stderr and a code there. A
// search loads the model first, since the law and the default settings are read from what was
// loaded, then runs one walker in this process or forks several. Forked walkers share results only
// through the database file, which the parent reads again and again for its progress line. The
// other commands work on existing databases without searching.
constexpr int kFailure = 1;
constexpr int kUsage = 2;  // also: databases of different laws
// A stopped search exits with this plus the signal's number, as shells report it: SIGINT, number
// 2, gives 130.
constexpr int kSignalBase = 128;
}  // namespace landscape_exit

// The search's settings from the options, the law's own scales where none
// is given: a step of half the innermost shell radius B3 moves a point about
// half a shell wall, enough to leave a well of the law's narrowest kind; kT
// of a hundredth of |A3|, the depth scale of the pair wells, lets a walker
// climb small steps of V and keeps it out of wells much shallower than the
// deepest.
inline landscape::SearchPlan PlanOf(const LandscapeOptions& options) {
    // B3 and A3 are read at the time of the call, so the model and its --set values must be loaded
    // before. An option given as 0 is kept, because value_or falls back only when the option is
    // absent.
    landscape::SearchPlan plan;
    plan.hops = options.hops;
    plan.walkers = options.walkers;
    plan.firstWalker = options.firstWalker;
    plan.settings.seed = options.seed;
    plan.settings.stepSize = options.stepSize.value_or(B3 / 2);
    plan.settings.temperature = options.temperature.value_or(std::abs(A3) / 100);
    plan.settings.relax.fmax = options.model.fmax;
    // The option is 64 bits wide and the setting an int, so larger limits are cut to the greatest
    // int instead of wrapping.
    plan.settings.relax.maxIterations = static_cast<int>(
        std::min<std::int64_t>(options.model.maxIterations, std::numeric_limits<int>::max()));
    return plan;
}

// Progress on the terminal: a bar that is written over while the output is
// a terminal, a plain line every ten seconds otherwise.
class SearchProgressLine {
  public:
    // The clock for the hop rate starts here, so the line is made after the model is loaded and
    // just before the walkers start.
    explicit SearchProgressLine(std::int64_t total)
        : total_(total), terminal_(::isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}

    // Whether a line is due: five a second on a terminal, one in ten seconds
    // otherwise.
    bool Due() const {
        return Clock::now() - shown_ >=
               (terminal_ ? std::chrono::milliseconds(200) : std::chrono::milliseconds(10000));
    }

    // Writes one line if it is due, or in any case when last is set. hopsAtStart is what the
    // database held before this command; taking it off keeps earlier searches out of the rate.
    // With 100 hops at the start and 130 after half a minute, the rate is 60 per minute.
    void Show(const landscape::SearchProgress& progress, std::int64_t hopsAtStart, bool last) {
        if (!last && !Due())
            return;
        const auto now = Clock::now();
        shown_ = now;
        const double minutes = std::chrono::duration<double>(now - start_).count() / 60;
        // No time may have passed yet on the first call, so the division is guarded.
        const double perMinute =
            minutes > 0 ? static_cast<double>(progress.hopsDone - hopsAtStart) / minutes : 0;
        const std::string lowest =
            progress.lowestPotential ? ExactNumber(*progress.lowestPotential) : "none yet";
        std::string text =
            std::to_string(progress.hopsDone) + " of " + std::to_string(total_) + " hops, " +
            std::to_string(progress.structures) + " structures, lowest V " + lowest + ", " +
            std::to_string(static_cast<std::int64_t>(perMinute)) + " hops per minute";
        if (terminal_) {
            const int width = 20;
            // Cells filled out of 20: 50 of 200 hops fill 5. The minimum keeps the bar within its
            // brackets when the database holds more hops than the total, and a total of 0 shows a
            // full bar.
            const auto filled = static_cast<int>(
                total_ > 0 ? std::min<std::int64_t>(width, progress.hopsDone * width / total_)
                           : width);
            // 23 characters: the opening bracket, 20 cells, the closing bracket at index 21 and a
            // space before the text. The replacement below puts in as many characters as it takes
            // out, so the length stays the same.
            std::string bar(static_cast<std::size_t>(width + 3), ' ');
            bar.front() = '[';
            bar[static_cast<std::size_t>(width + 1)] = ']';
            bar.replace(1, static_cast<std::size_t>(filled), static_cast<std::size_t>(filled), '#');
            text = bar.append(text);
            // The carriage return goes back to the line's start, and the escape sequence clears
            // what a longer earlier text left behind. Only the last line ends with a newline, so
            // later output starts on a line of its own.
            std::fprintf(stderr, "\r%s\x1b[K%s", text.c_str(), last ? "\n" : "");
        } else {
            std::fprintf(stderr, "%s\n", text.c_str());
        }
        std::fflush(stderr);
    }

  private:
    using Clock = std::chrono::steady_clock;
    std::int64_t total_;
    bool terminal_;
    Clock::time_point start_;
    // Stays at the clock's epoch until the first Show, so the first line need not wait a full
    // interval after the start.
    Clock::time_point shown_{};
};

// The walkers' condition for going on: it turns false once a stop signal has been received.
inline bool NoStopSignal() {
    return StopSignalReceived() == 0;
}

// One walker in this process, its progress shown as it goes.
inline bool SearchHere(session::Session& session, landscape::LandscapeDatabase& database,
                       const landscape::SearchPlan& plan, SearchProgressLine& line,
                       std::int64_t hopsAtStart) {
    // The walker has index 0 within the plan. A false result means it was stopped before its hops
    // were done, which SearchCommand reports as a stop by signal.
    return landscape::RunWalker(
        session, database, 0, plan, NoStopSignal, [&](landscape::HopResult) {
            if (line.Due())
                line.Show(landscape::ProgressOf(database), hopsAtStart, false);
        });
}

// Walker index in a child process, on one core, with its own connection.
[[noreturn]] inline void SearchInChild(session::Session& session, const std::string& path,
                                       const landscape::LandscapeLaw& law,
                                       const landscape::SearchPlan& plan, int index) {
    // 0 tells the parent that the walker did all its hops, 128 plus the signal that it was
    // stopped, and 1 that it failed.
    int code = 0;
    // Errors are reported here, because an exception leaving this function would unwind into the
    // parent's code copied by the fork.
    try {
        session::AfterForkInChild();  // one core: the walkers share the machine's
        auto database = landscape::LandscapeDatabase::ForLaw(path, law);
        if (!landscape::RunWalker(session, *database, index, plan, NoStopSignal))
            code = landscape_exit::kSignalBase + StopSignalReceived();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quendrel-run: walker %" PRId64 ": %s\n", plan.firstWalker + index,
                     error.what());
        code = landscape_exit::kFailure;
    }
    // _exit skips the exit handlers and destructors inherited from the parent, but it also skips
    // flushing stdio, so that is done first.
    std::fflush(nullptr);
    ::_exit(code);
}

// The walkers as child processes; the parent shows the progress and passes a
// stop signal on. Returns whether every walker finished its hops.
inline bool SearchInChildren(session::Session& session, const std::string& path,
                             const landscape::LandscapeLaw& law, const landscape::SearchPlan& plan,
                             SearchProgressLine& line, std::int64_t hopsAtStart, bool& failed) {
    std::vector<pid_t> children;
    for (int index = 0; index < plan.walkers; ++index) {
        // The child gets a copy of the session with the model already loaded, so no walker reads
        // the file again. SearchInChild does not return, so only the parent goes on with the loop.
        const pid_t child = ::fork();
        if (child == 0)
            SearchInChild(session, path, law, plan, index);
        // The children already started keep running and are still waited for below, but the search
        // counts as failed.
        if (child < 0) {
            failed = true;
            break;
        }
        children.push_back(child);
    }
    // Opened only after the last fork, so that no child inherits this connection.
    auto database = landscape::LandscapeDatabase::Existing(path);
    bool finished = !failed;
    bool passedOn = false;
    std::size_t running = children.size();
    while (running > 0) {
        // Passed on once; the loop then keeps waiting until the children have ended by themselves.
        if (const int signal = StopSignalReceived(); signal != 0 && !passedOn) {
            for (pid_t child : children)
                ::kill(child, signal);
            passedOn = true;
        }
        int status = 0;
        // WNOHANG returns at once when no child has ended, which leaves the loop free to show
        // progress and notice signals.
        const pid_t ended = ::waitpid(-1, &status, WNOHANG);
        if (ended > 0) {
            --running;
            // A child killed by a signal has no exit status and counts as failed. One that stopped
            // itself on a signal exits with 128 or more, which makes the search unfinished but not
            // failed.
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
            finished = finished && code == 0;
            failed = failed || code == landscape_exit::kFailure || !WIFEXITED(status);
            // Looks for further ended children at once, without the pause below.
            continue;
        }
        if (line.Due())
            line.Show(landscape::ProgressOf(*database), hopsAtStart, false);
        ::usleep(50000);
    }
    return finished;
}

inline int SearchCommand(const LandscapeOptions& options) {
    session::Session session;
    // Must come before PresentLaw and PlanOf, which both read the law that is in force after
    // loading.
    LoadStartState(options.model, session);
    const landscape::LandscapeLaw law = landscape::PresentLaw();
    const landscape::SearchPlan plan = PlanOf(options);
    std::int64_t hopsAtStart = 0;
    {
        // This connection is closed at the end of the block, before any walker is forked. The
        // count is taken here because the walkers will add to it.
        auto database = landscape::LandscapeDatabase::ForLaw(options.database, law);
        hopsAtStart = landscape::ProgressOf(*database).hopsDone;
    }
    SearchProgressLine line(plan.hops);
    bool failed = false;
    bool finished = false;
    if (plan.walkers == 1) {
        auto database = landscape::LandscapeDatabase::ForLaw(options.database, law);
        finished = SearchHere(session, *database, plan, line, hopsAtStart);
    } else {
        finished =
            SearchInChildren(session, options.database, law, plan, line, hopsAtStart, failed);
    }
    auto database = landscape::LandscapeDatabase::Existing(options.database);
    line.Show(landscape::ProgressOf(*database), hopsAtStart, true);
    // Tested before the stop, so a failed walker gives exit code 1 even if a signal came as well.
    if (failed)
        return landscape_exit::kFailure;
    if (!finished) {
        const int signal = StopSignalReceived();
        std::fprintf(stderr, "quendrel-run: stopped by %s; everything found is kept in %s\n",
                     StopSignalName(signal).c_str(), options.database.c_str());
        return landscape_exit::kSignalBase + signal;
    }
    std::printf("%" PRId64 " structures in %s\n", database->StructureCount(),
                options.database.c_str());
    return 0;
}

inline int MergeCommand(const LandscapeOptions& options) {
    std::vector<std::unique_ptr<landscape::LandscapeDatabase>> inputs;
    for (const std::string& input : options.inputs)
        inputs.push_back(landscape::LandscapeDatabase::Existing(input));
    // Every input is compared with the first before the output is opened, so a mismatch among them
    // leaves the output untouched. front() relies on the parser refusing --merge without inputs.
    for (const auto& input : inputs) {
        if (!(input->law() == inputs.front()->law()))
            throw landscape::LawMismatch(input->path() +
                                         " holds the structures of another law than " +
                                         inputs.front()->path() + "; nothing is written");
    }
    auto output = landscape::LandscapeDatabase::ForLaw(options.database, inputs.front()->law());
    for (const auto& input : inputs)
        output->MergeFrom(*input);
    std::printf("%" PRId64 " structures in %s\n", output->StructureCount(),
                options.database.c_str());
    return 0;
}

inline int ListCommand(const LandscapeOptions& options) {
    auto database = landscape::LandscapeDatabase::Existing(options.database);
    std::printf("# %s\n", landscape::LawSummary(database->law()).c_str());
    std::printf("%5s %28s %12s %12s %7s %s\n", "#", "V", "max force", "lowest w2", "found",
                "first (walker, hop)");
    // The number printed is the place in Structures(), counted from 1, and is the one --open
    // takes.
    std::int64_t rank = 0;
    for (const auto& s : database->Structures()) {
        std::printf("%5" PRId64 " %28s %12.3e %12.4e %7" PRId64 " %" PRId64 ", %" PRId64 "\n",
                    ++rank, ExactNumber(s.potential).c_str(), s.largestForce, s.lowestOmega2,
                    s.timesFound, s.firstWalker, s.firstHop);
    }
    return 0;
}

// Gives space-separated name=value pairs, with V through ExactNumber rather than rounded to a few
// decimals.
inline std::string StructureFields(std::int64_t rank, const landscape::StructureRecord& s) {
    return "structure=" + std::to_string(rank) + " V=" + ExactNumber(s.potential) +
           " times_found=" + std::to_string(s.timesFound);
}

inline int ExportXyzCommand(const LandscapeOptions& options) {
    auto database = landscape::LandscapeDatabase::Existing(options.database);
    std::string text;
    std::int64_t rank = 0;
    for (const auto& s : database->Structures()) {
        // A new session for each structure, so nothing of the previous one is carried into its
        // frame.
        session::BoundSession model;
        landscape::PutStructure(model, database->law(), s);
        text += model.Frame(StructureFields(++rank, s));
    }
    // The file is replaced only after all frames are built, so an error while building them leaves
    // it as it was.
    try {
        ReplaceFileContents(options.exportFile, text);
    } catch (const InOutError& error) {
        throw FileError("cannot write", options.exportFile, error);
    }
    std::printf("%" PRId64 " structures written to %s\n", rank, options.exportFile.c_str());
    return 0;
}

inline int OpenCommand(const LandscapeOptions& options) {
    auto database = landscape::LandscapeDatabase::Existing(options.database);
    const auto structures = database->Structures();
    // The parser has already refused numbers below 1, so only the upper end is checked and the
    // index below cannot be negative. With 5 structures, 6 is a usage error.
    if (options.structure > static_cast<std::int64_t>(structures.size()))
        throw UsageError(options.database + " holds " + std::to_string(structures.size()) +
                         " structures, not " + std::to_string(options.structure));
    session::BoundSession model;
    landscape::PutStructure(model, database->law(),
                            structures[static_cast<std::size_t>(options.structure - 1)]);
    try {
        model.Write(options.model.out);
    } catch (const session::FileFailure& error) {
        std::fprintf(stderr, "quendrel-run: cannot write %s: %s\n", options.model.out.c_str(),
                     error.what());
        return landscape_exit::kFailure;
    }
    std::printf("Structure %" PRId64 " written to %s\n", options.structure,
                options.model.out.c_str());
    return 0;
}

// Runs a landscape command line; the exit code.
inline int RunLandscape(const LandscapeOptions& options) {
    try {
        // The handlers are tried in order, so the two that give the usage code stand before the
        // general one, which falls through to the failure code at the end.
        switch (options.command) {
            case LandscapeCommand::Search:
                return SearchCommand(options);
            case LandscapeCommand::Merge:
                return MergeCommand(options);
            case LandscapeCommand::List:
                return ListCommand(options);
            case LandscapeCommand::ExportXyz:
                return ExportXyzCommand(options);
            case LandscapeCommand::Open:
                return OpenCommand(options);
        }
    } catch (const landscape::LawMismatch& error) {
        std::fprintf(stderr, "quendrel-run: %s\n", error.what());
        return landscape_exit::kUsage;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "quendrel-run: %s\n", error.what());
        return landscape_exit::kUsage;
    } catch (const QuendrelError& error) {
        std::fprintf(stderr, "quendrel-run: %s\n", error.what());
    }
    return landscape_exit::kFailure;
}

}  // namespace quendrel::batch
