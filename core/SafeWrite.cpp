#include "core/SafeWrite.h"

#include "core/FileError.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::optional<SafeWriteFault> g_fault;
std::string g_lastError;
std::array<int, 5> g_calls{};

// Counts a step; true when the test seam makes this call fail.
bool Faulted(SafeWriteStep step)
{
    const int n = ++g_calls[static_cast<std::size_t>(step)];
    if (g_fault && g_fault->step == step && g_fault->nth == n) {
        errno = ENOSPC;
        return true;
    }
    return false;
}

// ---- the few file calls --------------------------------------------------------------

int OpenNew(const fs::path& p) { return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }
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
        if (w <= 0)
            return false;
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
    CloseFd(in);
    return ok;
}

// A new, empty temporary file beside target; -1 when none can be made.
int CreateTemp(const fs::path& target, fs::path& temp)
{
    static unsigned counter = 0;
    if (Faulted(SafeWriteStep::Create))
        return -1;
    const unsigned long pid = static_cast<unsigned long>(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target;
        temp += ".~" + std::to_string(pid) + "-" + std::to_string(++counter) + ".tmp";
        const int fd = OpenNew(temp);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

}  // namespace

namespace {
bool WriteFileOnce(const std::string& path, std::string_view bytes, SafeWriteMode mode);
}

bool SafeWriteFile(const std::string& path, std::string_view bytes, SafeWriteMode mode)
{
    g_lastError.clear();
    errno = 0;
    if (WriteFileOnce(path, bytes, mode))
        return true;
    const int err = errno;
    g_lastError = FileErrorReason(err != 0 ? err : EIO);
    return false;
}

const std::string& SafeWriteLastError() { return g_lastError; }

namespace {
bool WriteFileOnce(const std::string& path, std::string_view bytes, SafeWriteMode mode)
{
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(target, ec)) {
        target = fs::canonical(target, ec);
        if (ec)
            return false;
    }
    const fs::file_status st = fs::status(target, ec);
    const bool exists = fs::exists(st);
    if (exists && !fs::is_regular_file(st))
        return false;
    std::uintmax_t oldSize = 0;
    if (exists) {
        // A file the user may not write stays so, though its folder would
        // let the rename replace it.
        oldSize = fs::file_size(target, ec);
        if (ec || !MayWrite(target))
            return false;
    }

    fs::path temp;
    const int fd = CreateTemp(target, temp);
    if (fd < 0)
        return false;
    if (exists) {
        // The new file gets the old one's permission bits.
        fs::permissions(temp, st.permissions(), fs::perm_options::replace, ec);
    }
    bool ok = WriteAll(fd, bytes);
    if (ok && mode == SafeWriteMode::KeepTail && oldSize > bytes.size())
        ok = CopyTail(fd, target, bytes.size());
    if (ok && (Faulted(SafeWriteStep::Sync) || !Sync(fd)))
        ok = false;
    const bool closeFaulted = Faulted(SafeWriteStep::Close);
    if (!CloseFd(fd) || closeFaulted)
        ok = false;
    if (ok && (Faulted(SafeWriteStep::Rename) || !Replace(temp, target)))
        ok = false;
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}
}  // namespace

void SetSafeWriteFault(std::optional<SafeWriteFault> fault)
{
    g_fault = fault;
    g_calls.fill(0);
}

int SafeWriteCalls(SafeWriteStep step) { return g_calls[static_cast<std::size_t>(step)]; }
