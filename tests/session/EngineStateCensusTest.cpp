// SPDX-License-Identifier: GPL-3.0-or-later
// The census of the engine's writable variables: every variable the engine
// libraries define in writable memory (nm kinds b, B, d, D) is on the engine's
// state list or on the short list below of what is not state. A new variable
// that is on neither fails here until it has been placed.

#include <gtest/gtest.h>

#include <cctype>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "session/EngineState.h"

namespace quendrel {
namespace {

// What is not state, and why.
const std::set<std::string> kNotState = {
    // The helper thread of the fast pass: its handle and whether it is used
    // (the results are the same bit for bit on one core or two).
    "quendrel::(anonymous namespace)::startedHelper",
    "quendrel::(anonymous namespace)::StartHelper()::helper",
    "quendrel::(anonymous namespace)::BothCoresWanted()::wanted",
    // The fast pass's jobs and the caller's terms: written in full by each
    // pass before it reads them, nothing is carried from one pass to the next.
    "quendrel::(anonymous namespace)::FreeJob()::jobs",
    "quendrel::(anonymous namespace)::Terms()::terms",
    // A cache keyed on its input: the C locale of number reading.
    "quendrel::(anonymous namespace)::CLocale()::c",
    // The lock by which the sessions bound to their own state (the Python
    // module's models) take turns on the engine: it orders calls and holds
    // nothing of a model.
    "quendrel::session::EngineLock()::lock",
    // The count behind unique temporary file names.
    "quendrel::(anonymous namespace)::namesTaken",
    // Set once at start-up from the environment, the locale and the program's
    // place, or by the batch runner for its signals.
    "quendrel::StartFile",
    "quendrel::DecimalSeparator",
    "quendrel::ExampleModelsFolder",
    "quendrel::(anonymous namespace)::retryInterruptedReads",
    // Constant tables of pointers, which the linker keeps in writable data.
    "quendrel::(anonymous namespace)::HeadingText(int, bool)::kVelocities",
    "quendrel::(anonymous namespace)::HeadingText(int, bool)::kCoordinates",
};

// Entries of the compiler and of the runtime libraries, not of the program.
bool IsBookkeeping(const std::string& name) {
    for (const char* prefix :
         {"guard variable for ", "typeinfo for ", "typeinfo name for ", "vtable for ", "VTT for ",
          "construction vtable for ", "std::", "__", "."}) {
        if (name.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

std::string WithoutAbiTags(std::string name) {
    for (std::size_t at; (at = name.find("[abi:")) != std::string::npos;)
        name.erase(at, name.find(']', at) - at + 1);
    return name;
}

// The writable variables one archive defines, by their demangled names.
std::set<std::string> WritableVariables(const std::string& archive) {
    const std::string command = std::string(QUENDREL_NM) + " -C --defined-only '" + archive + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("cannot run " + command);
    std::set<std::string> names;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, kind;
        fields >> address >> kind;
        if (kind.size() != 1 || std::string("bBdD").find(kind[0]) == std::string::npos)
            continue;
        std::string name;
        std::getline(fields >> std::ws, name);
        name = WithoutAbiTags(name);
        // Unoptimised builds keep constants in data: Eigen's index helpers and
        // our own kName tables, which nothing writes.
        const std::size_t last = name.rfind("::");
        const std::string stem = last == std::string::npos ? name : name.substr(last + 2);
        // The windows' read-only view (session/EngineView.h) is references
        // to the state, bound at link time and kept in relocated data.
        const bool constant = name.rfind("Eigen::", 0) == 0 ||
                              name.rfind("quendrel::engine::", 0) == 0 ||
                              (stem.size() > 1 && stem[0] == 'k' && std::isupper(stem[1]) != 0);
        if (!IsBookkeeping(name) && !constant)
            names.insert(name);
    }
    if (pclose(pipe) != 0)
        throw std::runtime_error(command + " failed");
    return names;
}

std::vector<std::string> EngineArchives() {
    std::vector<std::string> archives;
    std::istringstream list(QUENDREL_ENGINE_ARCHIVES);
    for (std::string archive; std::getline(list, archive, '|');)
        archives.push_back(archive);
    return archives;
}

TEST(EngineStateCensus, EveryWritableVariableOfTheEngineIsStateOrSaidNotToBe) {
    const std::vector<std::string> listed = EngineState::VariableNames();
    const std::set<std::string> state(listed.begin(), listed.end());
    std::set<std::string> found;
    for (const std::string& archive : EngineArchives()) {
        for (const std::string& name : WritableVariables(archive)) {
            found.insert(name);
            EXPECT_TRUE(state.count(name) == 1 || kNotState.count(name) == 1)
                << name << " (" << archive << ") is neither on the engine's state list "
                << "(session/EngineState.h) nor on the list of what is not state";
        }
    }
    // The census sees the variables themselves: every listed one is found.
    for (const std::string& name : state)
        EXPECT_EQ(found.count(name), 1u) << name << " is listed but not defined";
}

}  // namespace
}  // namespace quendrel
