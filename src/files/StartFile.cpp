// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/StartFile.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "files/FileErrors.h"
#include "files/ReadableFile.h"
#include "files/ReplaceFile.h"
#include "model/Global.h"

namespace quendrel {

// Works out where the start file lives, and reads or writes the one named by the global StartFile.
// The path functions only return a path and do not set StartFile, so it must be assigned before
// the read and write functions run. Both writers make the folder first, because
// ReplaceFileContents needs an existing one for its temporary file.
std::string StartFile;

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path, otherwise .config in the home folder.
fs::path ConfigHome() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && fs::path(config).is_absolute())
        return config;
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset. Without a password entry either, the result is the relative
    // path .config.
    if (home == nullptr || *home == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : "";
    }
    return fs::path(home) / ".config";
}
#endif

// The start file lives in a folder of its own that may not exist yet.
void CreateStartFileFolder() {
    fs::path folder = fs::path(StartFile).parent_path();
    // A bare file name has no parent part, so there is no folder to make.
    if (folder.empty())
        return;
    std::error_code error;
    // A folder that already exists is no error here.
    fs::create_directories(folder, error);
    if (error)
        ThrowInOutError(error.value(), StartFile);
}

}  // namespace

std::string ConfigurationFolder() {
#ifdef _WIN32
    return ".";
#else
    return (ConfigHome() / "quendrel").string();
#endif
}

std::string DefaultStartFilePath() {
#ifdef _WIN32
    return "C:\\Start.vary";
#else
    return (fs::path(ConfigurationFolder()) / "Start.vary").string();
#endif
}

std::optional<std::string> ReadStartFileLine() {
    std::optional<ReadableFile> file = ReadableFile::TryOpen(StartFile);
    if (!file)
        return std::nullopt;
    std::string content = file->ReadToEnd();
    file->Close();
    // Without a line end, find_first_of gives npos and substr keeps everything. An empty file
    // yields an empty string, which differs from the nullopt of a file that cannot be opened.
    return content.substr(0, content.find_first_of("\r\n"));
}

void CreateEmptyStartFile() {
    CreateStartFileFolder();
    ReplaceFileContents(StartFile, "");
}

void WriteStartFile() {
    // Set before the write, so StartFileName keeps the new name even when writing throws.
    StartFileName = FileName;
    CreateStartFileFolder();
    ReplaceFileContents(StartFile, StartFileName);
}

}  // namespace quendrel
