// The lock file at a port's lock path, whatever it holds and whoever made it:
// the link gives one clear answer at once and touches nothing it may not
// remove. Every case opens a pseudo-terminal's port in a child process (as an
// ordinary user where the case needs one), so that an open that hangs or
// runs away ends with the child and not with the suite.
#include "link/SerialLink.h"
#include "link/UucpLock.h"
#include "tests/support/OrdinaryUser.h"
#include "tools/radiosim/Pty.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <iostream>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uid_t kNobody = 65534;
using Clock = std::chrono::steady_clock;

bool IsRoot() { return ::geteuid() == 0; }

// A pseudo-terminal whose port the cases open; its lock path is free while
// the terminal is held, as no other one has its number (a number that still
// has a lock file is never handed to a case). An ordinary user may open it
// too.
struct Terminal {
    Terminal()
    {
        std::string error;
        EXPECT_TRUE(pty.Open(error)) << error;
        path = pty.Path();
        if (IsRoot()) {
            EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        }
        lockPath = std::string(kUucpLockFolder) + "/" + UucpLockName(path);
    }
    radiosim::Pty pty;
    std::string path;
    std::string lockPath;
};

// The id of a process that has ended.
pid_t EndedPid()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// Bytes as a C string literal would show them.
std::string Printable(const std::string& bytes)
{
    std::string out = "\"";
    for (const char ch : bytes) {
        if (ch == '\n')
            out += "\\n";
        else if (ch == '\0')
            out += "\\0";
        else
            out += ch;
    }
    return out + "\"";
}

bool Lives(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

std::string Ascii(pid_t pid)
{
    char text[32];
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
    return text;
}
std::string Minicom(pid_t pid)
{
    char text[64];
    std::snprintf(text, sizeof text, "%10d minicom tester\n", static_cast<int>(pid));
    return text;
}
std::string QtForm(pid_t pid) { return std::to_string(pid) + "\ngui_tests\ntesthost\n"; }
std::string Binary(pid_t pid)
{
    const int32_t value = pid;
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// What is at a path, to compare before and after: its kind, and a file's
// identity and bytes. "" when there is nothing.
std::string Snapshot(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    const std::string id = std::string("#").append(std::to_string(st.st_ino)).append(" uid ").append(std::to_string(st.st_uid));
    if (S_ISFIFO(st.st_mode))
        return "FIFO" + id;
    if (S_ISDIR(st.st_mode))
        return "folder" + id;
    if (S_ISSOCK(st.st_mode))
        return "socket" + id;
    if (S_ISCHR(st.st_mode))
        return "device" + id;
    if (S_ISLNK(st.st_mode)) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        return "link" + id + " to " + std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return "unreadable file" + id + " of " + std::to_string(st.st_size) + " bytes";
    char buf[256];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        bytes.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return "file" + id + ": " + bytes;
}

void RemoveAt(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno == EISDIR)
        ::rmdir(path.c_str());
    ::rmdir(path.c_str());
}

enum class Kind { File, Fifo, LinkToZero, LinkToFile, Folder, Socket, Device, UnreadableFile };
enum class Who {
    Self,    // the file and the link are the suite's user
    Nobody,  // the file is root's, the link runs as an ordinary user
    Root,    // the file is an ordinary user's, the link runs as root
};

struct Case {
    std::string name;
    Kind kind = Kind::File;
    std::string bytes;
    int age = 0;  // seconds since it was last changed
    Who who = Who::Self;
    bool lockedFolder = false;  // no lock folder the link's user may write
    OpenFailure expect = OpenFailure::None;
    bool stays = true;  // the file is left as it was; else nothing is left there
    bool make = true;   // false: nothing is put there (there is nothing, or it is there already)
};

bool NeedsRoot(const Case& c)
{
    return c.who != Who::Self || c.lockedFolder || c.kind == Kind::Device || c.kind == Kind::UnreadableFile;
}

struct Answer {
    bool answered = false;
    int failure = -1;
    double seconds = 0;
    std::string text;
    std::string before;
    std::string after;
    std::string note;  // set: the case could not be set up here
};

// Makes what the case puts at the lock path.
bool Make(const Case& c, const std::string& path)
{
    const auto writeFile = [](const std::string& p, const std::string& bytes, mode_t mode) {
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0)
            return false;
        const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        return ::close(fd) == 0 && ok && ::chmod(p.c_str(), mode) == 0;
    };
    bool made = false;
    switch (c.kind) {
    case Kind::File: made = writeFile(path, c.bytes, 0644); break;
    case Kind::UnreadableFile: made = writeFile(path, c.bytes, 0600); break;
    case Kind::Fifo: made = ::mkfifo(path.c_str(), 0666) == 0; break;
    case Kind::LinkToZero: made = ::symlink("/dev/zero", path.c_str()) == 0; break;
    case Kind::LinkToFile: made = ::symlink("/etc/hostname", path.c_str()) == 0; break;
    case Kind::Folder: made = ::mkdir(path.c_str(), 0755) == 0; break;
    case Kind::Device: made = ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0; break;
    case Kind::Socket: {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (path.size() >= sizeof addr.sun_path)
            return false;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        made = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(s);
        break;
    }
    }
    if (!made)
        return false;
    if (c.who == Who::Root && ::lchown(path.c_str(), kNobody, kNobody) != 0)
        return false;
    if (c.age > 0) {
        timespec times[2];
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= c.age;
        times[1] = times[0];
        return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
    }
    return true;
}

// Hides every folder Qt may keep a lock in behind an empty one that only root
// may write, in this process's own view of the file system.
bool LockTheLockFolders()
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    ::unsetenv("TMPDIR");
    for (const char* folder : {kUucpLockFolder, "/tmp", "/var/tmp"}) {
        char real[PATH_MAX];
        if (::realpath(folder, real) == nullptr)
            continue;
        if (::mount("tmpfs", real, "tmpfs", 0, "size=64k,mode=0755") != 0)
            return false;
    }
    return true;
}

// Opens the port in a child process set up as the case says, and tells what
// the link answered, how long it took, and what was at the lock path before
// and after.
Answer OpenInChild(const Case& c, const Terminal& line)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string report;
        const auto put = [&](const std::string& field) { report += std::to_string(field.size()) + ":" + field; };
        const auto finish = [&] {
            const char* p = report.data();
            std::size_t left = report.size();
            while (left > 0) {
                const ssize_t n = ::write(out[1], p, left);
                if (n <= 0)
                    break;
                p += n;
                left -= static_cast<std::size_t>(n);
            }
            ::_exit(0);
        };
        if (c.lockedFolder && !LockTheLockFolders()) {
            put("note");
            put("no file system of its own for this process");
            finish();
        }
        if (c.make && !Make(c, line.lockPath)) {
            put("note");
            put(std::string("cannot make the case's file: ") + std::strerror(errno));
            finish();
        }
        if (c.who == Who::Nobody &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            put("note");
            put("cannot become an ordinary user");
            finish();
        }
        // An open that reads a device as a lock file must not eat the machine.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        if (pages > 0) {
            const rlim_t page = static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
            const rlim_t limit = static_cast<rlim_t>(pages) * page + (rlim_t{512} << 20);
            const rlimit rl{limit, limit};
            ::setrlimit(RLIMIT_AS, &rl);
        }
        const std::string before = Snapshot(line.lockPath);
        const auto start = Clock::now();
        int failure = 0;
        std::string text;
        {
            SerialLink link;
            const bool opened = link.OpenDevice(line.path);
            failure = opened ? static_cast<int>(OpenFailure::None) : static_cast<int>(link.LastFailure());
            text = link.OpenFailureText();
            link.ClosePort();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        put("answer");
        put(std::to_string(failure));
        put(std::to_string(seconds));
        put(text);
        put(before);
        put(Snapshot(line.lockPath));
        finish();
    }
    ::close(out[1]);
    Answer answer;
    std::string report;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{out[0], POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        char buf[512];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        report.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    std::vector<std::string> fields;
    for (std::size_t at = 0; at < report.size();) {
        const std::size_t colon = report.find(':', at);
        if (colon == std::string::npos)
            break;
        const std::size_t size = std::stoul(report.substr(at, colon - at));
        fields.push_back(report.substr(colon + 1, size));
        at = colon + 1 + size;
    }
    if (fields.size() == 2 && fields[0] == "note") {
        answer.note = fields[1];
    } else if (fields.size() == 6 && fields[0] == "answer") {
        answer.answered = true;
        answer.failure = std::stoi(fields[1]);
        answer.seconds = std::stod(fields[2]);
        answer.text = fields[3];
        answer.before = fields[4];
        answer.after = fields[5];
    }
    return answer;
}

std::string UserName(uid_t uid)
{
    const passwd* pw = ::getpwuid(uid);
    return pw ? pw->pw_name : std::to_string(uid);
}

// The lock folder is shared by every user, and only the owner of a file in
// it may remove it (the sticky bit).
bool SharedStickyLockFolder()
{
    struct stat st {};
    return ::stat(kUucpLockFolder, &st) == 0 && (st.st_mode & S_ISVTX) && (st.st_mode & S_IWOTH);
}

}  // namespace

// Every form of lock file and every other thing at the lock path, for the
// same user, another user and root, fresh and an hour old: a live holder
// makes the port busy; a lock that holds nothing goes and the port opens; one
// that cannot go is said to be left by an ended program; a file that names
// no process counts as a lock being written while it is fresh and holds
// nothing once it is old; what is not a plain file is no lock file and
// fails the open at once. Whatever is left is left byte for byte.
TEST(LockFile, EveryLockFileGetsOneClearAnswerAtOnce)
{
    if (::access(kUucpLockFolder, W_OK) != 0)
        GTEST_SKIP() << kUucpLockFolder << " is not writable for this user";
    test_env::Sleeper holder;
    ASSERT_GT(holder.pid, 0);
    const pid_t ended = EndedPid();
    ASSERT_FALSE(Lives(ended));

    std::vector<Case> cases;
    const struct {
        const char* name;
        Who who;
    } users[] = {{"same user", Who::Self}, {"another user's, opened as an ordinary user", Who::Nobody},
                 {"an ordinary user's, opened as root", Who::Root}};
    const struct {
        const char* name;
        std::string (*form)(pid_t);
    } forms[] = {{"ASCII", Ascii}, {"minicom", Minicom}, {"Qt", QtForm}, {"4-byte binary", Binary}};
    for (const auto& user : users) {
        const bool removable = user.who != Who::Nobody;
        const OpenFailure stale = removable ? OpenFailure::None : OpenFailure::StaleLock;
        for (const bool old : {false, true}) {
            const int seconds = old ? 3600 : 0;
            const std::string age = old ? ", old" : ", fresh";
            for (const auto& form : forms) {
                cases.push_back({std::string(form.name) + " live, " + user.name + age, Kind::File,
                                 form.form(holder.pid), seconds, user.who, false, OpenFailure::Busy, true});
                cases.push_back({std::string(form.name) + " ended, " + user.name + age, Kind::File,
                                 form.form(ended), seconds, user.who, false, stale, !removable});
            }
            for (const std::string& bytes : {std::string(), std::string("garbage\n"), std::string("0\n"),
                                             std::string("-42\n"), std::string(4, '\0')}) {
                cases.push_back({"names no process " + Printable(bytes) + ", " + user.name + age, Kind::File, bytes,
                                 seconds, user.who, false, old ? stale : OpenFailure::Busy, old ? !removable : true});
            }
        }
    }
    // The link's own rule, whatever age Qt's check would take for old.
    cases.push_back({"names no process, 20 s old", Kind::File, "garbage\n", 20, Who::Self, false, OpenFailure::None,
                     false});
    // Four bytes that end in zeros are a binary process id, whatever text
    // they begin with.
    for (const char* bytes : {"5\n\0\0", "1\n\0\0"}) {
        const std::string b(bytes, 4);
        int32_t pid = 0;
        std::memcpy(&pid, b.data(), sizeof pid);
        const bool lives = Lives(pid);
        cases.push_back({"binary " + std::to_string(pid) + ", " + Printable(b), Kind::File, b,
                         0, Who::Self, false, lives ? OpenFailure::Busy : OpenFailure::None, lives});
    }
    for (const Who who : {Who::Self, Who::Nobody}) {
        const std::string user = who == Who::Self ? ", same user" : ", root's, opened as an ordinary user";
        for (const auto& [kind, name] : {std::pair{Kind::Fifo, "FIFO"},
                                         std::pair{Kind::LinkToZero, "link to /dev/zero"},
                                         std::pair{Kind::LinkToFile, "link to a plain file"},
                                         std::pair{Kind::Folder, "folder"}, std::pair{Kind::Socket, "socket"},
                                         std::pair{Kind::Device, "device"}})
            cases.push_back({name + user, kind, "", 0, who, false, OpenFailure::NotALockFile, true});
    }
    cases.push_back({"unreadable, root's, opened as an ordinary user", Kind::UnreadableFile, Ascii(holder.pid), 0,
                     Who::Nobody, false, OpenFailure::LockUnreadable, true});
    cases.push_back(
        {"no lock folder", Kind::File, "", 0, Who::Nobody, true, OpenFailure::NoLockFolder, false, false});
    cases.push_back({"ended, in a lock folder that cannot be written", Kind::File, Ascii(ended), 3600, Who::Nobody,
                     true, OpenFailure::StaleLock, true});
    cases.push_back({"live, in a lock folder that cannot be written", Kind::File, Ascii(holder.pid), 0,
                     Who::Nobody, true, OpenFailure::Busy, true});

    int skipped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (NeedsRoot(c) && !IsRoot()) {
            ++skipped;
            continue;
        }
        if (c.who == Who::Nobody && !c.lockedFolder && c.stays && c.expect == OpenFailure::StaleLock &&
            !SharedStickyLockFolder()) {
            ++skipped;
            continue;
        }
        Terminal line;
        const Answer answer = OpenInChild(c, line);
        RemoveAt(line.lockPath);
        if (!answer.note.empty()) {
            std::cerr << c.name << ": skipped, " << answer.note << "\n";
            ++skipped;
            continue;
        }
        if (!answer.answered) {
            ADD_FAILURE() << "no answer: the open hung or the child failed";
            continue;
        }
        EXPECT_EQ(answer.failure, static_cast<int>(c.expect)) << answer.text;
        if (c.stays) {
            EXPECT_EQ(answer.after, answer.before);
        } else {
            EXPECT_EQ(answer.after, "") << "left at the lock path";
        }
        switch (c.expect) {
        case OpenFailure::None: EXPECT_EQ(answer.text, ""); break;
        case OpenFailure::Busy:
            // Names the lock file, and its process, or that it may still be
            // being written.
            EXPECT_NE(answer.text.find(line.path), std::string::npos) << answer.text;
            EXPECT_NE(answer.text.find(line.lockPath), std::string::npos) << answer.text;
            if (UucpLockPid(c.bytes) == holder.pid) {
                EXPECT_NE(answer.text.find("process " + std::to_string(holder.pid)), std::string::npos) << answer.text;
            } else if (UucpLockPid(c.bytes) == 0) {
                EXPECT_NE(answer.text.find("may still be being written"), std::string::npos) << answer.text;
            }
            break;
        case OpenFailure::NoLockFolder:
            EXPECT_NE(answer.text.find(kUucpLockFolder), std::string::npos) << answer.text;
            EXPECT_NE(answer.text.find(std::strerror(EACCES)), std::string::npos) << answer.text;
            break;
        default:
            EXPECT_NE(answer.text.find(line.lockPath), std::string::npos) << answer.text;
            EXPECT_NE(answer.text.find(line.path), std::string::npos) << answer.text;
            EXPECT_EQ(answer.text.find("another program"), std::string::npos) << answer.text;
            if ((c.expect == OpenFailure::StaleLock && !c.lockedFolder) || c.expect == OpenFailure::LockUnreadable) {
                EXPECT_NE(answer.text.find(UserName(0)), std::string::npos) << "whose file it is: " << answer.text;
            }
            if (c.expect == OpenFailure::NotALockFile) {
                EXPECT_LT(answer.seconds, 1.0) << "not at once";
            }
            break;
        }
    }
    if (skipped > 0)
        std::cerr << skipped << " of " << cases.size() << " cases need root or a shared sticky lock folder here\n";
}

// A copy of the program killed while it holds a port leaves its lock file
// behind: the same user's next open removes it, another user is told that an
// ended program's lock file holds the port and whose it is.
TEST(LockFile, AKilledCopyOfTheProgramLeavesNoPortBusy)
{
    if (::access(kUucpLockFolder, W_OK) != 0)
        GTEST_SKIP() << kUucpLockFolder << " is not writable for this user";
    Terminal line;
    // A pseudo-terminal stays in the exclusive use the killed copy set while
    // its other end is open (a real port is released with its last user):
    // an open handle taken first ends that afterwards.
    const int held = ::open(line.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(held, 0) << line.path;
    {
        // The copy's link stays open until the copy is killed.
        test_env::Sleeper copy([&line] { return (new SerialLink)->OpenDevice(line.path); });
        ASSERT_TRUE(copy.ready) << "the copy could not open " << line.path;
    }
    EXPECT_EQ(::ioctl(held, TIOCNXCL), 0);
    ::close(held);
    const std::string left = Snapshot(line.lockPath);
    ASSERT_NE(left, "") << "the killed copy left no lock file";

    if (IsRoot() && SharedStickyLockFolder()) {
        const Case asNobody{"another user", Kind::File, "", 0, Who::Nobody, false, OpenFailure::StaleLock,
                            true, false};
        const Answer answer = OpenInChild(asNobody, line);
        ASSERT_TRUE(answer.answered) << answer.note;
        EXPECT_EQ(answer.failure, static_cast<int>(OpenFailure::StaleLock)) << answer.text;
        EXPECT_NE(answer.text.find(line.lockPath), std::string::npos) << answer.text;
        EXPECT_NE(answer.text.find(UserName(0)), std::string::npos) << answer.text;
        EXPECT_EQ(Snapshot(line.lockPath), left);
    }
    SerialLink link;
    EXPECT_TRUE(link.OpenDevice(line.path)) << link.OpenFailureText() << " (" << link.LastError() << ")";
    link.ClosePort();
    EXPECT_EQ(Snapshot(line.lockPath), "") << "a lock file is left behind";
}
