#include "core/SafeWrite.h"

#include "core/FileError.h"
#include "core/FileLock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::optional<SafeWriteFault> g_fault;
std::string g_lastError;
std::array<int, 5> g_calls{};

// The longest file name the file systems we write to take, in bytes.
constexpr std::size_t kNameMax = 255;
// Links followed before a path counts as a loop (as the system counts).
constexpr int kMaxLinks = 40;

// Counts a step; true when the test seam makes this call fail.
bool Faulted(SafeWriteStep step)
{
    const int n = ++g_calls[static_cast<std::size_t>(step)];
    if (g_fault && g_fault->step == step && g_fault->nth == n) {
        if (g_fault->kill)
            ::kill(::getpid(), SIGKILL);
        errno = ENOSPC;
        return true;
    }
    return false;
}

// Notes why the write fails; always false.
bool Fail(int err)
{
    g_lastError = FileErrorReason(err != 0 ? err : EIO);
    return false;
}
bool Fail(const char* reason)
{
    g_lastError = reason;
    return false;
}

// ---- the few file calls --------------------------------------------------------------

int OpenNew(const fs::path& p, mode_t mode) { return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode); }
int OpenRead(const fs::path& p) { return ::open(p.c_str(), O_RDONLY | O_CLOEXEC); }
long long WriteSome(int fd, const char* p, std::size_t n) { return ::write(fd, p, n); }
long long ReadSome(int fd, char* p, std::size_t n) { return ::read(fd, p, n); }
bool SeekTo(int fd, long long at) { return ::lseek(fd, static_cast<off_t>(at), SEEK_SET) == at; }
bool Sync(int fd) { return ::fsync(fd) == 0; }
bool CloseFd(int fd) { return ::close(fd) == 0; }
bool MayWrite(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; }
bool Replace(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0; }
// Makes the rename itself durable; the new file is in place whatever this gives.
void SyncFolder(const fs::path& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}
// Writes one piece, all of it (a short write is continued).
bool WritePiece(int fd, const char* p, std::size_t n)
{
    if (Faulted(SafeWriteStep::Write))
        return false;
    while (n > 0) {
        const long long w = WriteSome(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            return false;
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size(); at += kSafeWriteChunk)
        if (!WritePiece(fd, bytes.data() + at, std::min(kSafeWriteChunk, bytes.size() - at)))
            return false;
    return true;
}

// Reads up to n bytes from offset at; what was read.
std::string ReadAt(int fd, std::size_t at, std::size_t n)
{
    std::string out(n, '\0');
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, out.data() + got, n - got, static_cast<off_t>(at + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    out.resize(got);
    return out;
}

// Copies the old file from offset `from` to its end.
bool CopyTail(int fd, const fs::path& old, std::size_t from)
{
    const int in = OpenRead(old);
    if (in < 0)
        return false;
    bool ok = SeekTo(in, static_cast<long long>(from));
    std::vector<char> buf(kSafeWriteChunk);
    while (ok) {
        const long long r = ReadSome(in, buf.data(), buf.size());
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            ok = r == 0;
            break;
        }
        ok = WritePiece(fd, buf.data(), static_cast<std::size_t>(r));
    }
    const int err = errno;
    CloseFd(in);
    errno = err;
    return ok;
}

// ---- temporary files -----------------------------------------------------------------

// A temporary file's name: "<name>.~<pid>-<n>.tmp" beside the target, the
// target's name cut (at a character boundary) so that the whole stays within
// the longest name a folder takes.
fs::path TempPath(const fs::path& target, unsigned long pid, unsigned n)
{
    std::string name = target.filename().string();
    const std::string suffix = ".~" + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
    const std::size_t room = kNameMax - suffix.size();
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return target.parent_path() / (name + suffix);
}

// The process whose write of target left a file of this name: the pid when
// the name is exactly one TempPath gives for target, else 0.
pid_t TempOwner(const fs::path& target, std::string_view name)
{
    constexpr std::string_view tail = ".tmp";
    if (name.size() <= tail.size() || name.substr(name.size() - tail.size()) != tail)
        return 0;
    std::string_view rest = name.substr(0, name.size() - tail.size());
    // Takes the decimal number that ends rest off it.
    const auto number = [&rest](unsigned long long& out) {
        std::size_t len = 0;
        while (len < rest.size() && rest[rest.size() - 1 - len] >= '0' && rest[rest.size() - 1 - len] <= '9')
            ++len;
        const char* first = rest.data() + rest.size() - len;
        if (len == 0 || std::from_chars(first, first + len, out).ec != std::errc())
            return false;
        rest.remove_suffix(len);
        return true;
    };
    unsigned long long n = 0;
    unsigned long long pid = 0;
    if (!number(n) || rest.empty() || rest.back() != '-')
        return 0;
    rest.remove_suffix(1);
    if (!number(pid) || rest.size() < 2 || rest.substr(rest.size() - 2) != ".~")
        return 0;
    if (pid == 0 || pid > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()) ||
        n > std::numeric_limits<unsigned>::max())
        return 0;
    // The same name as the helper makes it, cut the same way.
    if (TempPath(target, static_cast<unsigned long>(pid), static_cast<unsigned>(n)).filename().native() != name)
        return 0;
    return static_cast<pid_t>(pid);
}

// True when p (not followed) names the file st describes.
bool StillNamed(const fs::path& p, const struct stat& st)
{
    struct stat named {};
    return ::lstat(p.c_str(), &named) == 0 && named.st_dev == st.st_dev && named.st_ino == st.st_ino;
}

// A file as this user's write leaves it: a regular file of its own with no
// other name.
bool MadeByThisUser(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

// Removes the temporary files of target that an interrupted write left: of
// its naming, made by this user, with a single link, and which no one holds
// open with the lock every write keeps on its temporary file until it is
// renamed or removed. The lock alone decides: the process id in the name
// means nothing for a write from another process namespace (a container,
// whose main process is process 1 each time it starts) or another machine
// sharing the folder, and a process of that id that runs here may be another
// program altogether. Nothing else in the folder is touched.
void RemoveLeftovers(const fs::path& target)
{
    const fs::path dir = target.parent_path();
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return;
    std::vector<std::string> named;
    while (const dirent* e = ::readdir(d))
        if (TempOwner(target, e->d_name) != 0)
            named.emplace_back(e->d_name);
    ::closedir(d);
    for (const std::string& name : named) {
        const fs::path p = dir / name;
        struct stat named {};
        if (::lstat(p.c_str(), &named) != 0 || !MadeByThisUser(named))
            continue;
        // Opened for writing: a network file system takes the lock only so.
        const int fd = ::open(p.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // Still the file of that name once locked: not one renamed away
        // meanwhile and another made under the name.
        if (::fstat(fd, &st) == 0 && st.st_dev == named.st_dev && st.st_ino == named.st_ino && MadeByThisUser(st) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(p, st))
            ::unlink(p.c_str());
        ::close(fd);
    }
}

// Locks a temporary file just made at p. False when another's clean-up took
// it for a leftover in the moment between its making and the lock (it holds
// the lock, or the name is gone). A file system without locks leaves the
// file unlocked, as nothing can be done about it.
bool LockNew(int fd, const fs::path& p)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    struct stat st {};
    return ::fstat(fd, &st) == 0 && StillNamed(p, st);
}

// A new, empty temporary file beside target, locked; the lock belongs to the
// open file, so a duplicate of fd keeps it after fd is closed. -1 (errno
// set) when none can be made.
int CreateTemp(const fs::path& target, mode_t mode, fs::path& temp)
{
    static unsigned counter = 0;
    if (Faulted(SafeWriteStep::Create))
        return -1;
    const unsigned long pid = static_cast<unsigned long>(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TempPath(target, pid, ++counter);
        const int fd = OpenNew(temp, mode);
        if (fd >= 0 && LockNew(fd, temp))
            return fd;
        if (fd >= 0) {
            ::close(fd);
            errno = EEXIST;
            continue;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Keeps a temporary file's lock until the file is renamed or removed: a
// second descriptor of the same open file, closed last.
class HeldLock {
public:
    explicit HeldLock(int fd) : fd_(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {}
    ~HeldLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

// Gives the new file the old one's owner and group. False when the system
// does not let this user do so (another owner, a group the user is not in,
// a file system without owners).
bool TakeOwner(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return true;
    const uid_t uid = now.st_uid != old.st_uid ? old.st_uid : static_cast<uid_t>(-1);
    const gid_t gid = now.st_gid != old.st_gid ? old.st_gid : static_cast<gid_t>(-1);
    return ::fchown(fd, uid, gid) == 0;
}

// Gives the new file the old one's mode. Done after the owner (a change of
// owner clears the set-ID bits), the attributes (an ACL sets the group bits)
// and the last write (an ordinary user's write clears the set-ID bits). False
// when the file does not take it. A file system without modes (a FAT stick)
// shows both files alike and is left alone.
bool TakeMode(int fd, const struct stat& old)
{
    const mode_t want = old.st_mode & 07777;
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_mode & 07777) == want)
        return true;
    return ::fchmod(fd, want) == 0 && ::fstat(fd, &now) == 0 && (now.st_mode & 07777) == want;
}

// ---- extended attributes -------------------------------------------------------------

constexpr const char* kAccessAcl = "system.posix_acl_access";

// The attributes a new file takes over from the old one: its access ACL and
// the user's own attributes. Those of other kinds (security.*, trusted.*)
// are the system's, which gives the new file its own.
bool Carried(std::string_view name) { return name == kAccessAcl || name.substr(0, 5) == "user."; }

// Reads a list or a value into out through get (a call of the *xattr kind
// with a buffer and its size), growing out as the system asks.
template <class Get>
bool ReadAttr(std::string& out, Get get)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t n = get(out.data(), out.size());
        if (n >= 0) {
            out.resize(static_cast<std::size_t>(n));
            return true;
        }
        if (errno != ERANGE)
            return false;
        const ssize_t need = get(nullptr, 0);
        if (need < 0)
            return false;
        out.resize(static_cast<std::size_t>(need) + 64);
    }
    errno = ERANGE;
    return false;
}

// Gives the new file (fd) the old file's access ACL and user attributes; a
// file that has none costs one call. False (errno set) when they cannot be
// carried over.
bool CarryAttributes(const fs::path& old, int fd)
{
    std::string names(256, '\0');
    if (!ReadAttr(names, [&](char* buf, std::size_t n) { return ::llistxattr(old.c_str(), buf, n); }))
        return errno == ENOTSUP;  // a file system without them: nothing to carry
    bool hasAcl = false;
    std::string value;
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.c_str() + at;
        const std::string_view view(name);
        at += view.size() + 1;
        if (!Carried(view))
            continue;
        hasAcl = hasAcl || view == kAccessAcl;
        value.assign(256, '\0');
        if (!ReadAttr(value, [&](char* buf, std::size_t n) { return ::lgetxattr(old.c_str(), name, buf, n); }))
            return false;
        if (::fsetxattr(fd, name, value.data(), value.size(), 0) != 0)
            return false;
    }
    // A folder's default ACL gives the new file one the old file did not have.
    if (!hasAcl && ::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP)
        return false;
    return true;
}

// Follows symbolic links to the file they name, which need not exist yet.
bool ResolveLinks(fs::path p, fs::path& out)
{
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = p;
            return true;  // a missing path or another failure is met by the write itself
        }
        std::error_code ec;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec)
            return Fail(ec.value());
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return Fail(ELOOP);
}

// A folder in which files may be made but none removed or renamed over (an
// append-only folder): a temporary file there could never go again.
bool FolderKeepsEveryName(const fs::path& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool appendOnly = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
    ::close(fd);
    return appendOnly;
}

// ---- the fallback: writing in place --------------------------------------------------

// Reserves the room the file needs to grow from oldSize to newSize without
// changing its size, so that a write stopped before its first byte leaves
// the file as it was. False (errno set) when there is no room. A file system
// that cannot reserve room so reserves nothing: a full disk then fails a
// write, and the old bytes are put back.
bool ReserveRoom(int fd, std::size_t oldSize, std::size_t newSize)
{
    if (newSize <= oldSize)
        return true;
    int r = 0;
    do
        r = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(oldSize), static_cast<off_t>(newSize - oldSize));
    while (r != 0 && errno == EINTR);
    if (r == 0 || errno == EOPNOTSUPP || errno == ENOSYS)
        return true;
    const int err = errno;
    // Gives back what was reserved beyond the end; the bytes are untouched either way.
    if (::ftruncate(fd, static_cast<off_t>(oldSize)) != 0) {
    }
    errno = err;
    return false;
}

// Gives back room beyond the file's end that a write stopped right after
// reserving it left; the size and the bytes stay.
void ReleaseRoomBeyondEnd(int fd, const struct stat& st)
{
    const long long block = st.st_blksize > 0 ? st.st_blksize : 4096;
    const long long used = (static_cast<long long>(st.st_size) + block - 1) / block * block;
    if (static_cast<long long>(st.st_blocks) * 512 > used && ::ftruncate(fd, st.st_size) != 0) {
        // The room stays taken until a later write; the write goes on.
    }
}

// Writes bytes at offset at, straight to the file (not through the test
// seam's counts); the failure is the caller's to report.
void PutAt(int fd, std::string_view bytes, std::size_t at)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        done += static_cast<std::size_t>(w);
    }
}

// A sync on the way (each may fail).
bool SyncStep(int fd) { return !Faulted(SafeWriteStep::Sync) && Sync(fd); }
// A sync that only orders the writes before it ahead of those after it: the
// bytes and the size, not the times.
bool OrderStep(int fd) { return !Faulted(SafeWriteStep::Sync) && ::fdatasync(fd) == 0; }

// bytes with the seal's stand-in over its place.
std::string WithStandIn(std::string_view bytes, const SafeWriteSeal& seal)
{
    std::string out(bytes);
    out.replace(seal.at, seal.standIn.size(), seal.standIn);
    return out;
}

// Gives the file written in place its mode back: an ordinary user's write
// clears the set-ID bits, which the user may set again on a file of its own.
void KeepModeInPlace(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (old.st_mode & 07777) && now.st_uid == ::geteuid() &&
        ::fchmod(fd, old.st_mode & 07777) != 0) {
        // The content is written either way; the mode stays as the system left it.
    }
}

// Writes the file itself when the new file cannot take its place: no
// temporary file can be made beside it (a writable file in a folder the user
// may not write), or the new file could not get the old one's owner and
// group, mode or attributes, or the folder refuses the rename (an
// append-only folder). The file keeps its owner, group, mode and
// attributes, as it is the same file; set-ID bits the write clears are set
// again.
//
// The file is locked (see FileLock.h) from before its first write until it
// is closed, so another write in place waits and a reader never reads it
// half written; a lock another keeps past the wait fails the write before
// any byte changes. The room a longer file needs is reserved first, without
// changing the file's size, so a full disk fails before any byte changes
// (room an earlier write reserved and never used is given back); a write or
// sync that fails puts the old bytes back. An interruption (the program killed,
// the machine losing power) between the first write and the last sync leaves
// the file part new, part old. With a seal the order of the writes keeps
// such a file from reading as whole: the stand-in goes first (where the old
// file holds that place) and is synced, then every other byte with the
// stand-in in place, synced, and the seal's own bytes last.
bool WriteInPlace(const fs::path& target, std::string_view bytes, SafeWriteMode mode,
                  const std::optional<SafeWriteSeal>& seal)
{
    bool canRestore = true;
    int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        canRestore = false;  // a file the user may write but not read
        fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    }
    if (fd < 0)
        return Fail(errno);
    // Another write in place of this file goes first, and readers wait for
    // this one: the lock stays until the file is closed.
    if (LockFileWithin(fd, LOCK_EX) != 0) {
        ::close(fd);
        return Fail(kFileLockedReason);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno;
        ::close(fd);
        return Fail(err);
    }
    ReleaseRoomBeyondEnd(fd, st);
    const std::size_t oldSize = static_cast<std::size_t>(st.st_size);
    const std::size_t newSize = mode == SafeWriteMode::Replace ? bytes.size() : std::max(oldSize, bytes.size());
    if (!ReserveRoom(fd, oldSize, newSize)) {
        const int err = errno;
        ::close(fd);
        return Fail(err);
    }
    // The old bytes the write changes: those it overwrites, and those a
    // shorter file drops.
    const std::size_t changed = newSize < oldSize ? oldSize : std::min(oldSize, bytes.size());
    const std::string old = canRestore ? ReadAt(fd, 0, changed) : std::string();
    canRestore = canRestore && old.size() == changed;

    const bool sealed = seal && !seal->standIn.empty() && seal->at + seal->standIn.size() <= bytes.size();
    const std::size_t sealEnd = sealed ? seal->at + seal->standIn.size() : 0;
    bool ok = true;
    std::string body;
    if (sealed) {
        // A file too short to hold the sealed place is no whole file already.
        if (oldSize >= sealEnd)
            ok = SeekTo(fd, static_cast<long long>(seal->at)) &&
                 WritePiece(fd, seal->standIn.data(), seal->standIn.size()) && OrderStep(fd);
        body = WithStandIn(bytes, *seal);
    }
    ok = ok && SeekTo(fd, 0) && WriteAll(fd, sealed ? std::string_view(body) : bytes);
    if (ok && newSize < oldSize && ::ftruncate(fd, static_cast<off_t>(newSize)) != 0)
        ok = false;
    if (ok && sealed)
        ok = OrderStep(fd) && SeekTo(fd, static_cast<long long>(seal->at)) &&
             WritePiece(fd, bytes.data() + seal->at, seal->standIn.size());
    KeepModeInPlace(fd, st);
    if (ok && !SyncStep(fd))
        ok = false;
    if (ok && Faulted(SafeWriteStep::Close))
        ok = false;
    if (!ok) {
        const int err = errno;
        if (canRestore) {
            // In the same order: the stand-in stays until the rest of the
            // old bytes are back.
            const bool sealBack = sealed && old.size() >= sealEnd;
            PutAt(fd, sealBack ? WithStandIn(old, *seal) : old, 0);
            if (::ftruncate(fd, static_cast<off_t>(oldSize)) != 0) {
                // Nothing more can be done: the failure is reported anyway.
            }
            if (sealBack) {
                (void)::fdatasync(fd);
                PutAt(fd, std::string_view(old).substr(seal->at, seal->standIn.size()), seal->at);
            }
            KeepModeInPlace(fd, st);
            (void)::fsync(fd);
        }
        ::close(fd);
        return Fail(err);
    }
    if (!CloseFd(fd))
        return Fail(errno);
    return true;
}

// ---- the write -----------------------------------------------------------------------

// Says why no temporary file could be made in dir.
bool FailCreate(int err, const fs::path& dir)
{
    if (err == EACCES && ::access(dir.empty() ? "." : dir.c_str(), W_OK) != 0 && errno == EACCES &&
        ::access(dir.empty() ? "." : dir.c_str(), X_OK) == 0)
        return Fail("the folder is read-only");
    return Fail(err);
}

bool WriteFileOnce(const std::string& path, std::string_view bytes, SafeWriteMode mode,
                   const std::optional<SafeWriteSeal>& seal)
{
    fs::path target;
    if (!ResolveLinks(fs::path(path), target))
        return false;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return Fail(errno);
    if (exists && S_ISDIR(st.st_mode))
        return Fail(EISDIR);
    if (exists && !S_ISREG(st.st_mode))
        return Fail("not a regular file");
    // A file the user may not write stays so, though its folder would let
    // the rename replace it.
    if (exists && !MayWrite(target))
        return Fail(errno);
    const std::size_t oldSize = exists ? static_cast<std::size_t>(st.st_size) : 0;
    const fs::path dir = target.parent_path();
    RemoveLeftovers(target);

    if (FolderKeepsEveryName(dir)) {
        // Nothing made there can go again: only the file itself is written.
        if (!exists) {
            const int fd = OpenNew(target, 0666);
            if (fd < 0)
                return FailCreate(errno, dir);
            ::close(fd);
        }
        return WriteInPlace(target, bytes, mode, seal);
    }
    fs::path temp;
    // Only the user sees the new content until it has the old file's mode.
    const int fd = CreateTemp(target, exists ? 0600 : 0666, temp);
    if (fd < 0) {
        const int err = errno;
        if (exists && (err == EACCES || err == EPERM))
            return WriteInPlace(target, bytes, mode, seal);
        return FailCreate(err, dir);
    }
    // The lock stays until the temporary file is renamed or removed: closing
    // fd (to hear of a failed write) must not let a clean-up take it.
    const HeldLock lock(fd);
    if (!lock.Held()) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(err);
    }
    // Where the new file cannot be the old one's like, the old file itself
    // is written.
    const auto inPlace = [&] {
        ::close(fd);
        ::unlink(temp.c_str());
        return WriteInPlace(target, bytes, mode, seal);
    };
    if (exists && (!TakeOwner(fd, st) || !CarryAttributes(target, fd)))
        return inPlace();
    bool ok = WriteAll(fd, bytes);
    if (ok && mode == SafeWriteMode::KeepTail && oldSize > bytes.size())
        ok = CopyTail(fd, target, bytes.size());
    if (ok && exists && !TakeMode(fd, st))
        return inPlace();
    if (ok && (Faulted(SafeWriteStep::Sync) || !Sync(fd)))
        ok = false;
    int err = ok ? 0 : errno;
    if (Faulted(SafeWriteStep::Close) && ok) {
        ok = false;
        err = errno;
    }
    if (!CloseFd(fd) && ok) {
        ok = false;
        err = errno;
    }
    if (ok && (Faulted(SafeWriteStep::Rename) || !Replace(temp, target))) {
        ok = false;
        err = errno;
        if (exists && (err == EPERM || err == EACCES)) {
            ::unlink(temp.c_str());
            return WriteInPlace(target, bytes, mode, seal);
        }
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail(err);
    }
    SyncFolder(dir);
    return true;
}

}  // namespace

bool SafeWriteFile(const std::string& path, std::string_view bytes, SafeWriteMode mode,
                   std::optional<SafeWriteSeal> seal)
{
    g_lastError.clear();
    if (path.empty())
        return Fail("no file name");
    return WriteFileOnce(path, bytes, mode, seal);
}

const std::string& SafeWriteLastError() { return g_lastError; }

void SetSafeWriteFault(std::optional<SafeWriteFault> fault)
{
    g_fault = fault;
    g_calls.fill(0);
}

int SafeWriteCalls(SafeWriteStep step) { return g_calls[static_cast<std::size_t>(step)]; }
