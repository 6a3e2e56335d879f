// The lock a write in place holds on the file it writes, and the wait of
// those who meet it.
//
// A file written in place is locked (flock, exclusive) from the writer's
// first write to its last sync; a reader takes the same lock shared while it
// reads. So two writers follow each other, and a reader never sees a write
// half done: it waits for the writer, for a bounded time. A lock is let go
// when its holder closes the file or ends, so a write that was killed holds
// nothing.
#pragma once

#include <chrono>

// How long a reader or a writer waits for the lock of another.
inline constexpr std::chrono::milliseconds kFileLockWait{5000};

// Takes the lock op (LOCK_SH or LOCK_EX) on fd, waiting up to kFileLockWait
// while another holds it. 0 when it is held, and also on a file system that
// keeps no such locks (nothing can be waited for there); EWOULDBLOCK when
// another still held it at the end of the wait.
int LockFileWithin(int fd, int op);

// The reason a file is refused when its lock was not let go in time.
inline constexpr const char* kFileLockedReason = "another program is still writing it";

// ---- test seam --------------------------------------------------------------------

// Sets the wait, so that a test of a lock held for good need not wait the
// whole time; Reset gives kFileLockWait again.
void SetFileLockWait(std::chrono::milliseconds wait);
void ResetFileLockWait();
