// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <string_view>
#include <utility>

namespace quendrel {
namespace {

// Names of temporary files tried before giving up.
constexpr int kMaxNamingAttempts = 100;

std::atomic<unsigned> namesTaken{0};

std::string HostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}

std::string OwnPrefix() {
    return ".quendrel-" + HostName() + "-";
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// The process id in the part of a leftover's name that follows the host
// prefix: "PID-N.tmp" for a temporary file, "PID.part" for a file written
// piece by piece; 0 for any other name.
pid_t OwnerOf(std::string_view rest) {
    const std::string_view suffix = rest.ends_with(".part") ? ".part" : ".tmp";
    if (rest.size() <= suffix.size() || !rest.ends_with(suffix))
        return 0;
    rest.remove_suffix(suffix.size());
    std::string_view number = rest;
    if (suffix == ".tmp") {
        const std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos)
            return 0;
        number = rest.substr(dash + 1);
        rest = rest.substr(0, dash);
        unsigned n = 0;
        const auto [nEnd, nError] =
            std::from_chars(number.data(), number.data() + number.size(), n);
        if (nError != std::errc() || nEnd != number.data() + number.size())
            return 0;
    }
    pid_t pid = 0;
    const auto [pidEnd, pidError] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (pidError != std::errc() || pidEnd != rest.data() + rest.size() || pid <= 0)
        return 0;
    return pid;
}

// The owner of a leftover of this host: a temporary file starts with the
// prefix, a file written piece by piece has it after its own name.
pid_t LeftoverOwner(std::string_view name, std::string_view prefix) {
    if (name.starts_with(prefix))
        return OwnerOf(name.substr(prefix.size()));
    const std::size_t at = name.rfind(prefix);
    if (at == std::string_view::npos || !name.ends_with(".part"))
        return 0;
    return OwnerOf(name.substr(at + prefix.size()));
}

bool ProcessIsGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// An unnamed file in folder; the errno when the system offers none there.
int OpenUnnamed(const std::string& folder, FileDescriptor& fd) {
    const std::string where = folder.empty() ? "." : folder;
    FileDescriptor opened(::open(where.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!opened.is_open())
        return errno;
    fd = std::move(opened);
    return 0;
}

// Kernels and file systems without O_TMPFILE answer with one of these.
bool UnnamedUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file behind fd the name path.
int LinkUnnamed(int fd, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int error = errno;
    if (error != ENOENT)
        return error;
    // No /proc: the direct way, which needs a privileged user.
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// A new named file in folder; its name in name.
int OpenNamed(const std::string& folder, FileDescriptor& fd, std::string& name) {
    for (int attempt = 0; attempt < kMaxNamingAttempts; ++attempt) {
        const std::string candidate = InFolder(folder, TemporaryFileName(namesTaken++));
        FileDescriptor opened(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
        if (opened.is_open()) {
            fd = std::move(opened);
            name = candidate;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

}  // namespace

std::string PartFileSuffix() {
    return OwnPrefix() + std::to_string(::getpid()) + ".part";
}

std::string TemporaryFileName(unsigned n) {
    return OwnPrefix() + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp";
}

void ClearLeftoverTemporaryFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return;
    const std::string prefix = OwnPrefix();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const pid_t owner = LeftoverOwner(name, prefix);
        if (owner != 0 && ProcessIsGone(owner))
            ::unlink(InFolder(folder, std::string(name)).c_str());
    }
    ::closedir(dir);
}

int TemporaryFile::Create(const std::string& folder, TemporaryFile& file) {
    TemporaryFile made;
    made.folder_ = folder;
    int error = OpenUnnamed(folder, made.fd_);
    if (error != 0 && UnnamedUnsupported(error))
        error = OpenNamed(folder, made.fd_, made.name_);
    if (error != 0)
        return error;
    file = std::move(made);
    return 0;
}

TemporaryFile::~TemporaryFile() {
    if (!name_.empty())
        ::unlink(name_.c_str());
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : folder_(std::move(other.folder_)),
      name_(std::exchange(other.name_, {})),
      fd_(std::move(other.fd_)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    std::swap(folder_, other.folder_);
    std::swap(name_, other.name_);
    fd_ = std::move(other.fd_);
    return *this;
}

int TemporaryFile::GiveName() {
    for (int attempt = 0; attempt < kMaxNamingAttempts; ++attempt) {
        const std::string candidate = InFolder(folder_, TemporaryFileName(namesTaken++));
        const int error = LinkUnnamed(fd_.get(), candidate);
        if (error == 0)
            name_ = candidate;
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

int TemporaryFile::MoveOver(const std::string& target) {
    if (::fsync(fd_.get()) != 0)
        return errno;
    if (name_.empty()) {
        if (int error = GiveName(); error != 0)
            return error;
    }
    if (int error = fd_.Close(); error != 0)
        return error;
    if (::rename(name_.c_str(), target.c_str()) != 0)
        return errno;
    name_.clear();
    return 0;
}

}  // namespace quendrel
