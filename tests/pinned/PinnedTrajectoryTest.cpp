// SPDX-License-Identifier: GPL-3.0-or-later
// Pinned trajectories: lattice60 after 1,000 steps in four option sets, the
// SHA-256 of each result file kept in pinned_trajectories.sha256 beside this
// file. The fast and the literal step are held to each other elsewhere; this
// holds both to the results they gave when pinned, so that a change moving
// them together shows. The same hashes come from the command line:
//
//   quendrel-run models/lattice60.var --steps 1000 [options] --out r.var
//   sha256sum r.var
//
// The results are exact for one kind of processor only: the file keeps a set
// of hashes per law fingerprint (support/LawFingerprint.h), and a machine
// whose fingerprint has no set fails here until its kind is pinned.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "batch/BatchRun.h"
#include "support/LawFingerprint.h"
#include "support/TestSupport.h"

namespace quendrel::batch {
namespace {

constexpr std::int64_t kPinnedSteps = 1000;

struct PinnedCase {
    const char* name;
    bool cool, warm, construction, taoscope;
    friend void PrintTo(const PinnedCase& c, std::ostream* os) { *os << c.name; }
};

const std::string kPinnedFile =
    std::string(QUENDREL_TESTS_DIR) + "/pinned/pinned_trajectories.sha256";

// The pinned hashes by case name of the set under "law <fingerprint>"; empty
// when the file has no such set. Lines starting with # are comments.
std::map<std::string, std::string> PinnedHashesFor(const std::string& fingerprint) {
    std::ifstream file(kPinnedFile);
    std::map<std::string, std::string> hashes;
    bool inSet = false;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::string first, second;
        if (!(words >> first >> second) || first.starts_with('#'))
            continue;
        if (first == "law")
            inSet = second == fingerprint;
        else if (inSet)
            hashes[second] = first;
    }
    return hashes;
}

class PinnedTrajectory : public ::testing::TestWithParam<PinnedCase> {};

TEST_P(PinnedTrajectory, EndsWhereItWasPinned) {
    const PinnedCase& c = GetParam();
    const std::string fingerprint = testing::LawFingerprint();
    const std::map<std::string, std::string> pinned = PinnedHashesFor(fingerprint);
    ASSERT_FALSE(pinned.empty())
        << "no pinned set for this machine's law fingerprint " << fingerprint << " in "
        << kPinnedFile
        << ": this kind of processor is not pinned. Pin it from a build of a commit whose pins "
           "hold on a pinned kind, with tests/pinned/pin-this-law.sh (the file's header says how).";
    ASSERT_TRUE(pinned.contains(c.name)) << "no pinned hash for " << c.name;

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

    EXPECT_EQ(testing::Sha256Of(options.out), pinned.at(c.name));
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
