// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileTestSupport.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include "support/TestSupport.h"

namespace quendrel::testing {

// Makes faults happen on purpose and reports what came of them, mostly as plain strings. Scoped
// guards change a process limit and put the saved value back on destruction, while other helpers
// move a check into a forked child, so that lost privileges, a private mount or a crash stay out
// of the test process. The child's outcome travels back through a pipe: empty means that all held,
// other text says what went wrong.
ScopedResourceLimit::ScopedResourceLimit(int resource, rlim_t softLimit) : resource_(resource) {
    if (getrlimit(resource, &saved_) != 0)
        throw std::runtime_error("getrlimit failed");
    rlimit lowered = saved_;
    // Only the soft limit moves: an unprivileged process that lowered the hard limit could not
    // raise it again in the destructor.
    lowered.rlim_cur = softLimit;
    if (setrlimit(resource, &lowered) != 0)
        throw std::runtime_error("setrlimit failed");
}

ScopedResourceLimit::~ScopedResourceLimit() {
    setrlimit(resource_, &saved_);
}

// limit_ is initialised first, so a limit that cannot be set throws before the signal handler is
// touched. SIGXFSZ must be ignored because its default action ends the process before write can
// return EFBIG.
ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes)
    : limit_(RLIMIT_FSIZE, bytes), savedHandler_(std::signal(SIGXFSZ, SIG_IGN)) {}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    std::signal(SIGXFSZ, savedHandler_);
}

namespace {

constexpr uid_t kNobody = 65534;

std::string RunChecked(const std::function<std::string()>& check) {
    try {
        return check();
    } catch (const std::exception& error) {
        return std::string("unexpected exception: ") + error.what();
    }
}

// Sends outcome down fd and ends the child process.
[[noreturn]] void ReportAndExit(int fd, const std::string& outcome) {
    const char* data = outcome.data();
    std::size_t left = outcome.size();
    while (left > 0) {
        ssize_t written = write(fd, data, left);
        if (written <= 0)
            break;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // _exit skips the exit handlers and the stdio buffers that fork copied from the test process.
    _exit(0);
}

std::string DropToNobody() {
    // Groups go first: once setuid has given up root, they can no longer be changed.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
        return std::string("cannot become an unprivileged user: ") + std::strerror(errno);
    return "";
}

// Enters a mount namespace of its own: directly when privileged, otherwise
// inside a user namespace in which this user is root.
std::string EnterOwnMountNamespace() {
    if (geteuid() == 0 && unshare(CLONE_NEWNS) == 0)
        return "";
    // Read before unshare, because in the new user namespace both ids show as the overflow id
    // until the maps are written.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return std::string("cannot enter a mount namespace: ") + std::strerror(errno);
    // An unprivileged process may write gid_map only after setgroups is denied. For user 1000 the
    // uid map is "0 1000 1": the one id 1000 outside is 0 inside.
    WriteWholeFile("/proc/self/setgroups", "deny");
    WriteWholeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    WriteWholeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    return "";
}

}  // namespace

std::string RunInChild(const std::function<std::string()>& check, unsigned timeoutSeconds) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "pipe failed";
    pid_t child = fork();
    if (child < 0)
        return "fork failed";
    if (child == 0) {
        close(pipeFds[0]);
        alarm(timeoutSeconds);
        ReportAndExit(pipeFds[1], RunChecked(check));
    }
    // While the parent holds a write end, read never sees end of file. Reading comes before
    // waitpid so that a child with more output than the pipe holds cannot block for ever.
    close(pipeFds[1]);
    std::string outcome;
    char block[512];
    ssize_t got;
    while ((got = read(pipeFds[0], block, sizeof block)) > 0)
        outcome.append(block, got);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return "the check did not finish within " + std::to_string(timeoutSeconds) + " s";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the check crashed";
    return outcome;
}

std::string RunOnOwnSmallDisk(const std::filesystem::path& folder,
                              const std::function<std::string()>& check) {
    std::filesystem::create_directories(folder);
    return RunInChild([&]() -> std::string {
        if (std::string failed = EnterOwnMountNamespace(); !failed.empty())
            return failed;
        // The tree is made private first, or the tmpfs could propagate to the mounts of the test
        // process.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0)
            return std::string("cannot mount a small disk: ") + std::strerror(errno);
        return check();
    });
}

std::string FillDisk(const std::filesystem::path& folder) {
    const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return "cannot create the filler";
    const std::string block(512, 'f');
    for (;;) {
        const ssize_t written = write(fd, block.data(), block.size());
        // A short write also continues; the next one then fails with ENOSPC.
        if (written > 0)
            continue;
        const int error = errno;
        close(fd);
        return written < 0 && error == ENOSPC ? "" : "the filler stopped without a full disk";
    }
}

std::string RunUnprivileged(const std::filesystem::path& folder,
                            const std::function<std::string()>& check) {
    if (geteuid() != 0)
        return RunChecked(check);
    if (chown(folder.c_str(), kNobody, kNobody) != 0)
        return "chown of the test folder failed";
    return RunInChild([&]() -> std::string {
        if (std::string failed = DropToNobody(); !failed.empty())
            return "SKIP: " + failed;
        return check();
    });
}

// The code -1 marks both a foreign exception and no exception, and the text tells them apart.
std::pair<int, std::string> InOutErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const InOutError& error) {
        return {error.code(), error.what()};
    } catch (const std::exception& error) {
        return {-1, std::string("other error: ") + error.what()};
    }
    return {-1, "no error"};
}

unsigned PermissionsOf(const std::filesystem::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0)
        return 0xFFFFFFFF;
    // The mask drops the file type: 0100640 becomes 0640. The failure value above has bits outside
    // the mask, so it never equals a real result.
    return info.st_mode & 07777;
}

}  // namespace quendrel::testing
