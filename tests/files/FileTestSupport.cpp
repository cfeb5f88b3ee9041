#include "FileTestSupport.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace quendrel::testing {

ScopedResourceLimit::ScopedResourceLimit(int resource, rlim_t softLimit) : resource_(resource) {
    if (getrlimit(resource, &saved_) != 0)
        throw std::runtime_error("getrlimit failed");
    rlimit lowered = saved_;
    lowered.rlim_cur = softLimit;
    if (setrlimit(resource, &lowered) != 0)
        throw std::runtime_error("setrlimit failed");
}

ScopedResourceLimit::~ScopedResourceLimit() {
    setrlimit(resource_, &saved_);
}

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

// Drops to "nobody" and runs check; the outcome goes to fd.
[[noreturn]] void RunAsNobody(int fd, const std::function<std::string()>& check) {
    std::string outcome;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
        outcome = std::string("SKIP: cannot become an unprivileged user: ") + std::strerror(errno);
    } else {
        outcome = RunChecked(check);
    }
    const char* data = outcome.data();
    std::size_t left = outcome.size();
    while (left > 0) {
        ssize_t written = write(fd, data, left);
        if (written <= 0)
            break;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    _exit(0);
}

}  // namespace

std::string RunUnprivileged(const std::filesystem::path& folder,
                            const std::function<std::string()>& check) {
    if (geteuid() != 0)
        return RunChecked(check);
    if (chown(folder.c_str(), kNobody, kNobody) != 0)
        return "chown of the test folder failed";
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "pipe failed";
    pid_t child = fork();
    if (child < 0)
        return "fork failed";
    if (child == 0) {
        close(pipeFds[0]);
        RunAsNobody(pipeFds[1], check);
    }
    close(pipeFds[1]);
    std::string outcome;
    char block[512];
    ssize_t got;
    while ((got = read(pipeFds[0], block, sizeof block)) > 0)
        outcome.append(block, got);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the unprivileged check crashed";
    return outcome;
}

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

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

unsigned PermissionsOf(const std::filesystem::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0)
        return 0xFFFFFFFF;
    return info.st_mode & 07777;
}

}  // namespace quendrel::testing
