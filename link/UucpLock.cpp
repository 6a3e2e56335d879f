#include "link/UucpLock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Enough for every form's first line.
constexpr std::size_t kReadLimit = 128;
// No process id is larger (the kernel's limit on 64-bit systems).
constexpr int32_t kPidLimit = 4194304;
// How far a look for the holder of a port goes: lines of /proc/locks,
// processes, and open handles of them all.
constexpr int kLockLinesLimit = 100000;
constexpr int kProcessLimit = 32768;
constexpr int kHandleLimit = 32768;
// The device numbers of pseudo-terminals' serial ends.
constexpr unsigned kPtyMajorFirst = 136;
constexpr unsigned kPtyMajorLast = 143;

bool ProcessLives(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// The process a lock file names holds it: it lives, and it is not this one
// (see ReadUucpLock).
bool LockProcessLives(pid_t pid) { return pid != ::getpid() && ProcessLives(pid); }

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

}  // namespace

long long UnnamedLockNsLeft(const timespec& changed, const timespec& now)
{
    constexpr long long kNs = 1000000000LL;
    const long long seconds = static_cast<long long>(now.tv_sec) - static_cast<long long>(changed.tv_sec);
    if (seconds > kUnnamedLockSeconds || seconds < -kUnnamedLockSeconds)
        return 0;
    const long long age = std::llabs(seconds * kNs + (static_cast<long long>(now.tv_nsec) - changed.tv_nsec));
    return age < kUnnamedLockSeconds * kNs ? kUnnamedLockSeconds * kNs - age : 0;
}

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
    lock.owner = named.st_uid;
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
    if (lock.pid > 0) {
        lock.state = LockProcessLives(lock.pid) ? UucpLock::Held : UucpLock::Ended;
    } else {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        lock.nsLeft = UnnamedLockNsLeft(lock.changed, now);
        lock.state = lock.nsLeft > 0 ? UucpLock::Writing : UucpLock::Ended;
    }
    // Qt keeps its lock file locked while it holds the port, which tells
    // even when the process id means nothing here (another pid namespace).
    if (lock.state == UucpLock::Ended && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        lock.state = UucpLock::Held;
        lock.locked = true;
    }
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
        !LockProcessLives(lock.pid)) {
        struct stat named {};
        if (::lstat(lock.path.c_str(), &named) == 0 && named.st_dev == lock.dev && named.st_ino == lock.ino)
            result = ::unlink(lock.path.c_str()) == 0 ? 0 : errno;
    }
    ::close(fd);
    return result;
}

std::string ProcessName(pid_t pid)
{
    if (pid <= 0)
        return {};
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string name;
    const bool read = ReadText(fd, name);
    ::close(fd);
    if (!read)
        return {};
    while (!name.empty() && (name.back() == '\n' || name.back() == '\0'))
        name.pop_back();
    return name;
}

pid_t FlockHolder(dev_t dev, ino_t ino)
{
    FILE* locks = std::fopen("/proc/locks", "re");
    if (locks == nullptr)
        return 0;
    pid_t holder = 0;
    char line[256];
    // One line a lock of the whole system; a bounded look.
    for (int lines = 0; holder == 0 && lines < kLockLinesLimit && std::fgets(line, sizeof line, locks); ++lines) {
        // "1: FLOCK  ADVISORY  WRITE 4242 00:1a:3 0 EOF"; a lock waited for
        // reads "1: -> FLOCK ..." and holds nothing yet.
        char type[16];
        long long pid = 0;
        unsigned devMajor = 0, devMinor = 0;
        unsigned long long inode = 0;
        if (std::strstr(line, "->") == nullptr &&
            std::sscanf(line, "%*d: %15s %*s %*s %lld %x:%x:%llu", type, &pid, &devMajor, &devMinor, &inode) == 5 &&
            std::strcmp(type, "FLOCK") == 0 && devMajor == ::major(dev) && devMinor == ::minor(dev) &&
            inode == static_cast<unsigned long long>(ino) && pid > 0 && pid <= kPidLimit &&
            ProcessLives(static_cast<pid_t>(pid)))
            holder = static_cast<pid_t>(pid);
    }
    std::fclose(locks);
    return holder;
}

std::vector<pid_t> ProcessesWithOpen(const std::string& device, std::size_t limit)
{
    std::vector<pid_t> found;
    struct stat node {};
    if (limit == 0 || ::stat(device.c_str(), &node) != 0 || !S_ISCHR(node.st_mode))
        return found;
    // The same device: the same node, or, but for a pseudo-terminal (whose
    // numbers each of its file systems hands out anew), the same device
    // number under another node (in a container's /dev).
    const unsigned devMajor = ::major(node.st_rdev);
    const bool pseudo = devMajor >= kPtyMajorFirst && devMajor <= kPtyMajorLast;
    const auto same = [&](const struct stat& st) {
        return S_ISCHR(st.st_mode) && st.st_rdev == node.st_rdev &&
               (!pseudo || (st.st_dev == node.st_dev && st.st_ino == node.st_ino));
    };
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return found;
    const pid_t self = ::getpid();
    int processes = 0, handles = 0;
    char target[PATH_MAX];
    while (const dirent* entry = ::readdir(proc)) {
        if (++processes > kProcessLimit || handles > kHandleLimit)
            break;
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == self)
            continue;
        DIR* fds = ::opendir((std::string("/proc/") + entry->d_name + "/fd").c_str());
        if (fds == nullptr)
            continue;  // another user's, or gone
        bool has = false;
        while (const dirent* fd = ::readdir(fds)) {
            if (fd->d_name[0] == '.' || ++handles > kHandleLimit)
                continue;
            // Only a handle on a device node is asked further: a look at
            // any other file could wait for its file system.
            const ssize_t n = ::readlinkat(::dirfd(fds), fd->d_name, target, sizeof target - 1);
            if (n < 5 || std::strncmp(target, "/dev/", 5) != 0)
                continue;
            struct stat st {};
            if (::fstatat(::dirfd(fds), fd->d_name, &st, 0) == 0 && same(st)) {
                has = true;
                break;
            }
        }
        ::closedir(fds);
        if (has)
            found.push_back(static_cast<pid_t>(pid));
    }
    ::closedir(proc);
    std::sort(found.begin(), found.end());
    if (found.size() > limit)
        found.resize(limit);
    return found;
}
