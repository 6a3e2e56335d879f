// Lock files by which terminal programs (minicom, picocom, cu) mark a serial
// port in use: /var/lock/LCK..<name>, holding the holder's process id as
// text ("%10d\n", minicom's "%10d minicom <user>\n"), or in the old binary
// form as a native 4-byte integer. Qt's serial port writes its own there too
// ("<pid>\n<program>\n<host>\n..."), and reads only that form: it replaces a
// terminal program's lock of a live process, opens whatever is there (a FIFO
// holds it for good), and judges a file it cannot read by its age. So the
// link reads and decides these files itself before Qt's lock reaches them.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Where the system keeps them (a link to /run/lock on Debian).
inline constexpr const char* kUucpLockFolder = "/var/lock";

// A file that names no process may be a lock being written for this long
// after it was last changed; after that it holds nothing.
inline constexpr int kUnnamedLockSeconds = 10;

// How much longer a file that names no process, last changed at `changed`,
// may be a lock being written, seen at `now`, in nanoseconds; 0 once it
// holds nothing. Measured exactly, either way (a clock set back makes no
// file young for ever).
long long UnnamedLockNsLeft(const timespec& changed, const timespec& now);

// The lock file name of a device path, as Qt and the terminal programs name
// it: the path after "/dev/" with every '/' made '_' ("/dev/ttyUSB0" gives
// "LCK..ttyUSB0", "/dev/pts/3" "LCK..pts_3").
std::string UucpLockName(const std::string& device);

// The lock files that may hold `device` in `folder`: the one of its path
// and, when the path leads through links (a stable by-id name), the one of
// the device node it leads to.
std::vector<std::string> UucpLockPaths(const std::string& device, const std::string& folder = kUucpLockFolder);

// The folders Qt's serial port may keep its lock file in, in the order it
// tries them; `temp` is its temporary folder, tried last.
std::vector<std::string> QtLockFolders(const std::string& temp);
// The one Qt takes for the lock file `name`: the first it may read that holds
// such a file or that it may write. "" when there is none.
std::string QtLockFolder(const std::string& name, const std::vector<std::string>& folders);

// The process id a lock file's bytes name; 0 when they name none (empty,
// garbled, 0, negative, out of range). Exactly 4 bytes that make a possible
// process id as a native integer are the binary form; text is the id on its
// first line, leading blanks allowed, ended by the line's end or a blank,
// and holds no NUL byte.
pid_t UucpLockPid(std::string_view bytes);

struct UucpLock {
    enum State {
        None,        // no such file
        Held,        // names a live process, or is locked by one
        Ended,       // holds nothing: names a process that has ended, or
                     // names none and was last changed kUnnamedLockSeconds ago or more
        Writing,     // names no process and is younger: a lock being written
        NotAFile,    // not a plain file (a FIFO, link, folder, device, socket)
        Unreadable,  // a plain file that cannot be read
    };
    State state = None;
    pid_t pid = 0;
    bool locked = false;  // Held: a program holds the file locked (whatever it names)
    long long nsLeft = 0;  // Writing: until it holds nothing (UnnamedLockNsLeft)
    std::string path;
    std::string text;  // as read
    std::string kind;  // NotAFile: what it is ("a FIFO")
    int error = 0;     // Unreadable: why
    dev_t dev = 0;
    ino_t ino = 0;
    uid_t owner = 0;   // also of an Unreadable one
    timespec changed{};
};

// What is at `path`. A process counts as live when it exists, whoever's it
// is, except this very process: a lock that names it can only be left from
// an earlier run that had the same process id (in a container), and holds
// nothing unless it is held locked. Nothing but a plain file is ever opened.
UucpLock ReadUucpLock(const std::string& path);

// Removes a lock read as Ended, as the lock-file convention has it, when the
// file is still the one read, unchanged, its process still ended and nobody
// holding it locked. 0 once it is gone; -1 when anything differs (read it
// again); else the error its removal failed with.
int RemoveEndedUucpLock(const UucpLock& lock);

// ---- who holds a port ---------------------------------------------------------
// What the system tells of the processes holding a device or a lock file;
// each gives up without a word where it may not look.

// The name of a running process (/proc/<pid>/comm); "" when not told.
std::string ProcessName(pid_t pid);
// A live process that holds an flock(2) on the file (dev, ino), as
// /proc/locks tells; 0 when none is found.
pid_t FlockHolder(dev_t dev, ino_t ino);
// Up to `limit` processes other than this one that have the terminal device
// `device` open, lowest id first, from a bounded look through
// /proc/<pid>/fd; those of other users are found only by root.
std::vector<pid_t> ProcessesWithOpen(const std::string& device, std::size_t limit);
