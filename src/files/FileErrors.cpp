// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileErrors.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "model/Errors.h"

namespace quendrel {
namespace {

// A missing file in an existing folder is "not found"; a missing folder makes
// the whole name invalid.
bool FolderOfExists(const std::string& path) {
    // With no name there is no folder to look for, so ENOENT on an empty path becomes "Invalid
    // filename".
    if (path.empty())
        return false;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "a.txt" has an empty parent path and is looked up in the current folder.
    if (folder.empty())
        folder = ".";
    struct stat info {};
    // The parent must be a directory; an ordinary file of that name does not count.
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The code and text of an errno value.
InOutError ErrorOf(int errnoValue, const std::string& path) {
    switch (errnoValue) {
        case ENOENT:
            // For "dir/a.txt" the code is 2 when dir exists and 3 when it does not.
            if (FolderOfExists(path))
                return {2, "File not found"};
            return {3, "Invalid filename"};
        case ENOTDIR:
        case ENAMETOOLONG:
            return {3, "Invalid filename"};
        case EMFILE:
        case ENFILE:
            return {4, "Too many open files"};
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return {kFileAccessDenied, "File access denied"};
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return {101, "Disk full"};
        // The errno value itself becomes the code, so an unlisted failure can still be identified.
        default:
            return {errnoValue, "I/O error " + std::to_string(errnoValue)};
    }
}

}  // namespace

FileInOutError InOutErrorFor(int errnoValue, const std::string& path) {
    // ErrorOf supplies only code and text; the path is added here so that a handler can name the
    // file.
    const InOutError error = ErrorOf(errnoValue, path);
    return {error.code(), error.what(), path};
}

void ThrowInOutError(int errnoValue, const std::string& path) {
    throw InOutErrorFor(errnoValue, path);
}

void ThrowReadBeyondEnd() {
    throw InOutError(100, "Read beyond end of file");
}

}  // namespace quendrel
