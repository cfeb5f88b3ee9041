// SPDX-License-Identifier: GPL-3.0-or-later
// quendrel-run's landscape commands as a user runs them: a search is
// reproducible, survives a stop and a kill, and databases merge into what one
// search of all their walkers finds.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "landscape/ExtendedBytes.h"
#include "landscape/LandscapeDatabase.h"
#include "model/Global.h"
#include "session/Session.h"
#include "support/BatchRunner.h"

namespace quendrel::landscape {
namespace {

using quendrel::testing::ProgramOutcome;
using quendrel::testing::RunBatchRunner;
using quendrel::testing::ShellQuoted;

// The shipped square's four free points, and optionally a point held in
// slot 60 beside them.
void WriteSmallModel(const std::string& path, bool withHeldPoint) {
    // The model is built by editing the program's global variables between Open and WriteModel, so
    // the order of these steps matters.
    session::Session session;
    session.Open((quendrel::testing::ModelsDir() / "square.var").string(),
                 session::StartFrom::StartState);
    // Only this flag separates the two models: the position below is written for slot kMaxTaons
    // either way.
    IsGravon[kMaxTaons] = withHeldPoint ? 1 : 0;
    PosX[kMaxTaons] = 1.2L;
    PosY[kMaxTaons] = PosZ[kMaxTaons] = 0;
    session.WriteModel(path);
}

// The structures as V and times found, in the order of those. V to 12
// digits: of walkers in two processes, which one's relaxation of a structure
// is stored depends on their timing, and with it the last digits of V.
std::vector<std::pair<std::string, std::int64_t>> Census(const std::string& path) {
    auto database = LandscapeDatabase::Existing(path);
    std::vector<std::pair<std::string, std::int64_t>> census;
    for (const StructureRecord& s : database->Structures()) {
        char v[32];
        // The L is needed for Extended. The longest text, such as -1.23456789012e-4932, has 20
        // characters and fits with its terminator.
        std::snprintf(v, sizeof v, "%.12Lg", s.potential);
        census.emplace_back(v, s.timesFound);
    }
    // The order is that of the text, not of the numbers, which is enough for comparing two
    // censuses. Structures whose V prints alike stay separate entries, ordered by times found.
    std::sort(census.begin(), census.end());
    return census;
}

// The hops of all walkers added up. SearchStoppedBy polls this while another process may still be
// making the file, so a missing or unready database counts as 0 hops instead of failing the test.
std::int64_t HopsDone(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        return 0;
    }
    try {
        std::int64_t hops = 0;
        for (const WalkerRecord& walker : LandscapeDatabase::Existing(path)->Walkers()) {
            hops += walker.hops;
        }
        return hops;
    } catch (const QuendrelError&) {
        return 0;  // not made yet
    }
}

// SQLite answers with the single row "ok" when it finds nothing wrong, so the first row is enough.
// No row at all gives an empty text, which fails the comparison with "ok".
std::string IntegrityOf(const std::string& path) {
    // Declared before the statement, so that the statement is destroyed first and does not outlive
    // its connection.
    SqliteConnection connection(path, false);
    SqliteStatement check(connection, "PRAGMA integrity_check");
    return check.Step() ? check.Text(0) : "";
}

class LandscapeProgram : public ::testing::Test {
  protected:
    void SetUp() override { WriteSmallModel(model_, false); }

    // The paths are quoted for the shell; more is not, because it holds several options that must
    // be split into words.
    ProgramOutcome Search(const std::string& database, const std::string& more) {
        return RunBatchRunner(
            ShellQuoted(model_) + " --search " + ShellQuoted(database) + " " + more, folder_);
    }

    // Starts a search in the background, signals it once it has done at
    // least hops hops, and returns its exit code.
    int SearchStoppedBy(int signal, const std::string& database, const std::string& more,
                        std::int64_t hops) {
        // The child turns into the program through the shell. _exit(127) is reached only if execl
        // fails, and it leaves without running the test process's own exit handlers.
        const pid_t child = ::fork();
        if (child == 0) {
            // The leading exec makes the program replace the shell and keep its process id;
            // otherwise the signal sent to child would reach the shell.
            const std::string command = "exec " +
                                        ShellQuoted(quendrel::testing::BatchRunnerPath()) + " " +
                                        ShellQuoted(model_) + " --search " + ShellQuoted(database) +
                                        " " + more + " 2>/dev/null";
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // A search that never gets to hops is signalled after five minutes anyway, so the test
        // fails rather than hangs. A child that has already ended keeps its process id until
        // waitpid, so the signal cannot hit a stranger.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (HopsDone(database) < hops && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The shell's convention: death by SIGKILL (9) gives 137. An exit with code 130 and death
        // by SIGINT (2) both give 130.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Must stay before model_, whose initialiser uses it: members are initialised in the order of
    // declaration.
    quendrel::testing::TempFolder folder_;
    std::string model_ = folder_.File("square.var");
    const std::string options_ = "--hops 12 --seed 5";
};

TEST_F(LandscapeProgram, TheSameSeedFindsTheSameStructures) {
    const std::string a = folder_.File("a.db"), b = folder_.File("b.db");
    ASSERT_EQ(Search(a, options_).exitCode, 0);
    ASSERT_EQ(Search(b, options_).exitCode, 0);
    // With a single structure the comparison of the censuses would say little about the path the
    // search took.
    EXPECT_GT(Census(a).size(), 1u);
    EXPECT_EQ(Census(a), Census(b));
    // A search done is done: its command again adds no hop.
    ASSERT_EQ(Search(a, options_).exitCode, 0);
    // --hops is the total for the database, not a number to add: the second run finds 12 done and
    // leaves the counts as they were.
    EXPECT_EQ(HopsDone(a), 12);
    EXPECT_EQ(Census(a), Census(b));
}

TEST_F(LandscapeProgram, AStoppedSearchContinuesAsIfNeverStopped) {
    const std::string whole = folder_.File("whole.db"), stopped = folder_.File("stopped.db");
    ASSERT_EQ(Search(whole, options_).exitCode, 0);
    // Signalled after at least 4 of the 12 hops, so that there is something to continue from and
    // something left to do.
    EXPECT_EQ(SearchStoppedBy(SIGINT, stopped, options_, 4), 130);
    const std::int64_t hopsAtStop = HopsDone(stopped);
    // Fails if the search had finished before the signal came, as then nothing would have been
    // resumed.
    EXPECT_LT(hopsAtStop, 12);
    EXPECT_EQ(IntegrityOf(stopped), "ok");
    const ProgramOutcome resumed = Search(stopped, options_);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    EXPECT_EQ(HopsDone(stopped), 12);
    // The census includes times found, so a hop lost or done twice at the stop would show here
    // even if the structures agreed.
    EXPECT_EQ(Census(stopped), Census(whole));
}

TEST_F(LandscapeProgram, AKilledSearchLeavesASoundDatabaseThatResumes) {
    const std::string whole = folder_.File("whole.db"), killed = folder_.File("killed.db");
    ASSERT_EQ(Search(whole, options_).exitCode, 0);
    // SIGKILL cannot be caught, so the program gets no chance to finish a write or close the
    // database.
    EXPECT_EQ(SearchStoppedBy(SIGKILL, killed, options_, 3), 128 + SIGKILL);
    EXPECT_EQ(IntegrityOf(killed), "ok");
    ASSERT_EQ(Search(killed, options_).exitCode, 0);
    EXPECT_EQ(Census(killed), Census(whole));
}

TEST_F(LandscapeProgram, MergedDatabasesEqualTheSearchOfAllTheirWalkers) {
    const std::string first = folder_.File("first.db"), second = folder_.File("second.db"),
                      both = folder_.File("both.db"), merged = folder_.File("merged.db");
    // The walker's number differs while the seed is the same, so the two files hold walkers 0 and
    // 1 of one search.
    ASSERT_EQ(Search(first, options_ + " --first-walker 0").exitCode, 0);
    ASSERT_EQ(Search(second, options_ + " --first-walker 1").exitCode, 0);
    // 24 hops over two walkers match the 12 that each of the single searches does.
    const ProgramOutcome together = Search(both, "--hops 24 --walkers 2 --seed 5");
    ASSERT_EQ(together.exitCode, 0) << together.err;
    const ProgramOutcome merge = RunBatchRunner(
        "--merge " + ShellQuoted(merged) + " " + ShellQuoted(first) + " " + ShellQuoted(second),
        folder_);
    ASSERT_EQ(merge.exitCode, 0) << merge.err;
    // Equal only if a structure found in both files becomes one entry with its counts added.
    EXPECT_EQ(Census(merged), Census(both));
    EXPECT_EQ(LandscapeDatabase::Existing(merged)->Walkers().size(), 2u);
}

// Two searches started at once on one new file: one makes it, both search
// into it (the file's locking keeps their hops apart).
TEST_F(LandscapeProgram, TwoSearchesStartingOnOneNewFileShareIt) {
    const std::string database = folder_.File("shared.db");
    // Ends in the option's name, so that each command below appends its own walker number.
    const std::string search = ShellQuoted(quendrel::testing::BatchRunnerPath()) + " " +
                               ShellQuoted(model_) + " --search " + ShellQuoted(database) +
                               " --hops 3 --first-walker ";
    // The first search runs in the background while the second runs in front. The second's exit
    // code is saved before wait replaces it, and the whole line gives 0 only if both searches did.
    const std::string command = search + "0 >/dev/null 2>&1 & first=$!; " + search +
                                "1 >/dev/null 2>&1; second=$?; wait $first && [ $second = 0 ]";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // Three hops from each search; a hop overwritten by the other process would make the sum
    // smaller.
    EXPECT_EQ(HopsDone(database), 6);
    EXPECT_EQ(IntegrityOf(database), "ok");
}

TEST_F(LandscapeProgram, DatabasesOfDifferentLawsAreNotMerged) {
    const std::string free = folder_.File("free.db"), held = folder_.File("held.db"),
                      merged = folder_.File("merged.db");
    ASSERT_EQ(Search(free, "--hops 1").exitCode, 0);
    // Overwrites the model that Search reads, so every later search in this test has the held
    // point, while free.db keeps the law without it.
    WriteSmallModel(model_, true);
    ASSERT_EQ(Search(held, "--hops 1").exitCode, 0);
    const ProgramOutcome merge = RunBatchRunner(
        "--merge " + ShellQuoted(merged) + " " + ShellQuoted(free) + " " + ShellQuoted(held),
        folder_);
    EXPECT_EQ(merge.exitCode, 2);
    // The message is checked too, since the exit code alone does not tell why the merge was
    // refused.
    EXPECT_NE(merge.err.find("another law"), std::string::npos) << merge.err;
    EXPECT_FALSE(std::filesystem::exists(merged));
    // Searching a model of another law into a database is refused too.
    EXPECT_EQ(Search(free, "--hops 2").exitCode, 2);
}

TEST_F(LandscapeProgram, AStructureOpensBitForBit) {
    const std::string database = folder_.File("s.db"), out = folder_.File("lowest.var");
    ASSERT_EQ(Search(database, "--hops 3 --seed 2").exitCode, 0);
    const ProgramOutcome open =
        RunBatchRunner(ShellQuoted(database) + " --open 1 --out " + ShellQuoted(out), folder_);
    ASSERT_EQ(open.exitCode, 0) << open.err;
    // Number 1 on the command line must be the first structure in the database's own order.
    const StructureRecord lowest = LandscapeDatabase::Existing(database)->Structures().front();
    session::Session session;
    session.Open(out, session::StartFrom::StartState);
    // Laid out as the stored positions are: x, y, z of each point in turn, for the four free
    // points.
    std::vector<Extended> positions;
    for (int i = 1; i <= 4; ++i) {
        positions.insert(positions.end(), {PosX[i], PosY[i], PosZ[i]});
    }
    // Bytes are compared because == would take -0.0 for 0.0.
    EXPECT_EQ(ExtendedBytes(positions), ExtendedBytes(lowest.positions));
    // The energy is computed anew from the positions read back, and must still give the stored V
    // to its last bit.
    EXPECT_EQ(ExtendedBytes({session.Energy().potential}), ExtendedBytes({lowest.potential}));
    // Three hops cannot have found 99 structures, so this number names none.
    EXPECT_EQ(
        RunBatchRunner(ShellQuoted(database) + " --open 99 --out " + ShellQuoted(out), folder_)
            .exitCode,
        2);
}

TEST_F(LandscapeProgram, ADatabaseOfAnotherSchemaIsRefused) {
    const std::string database = folder_.File("s.db");
    ASSERT_EQ(Search(database, "--hops 1").exitCode, 0);
    {
        // The block closes the connection before the program opens the same file.
        SqliteConnection connection(database, false);
        // Changes only the version number in SQLite's file header; the tables stay as the search
        // wrote them.
        connection.Execute("PRAGMA user_version = 2");
    }
    const ProgramOutcome list = RunBatchRunner(ShellQuoted(database) + " --list", folder_);
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_NE(list.err.find("schema version 2; this program reads version 1"), std::string::npos)
        << list.err;
}

}  // namespace
}  // namespace quendrel::landscape
