// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the tests.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace quendrel::testing {

// The folder of the models shipped for tests and benchmarks.
std::filesystem::path ModelsDir();

// A fresh temporary folder, removed with everything in it at the end of its life.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // path() / name as a string.
    std::string File(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

// Whole content of a file as bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);
void WriteWholeFile(const std::filesystem::path& file, const std::string& bytes);

// The SHA-256 of a file in hex as sha256sum gives it, or what went wrong.
std::string Sha256Of(const std::string& file);

// text with every from replaced by to.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// n bytes that differ from their neighbours, starting at seed.
std::string Bytes(std::size_t n, int seed);

// The program's start state with the shipped 60-point lattice loaded, as Open
// leaves it; ModelRecord keeps the file.
void LoadLattice();
// The lattice with a time step of 0.02, fast enough that its pairs sweep
// through the law.
void LoadShakenLattice();

}  // namespace quendrel::testing
