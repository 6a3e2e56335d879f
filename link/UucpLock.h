// Lock files by which terminal programs (minicom, picocom, cu) mark a serial
// port in use: /var/lock/LCK..<name>, holding the holder's process id as
// text ("%10d\n", minicom's "%10d minicom <user>\n"). Qt's serial port
// writes its own there too ("<pid>\n<program>\n<host>\n..."), and reads
// only that form: a terminal program's lock of a live process looks stale to
// it and is replaced. So the link reads these files itself before Qt does.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Where the system keeps them (a link to /run/lock on Debian).
inline constexpr const char* kUucpLockFolder = "/var/lock";

// The lock file name of a device path, as Qt and the terminal programs name
// it: the path after "/dev/" with every '/' made '_' ("/dev/ttyUSB0" gives
// "LCK..ttyUSB0", "/dev/pts/3" "LCK..pts_3").
std::string UucpLockName(const std::string& device);

// The lock files that may hold `device` in `folder`: the one of its path
// and, when the path leads through links (a stable by-id name), the one of
// the device node it leads to.
std::vector<std::string> UucpLockPaths(const std::string& device, const std::string& folder = kUucpLockFolder);

// The process id on the first line of a lock file's text, leading blanks
// allowed, ended by the line's end or a blank; 0 when there is none (empty,
// garbled, a binary number, out of range).
pid_t UucpLockPid(std::string_view text);

struct UucpLock {
    enum State {
        None,     // no such file
        Held,     // names a live process, or is locked by one
        Ended,    // names a process that has ended
        Unknown,  // unreadable, not a plain file, or names no process
    };
    State state = None;
    pid_t pid = 0;
    std::string path;
    std::string text;  // as read
    dev_t dev = 0;
    ino_t ino = 0;
};

// What the lock file at `path` says. A process counts as live when it exists,
// whoever's it is.
UucpLock ReadUucpLock(const std::string& path);

// Removes a lock read as Ended, as the lock-file convention has it, when the
// file is still the one read, with the same text, its process still ended and
// nobody holding it locked. False when anything differs or it cannot go.
bool RemoveEndedUucpLock(const UucpLock& lock);
