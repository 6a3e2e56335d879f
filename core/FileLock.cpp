#include "core/FileLock.h"

#include <cerrno>
#include <thread>

#include <sys/file.h>

namespace {

std::chrono::milliseconds g_wait = kFileLockWait;

// How often a waiter asks again: short beside a save, which takes a few
// syncs, so that the gap between two saves of a busy file is found.
constexpr std::chrono::microseconds kPoll{1000};

}  // namespace

int LockFileWithin(int fd, int op)
{
    const auto end = std::chrono::steady_clock::now() + g_wait;
    for (;;) {
        if (::flock(fd, op | LOCK_NB) == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return 0;  // a file system without these locks
        if (std::chrono::steady_clock::now() >= end)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(kPoll);
    }
}

void SetFileLockWait(std::chrono::milliseconds wait) { g_wait = wait; }
void ResetFileLockWait() { g_wait = kFileLockWait; }
