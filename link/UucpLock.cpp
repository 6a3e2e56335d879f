#include "link/UucpLock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for every form's first line.
constexpr std::size_t kReadLimit = 128;

bool ProcessLives(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The file's text from its start, up to kReadLimit bytes; false on a read error.
bool ReadText(int fd, std::string& text)
{
    char buf[kReadLimit];
    std::size_t got = 0;
    while (got < sizeof buf) {
        const ssize_t n = ::pread(fd, buf + got, sizeof buf - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    text.assign(buf, got);
    return true;
}

}  // namespace

std::string UucpLockName(const std::string& device)
{
    const std::string_view dev = "/dev/";
    std::string name = device.compare(0, dev.size(), dev) == 0 ? device.substr(dev.size()) : device;
    std::replace(name.begin(), name.end(), '/', '_');
    return "LCK.." + name;
}

std::vector<std::string> UucpLockPaths(const std::string& device, const std::string& folder)
{
    std::vector<std::string> paths = {folder + "/" + UucpLockName(device)};
    if (char* real = ::realpath(device.c_str(), nullptr)) {
        const std::string other = folder + "/" + UucpLockName(real);
        std::free(real);
        if (other != paths.front())
            paths.push_back(other);
    }
    return paths;
}

pid_t UucpLockPid(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    long long pid = 0;
    const std::size_t first = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        pid = pid * 10 + (text[i] - '0');
        if (pid > INT_MAX)
            return 0;
    }
    if (i == first)
        return 0;
    if (i < text.size() && text[i] != '\n' && text[i] != '\r' && text[i] != ' ' && text[i] != '\t')
        return 0;
    return static_cast<pid_t>(pid);
}

UucpLock ReadUucpLock(const std::string& path)
{
    UucpLock lock;
    lock.path = path;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        lock.state = errno == ENOENT ? UucpLock::None : UucpLock::Unknown;
        return lock;
    }
    struct stat st {};
    lock.state = UucpLock::Unknown;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadText(fd, lock.text)) {
        lock.dev = st.st_dev;
        lock.ino = st.st_ino;
        lock.pid = UucpLockPid(lock.text);
        if (lock.pid > 0)
            lock.state = ProcessLives(lock.pid) ? UucpLock::Held : UucpLock::Ended;
        // Qt keeps its lock file locked while it holds the port, which tells
        // even when the process id means nothing here (another pid namespace).
        if (lock.state == UucpLock::Ended && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            lock.state = UucpLock::Held;
    }
    ::close(fd);
    return lock;
}

bool RemoveEndedUucpLock(const UucpLock& lock)
{
    if (lock.state != UucpLock::Ended)
        return false;
    const int fd = ::open(lock.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat st {};
    std::string text;
    // Held locked while it goes, so that two programs clearing the same
    // stale lock do not race; a program that makes a new lock makes a new file.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_dev == lock.dev &&
        st.st_ino == lock.ino && ReadText(fd, text) && text == lock.text && !ProcessLives(lock.pid)) {
        struct stat named {};
        if (::lstat(lock.path.c_str(), &named) == 0 && named.st_dev == lock.dev && named.st_ino == lock.ino)
            removed = ::unlink(lock.path.c_str()) == 0;
    }
    ::close(fd);
    return removed;
}
