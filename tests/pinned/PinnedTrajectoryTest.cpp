// SPDX-License-Identifier: GPL-3.0-or-later
// Pinned trajectories: lattice60 after 1,000 steps in four option sets, the
// SHA-256 of each result file kept in pinned_trajectories.sha256 beside this
// file. The fast and the literal step are held to each other elsewhere; this
// holds both to the results they gave when pinned, so that a change moving
// them together shows. The same hashes come from the command line:
//
//   quendrel-run models/lattice60.var --steps 1000 [options] --out r.var
//   sha256sum r.var

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "batch/BatchRun.h"
#include "support/TestSupport.h"

namespace quendrel::batch {
namespace {

constexpr std::int64_t kPinnedSteps = 1000;

struct PinnedCase {
    const char* name;
    bool cool, warm, construction, taoscope;
    friend void PrintTo(const PinnedCase& c, std::ostream* os) { *os << c.name; }
};

// The pinned hashes by case name.
std::map<std::string, std::string> PinnedHashes() {
    std::ifstream file(std::string(QUENDREL_TESTS_DIR) + "/pinned/pinned_trajectories.sha256");
    std::map<std::string, std::string> hashes;
    std::string hash, name;
    while (file >> hash >> name)
        hashes[name] = hash;
    return hashes;
}

std::string Sha256Of(const std::string& file) {
    const std::string command = "sha256sum '" + file + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "sha256sum did not start";
    char hash[65] = {};
    const std::size_t got = std::fread(hash, 1, 64, pipe);
    pclose(pipe);
    return std::string(hash, got);
}

class PinnedTrajectory : public ::testing::TestWithParam<PinnedCase> {};

TEST_P(PinnedTrajectory, EndsWhereItWasPinned) {
    const PinnedCase& c = GetParam();
    testing::TempFolder folder;
    BatchOptions options;
    options.model = (testing::ModelsDir() / "lattice60.var").string();
    options.out = folder.File(std::string(c.name) + ".var");
    options.steps = kPinnedSteps;
    options.cool = c.cool;
    options.warm = c.warm;
    options.construction = c.construction;
    options.taoscope = c.taoscope;
    RunBatch(options);

    const std::map<std::string, std::string> pinned = PinnedHashes();
    ASSERT_TRUE(pinned.contains(c.name)) << "no pinned hash for " << c.name;
    EXPECT_EQ(Sha256Of(options.out), pinned.at(c.name));
}

INSTANTIATE_TEST_SUITE_P(OptionSets, PinnedTrajectory,
                         ::testing::Values(PinnedCase{"plain", false, false, false, false},
                                           PinnedCase{"cool", true, false, false, false},
                                           PinnedCase{"cool-warm-construction", true, true, true,
                                                      false},
                                           PinnedCase{"taoscope-warm", false, true, false, true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace quendrel::batch
