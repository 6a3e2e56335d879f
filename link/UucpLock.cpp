#include "link/UucpLock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for every form's first line.
constexpr std::size_t kReadLimit = 128;
// No process id is larger (the kernel's limit on 64-bit systems).
constexpr int32_t kPidLimit = 4194304;

bool ProcessLives(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// The file's bytes from its start, up to kReadLimit; false on a read error.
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

const char* KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a plain file";
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Seconds since `t`, either way (a clock set back makes no file young for ever).
long long SecondsSince(const timespec& t)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::llabs(static_cast<long long>(now.tv_sec) - static_cast<long long>(t.tv_sec));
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

std::vector<std::string> QtLockFolders(const std::string& temp)
{
    return {kUucpLockFolder, "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp",
            "/var/tmp",      "/var/lock/lockdev", "/run/lock", temp};
}

std::string QtLockFolder(const std::string& name, const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        if (folder.empty() || ::access(folder.c_str(), R_OK) != 0)
            continue;
        struct stat st {};
        if (::stat((folder + "/" + name).c_str(), &st) == 0 || ::access(folder.c_str(), W_OK) == 0)
            return folder;
    }
    return {};
}

pid_t UucpLockPid(std::string_view bytes)
{
    if (bytes.size() == sizeof(int32_t)) {
        int32_t pid = 0;
        std::memcpy(&pid, bytes.data(), sizeof pid);
        if (pid > 0 && pid <= kPidLimit)
            return pid;
    }
    if (bytes.find('\0') != std::string_view::npos)
        return 0;
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t'))
        ++i;
    long long pid = 0;
    const std::size_t first = i;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        pid = pid * 10 + (bytes[i] - '0');
        if (pid > INT_MAX)
            return 0;
    }
    if (i == first)
        return 0;
    if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r' && bytes[i] != ' ' && bytes[i] != '\t')
        return 0;
    return static_cast<pid_t>(pid);
}

UucpLock ReadUucpLock(const std::string& path)
{
    UucpLock lock;
    lock.path = path;
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0) {
        lock.state = errno == ENOENT ? UucpLock::None : UucpLock::Unreadable;
        lock.error = errno;
        return lock;
    }
    // Opening a FIFO waits for a writer, a device may answer being opened,
    // and a link leads anywhere: none of them is opened.
    if (!S_ISREG(named.st_mode)) {
        lock.state = UucpLock::NotAFile;
        lock.kind = KindOf(named.st_mode);
        return lock;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Replaced since: by a link (ELOOP) or gone.
        if (errno == ELOOP) {
            lock.state = UucpLock::NotAFile;
            lock.kind = KindOf(S_IFLNK);
            return lock;
        }
        lock.state = errno == ENOENT ? UucpLock::None : UucpLock::Unreadable;
        lock.error = errno;
        return lock;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        lock.state = UucpLock::NotAFile;
        lock.kind = KindOf(st.st_mode);
        return lock;
    }
    lock.dev = st.st_dev;
    lock.ino = st.st_ino;
    lock.owner = st.st_uid;
    lock.changed = st.st_mtim;
    if (!ReadText(fd, lock.text)) {
        lock.error = errno;
        lock.state = UucpLock::Unreadable;
        ::close(fd);
        return lock;
    }
    lock.pid = UucpLockPid(lock.text);
    if (lock.pid > 0)
        lock.state = ProcessLives(lock.pid) ? UucpLock::Held : UucpLock::Ended;
    else
        lock.state = SecondsSince(lock.changed) < kUnnamedLockSeconds ? UucpLock::Writing : UucpLock::Ended;
    // Qt keeps its lock file locked while it holds the port, which tells
    // even when the process id means nothing here (another pid namespace).
    if (lock.state == UucpLock::Ended && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        lock.state = UucpLock::Held;
    ::close(fd);
    return lock;
}

int RemoveEndedUucpLock(const UucpLock& lock)
{
    if (lock.state != UucpLock::Ended)
        return -1;
    const int fd = ::open(lock.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int result = -1;
    struct stat st {};
    std::string text;
    // Held locked while it goes, so that two programs clearing the same
    // stale lock do not race; a program that makes a new lock makes a new file.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_dev == lock.dev &&
        st.st_ino == lock.ino && SameTime(st.st_mtim, lock.changed) && ReadText(fd, text) && text == lock.text &&
        !ProcessLives(lock.pid)) {
        struct stat named {};
        if (::lstat(lock.path.c_str(), &named) == 0 && named.st_dev == lock.dev && named.st_ino == lock.ino)
            result = ::unlink(lock.path.c_str()) == 0 ? 0 : errno;
    }
    ::close(fd);
    return result;
}
