/*
 * Reads at most a given number of bytes from the start of a named file and turns each failure into
 * a reason text for the file-error message. Folders and files that are not regular are refused. A
 * file locked by a writer is waited for only a bounded time.
 */
#include "core/FileRead.h"

#include "core/FileError.h"
#include "core/FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

std::string ReadFileStart(const std::string& path, std::vector<uint8_t>& out, std::size_t maxBytes)
{
    out.clear();
    // Not blocking, so that a FIFO or a device is refused, not waited for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return FileErrorReason(errno);
    std::string reason;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason = FileErrorReason(errno);
    } else if (S_ISDIR(st.st_mode)) {
        reason = FileErrorReason(EISDIR);
    } else if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
    } else if (LockFileWithin(fd, LOCK_SH) != 0) {
        // Written in place by another, for longer than a save takes.
        reason = kFileLockedReason;
    } else {
        // The buffer is sized to the limit and afterwards cut to what arrived, so a short file
        // gives fewer bytes and an empty file an empty buffer.
        out.resize(maxBytes);
        std::size_t got = 0;
        while (got < maxBytes) {
            const ssize_t n = ::read(fd, out.data() + got, maxBytes - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                // On a read error, out still keeps the bytes read before it, alongside the reason.
                reason = FileErrorReason(errno);
                break;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
    }
    ::close(fd);
    return reason;
}
