// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SameFile.h"

#include <sys/stat.h>

#include <filesystem>

namespace quendrel {
namespace {

namespace fs = std::filesystem;

// The absolute form of name with the links of its existing part followed;
// the plain normalised absolute path where even that cannot be worked out.
fs::path Normalised(const std::string& name) {
    std::error_code error;
    const fs::path absolute = fs::absolute(name, error);
    if (error)
        return fs::path(name).lexically_normal();
    const fs::path followed = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : followed;
}

}  // namespace

bool NameTheSameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return Normalised(first) == Normalised(second);
}

}  // namespace quendrel
