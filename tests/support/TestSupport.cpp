// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "files/ModelFile.h"
#include "model/Global.h"
#include "session/Session.h"

namespace quendrel::testing {

std::filesystem::path ModelsDir() {
    return QUENDREL_MODELS_DIR;
}

TempFolder::TempFolder() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string, which afterwards
    // holds the real folder name.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quendrel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const {
    return (path_ / name).string();
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Sha256Of(const std::string& file) {
    const std::string command = "sha256sum '" + file + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "sha256sum did not start";
    // sha256sum prints the 64 hex digits first, then the name, so only the digits are read. If it
    // fails without output, got is 0 and the result is empty.
    char hash[65] = {};
    const std::size_t got = std::fread(hash, 1, 64, pipe);
    pclose(pipe);
    return std::string(hash, got);
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, so sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a to that contains from is not replaced
    // again: "ab" with "a" to "aa" gives "aab". from must not be empty, as an empty text is found
    // at every position.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Bytes(std::size_t n, int seed) {
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>((i * 7 + seed) % 251);
    return bytes;
}

void LoadLattice() {
    session::OpenModelFile((ModelsDir() / "lattice60.var").string(),
                           session::StartFrom::StartState);
}

void LoadShakenLattice() {
    LoadLattice();
    // Set after the load, so it holds whatever the load leaves in TimeStep.
    TimeStep = 0.02L;
}

}  // namespace quendrel::testing
