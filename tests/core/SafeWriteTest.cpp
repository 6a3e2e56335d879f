// The file-writing helper: what a write leaves in the file, which paths it
// follows, whose file it stays (mode, ACL and attributes included), the
// write in place where the file cannot be replaced, what it removes and what
// it leaves alone, what it says on failure, a file-size limit, and a real
// full disk where the machine lets a test mount one.
#include "core/SafeWrite.h"

#include "core/FileLock.h"
#include "core/FileRead.h"

#include "SafeWriteFaults.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SafeWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("vq68_safewrite_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        SetSafeWriteFault(std::nullopt);
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path dir_;
};

std::string Pattern(std::size_t n, char first)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(first + i % 23);
    return s;
}

}  // namespace

TEST_F(SafeWriteTest, WhatTheFileHoldsAfterwards)
{
    const std::string longOld = Pattern(3 * kSafeWriteChunk + 100, 'a');
    const std::string fresh = Pattern(kSafeWriteChunk + 7, 'A');
    struct Case {
        const char* name;
        std::optional<std::string> old;
        SafeWriteMode mode;
        std::string expected;
    };
    const Case cases[] = {
        {"new file", std::nullopt, SafeWriteMode::KeepTail, fresh},
        {"replace a longer file", longOld, SafeWriteMode::Replace, fresh},
        {"keep the tail of a longer file", longOld, SafeWriteMode::KeepTail, fresh + longOld.substr(fresh.size())},
        {"keep the tail of a shorter file", std::string("xyz"), SafeWriteMode::KeepTail, fresh},
        {"empty over an empty file", std::string(), SafeWriteMode::Replace, std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "f.bin");
        if (c.old)
            Write("f.bin", *c.old);
        const std::string bytes = c.old && c.old->empty() ? std::string() : fresh;
        ASSERT_TRUE(SafeWriteFile(Path("f.bin"), bytes, c.mode));
        EXPECT_EQ(Read("f.bin"), c.expected);
        EXPECT_EQ(safe_write_faults::FolderBytes(dir_).size(), 1u) << "no temporary file stays";
    }
}

TEST_F(SafeWriteTest, LinksPermissionsAndPathsThatCannotBeWritten)
{
    // A symbolic link: the file it points to is written, the link stays.
    Write("target.bin", "old");
    fs::create_symlink(dir_ / "target.bin", dir_ / "link.bin");
    ASSERT_TRUE(SafeWriteFile(Path("link.bin"), "new", SafeWriteMode::Replace));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.bin"));
    EXPECT_EQ(Read("target.bin"), "new");

    // The file keeps its permission bits.
    fs::permissions(dir_ / "target.bin", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(SafeWriteFile(Path("target.bin"), "again", SafeWriteMode::Replace));
    EXPECT_EQ(fs::status(dir_ / "target.bin").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A folder, or a folder that is missing: refused, nothing created.
    fs::create_directories(dir_ / "folder.bin");
    const auto before = safe_write_faults::FolderBytes(dir_);
    EXPECT_FALSE(SafeWriteFile(Path("folder.bin"), "x", SafeWriteMode::Replace));
    EXPECT_FALSE(SafeWriteFile(Path("missing/f.bin"), "x", SafeWriteMode::Replace));
    EXPECT_EQ(safe_write_faults::FolderDifference(before, safe_write_faults::FolderBytes(dir_)), "");
}

// A real full disk: a small tmpfs filled up. Needs the right to mount; skips
// itself otherwise.
TEST_F(SafeWriteTest, RealFullDisk)
{
    const fs::path mnt = dir_ / "small";
    fs::create_directories(mnt);
    if (geteuid() != 0 || ::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    struct Unmount {
        fs::path p;
        ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
    } unmount{mnt};

    const std::string old = Pattern(20000, 'a');
    std::ofstream(mnt / "doc.dat", std::ios::binary) << old;
    {
        // Fill what is left.
        std::ofstream fill(mnt / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 64 && fill; ++i)
            fill.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
    }
    const auto before = safe_write_faults::FolderBytes(mnt);
    EXPECT_FALSE(SafeWriteFile((mnt / "doc.dat").string(), Pattern(30000, 'A'), SafeWriteMode::KeepTail));
    EXPECT_EQ(safe_write_faults::FolderDifference(before, safe_write_faults::FolderBytes(mnt)), "");

    // Room again: the same write goes through.
    fs::remove(mnt / "filler");
    ASSERT_TRUE(SafeWriteFile((mnt / "doc.dat").string(), Pattern(30000, 'A'), SafeWriteMode::KeepTail));
    std::ifstream in(mnt / "doc.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), Pattern(30000, 'A'));
}

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kSharedGroup = 4321;  // a group nobody belongs to in these tests
constexpr uid_t kOtherUser = 1234;

struct Outcome {
    bool ok = false;
    std::string reason;
};

// Runs a write in a child process, after prepare (false: the child gives
// up), and brings back its result and reason.
Outcome WriteInChild(const std::function<bool()>& prepare, const std::string& path, std::string_view bytes,
                     SafeWriteMode mode)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return Outcome{false, "no pipe"};
    const pid_t pid = ::fork();
    if (pid < 0)
        return Outcome{false, "no child"};
    if (pid == 0) {
        ::close(fds[0]);
        if (!prepare())
            ::_exit(2);
        const bool ok = SafeWriteFile(path, bytes, mode);
        const std::string reply = (ok ? "1" : "0") + SafeWriteLastError();
        const bool sent = ::write(fds[1], reply.data(), reply.size()) == static_cast<ssize_t>(reply.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(fds[1]);
    std::string reply;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        reply.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return Outcome{false, "child ended by signal " + std::to_string(WTERMSIG(status))};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty())
        return Outcome{false, "child failed"};
    return Outcome{reply[0] == '1', reply.substr(1)};
}

bool BecomeNobody(const std::vector<gid_t>& groups)
{
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// Runs a write in a child process as the unprivileged user nobody (with the
// extra groups given) and brings back its result and reason. Only root can
// do this; otherwise nullopt.
std::optional<Outcome> WriteAsNobody(const std::vector<gid_t>& groups, const std::string& path,
                                     std::string_view bytes, SafeWriteMode mode)
{
    if (geteuid() != 0)
        return std::nullopt;
    return WriteInChild([&] { return BecomeNobody(groups); }, path, bytes, mode);
}

struct Owner {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    ino_t inode;
};

Owner OwnerOf(const fs::path& p)
{
    struct stat st {};
    ::stat(p.c_str(), &st);
    return {st.st_uid, st.st_gid, static_cast<mode_t>(st.st_mode & 07777), st.st_ino};
}

// The bytes the file system holds for a file, beyond its end included.
long long AllocatedBytes(const fs::path& p)
{
    struct stat st {};
    ::stat(p.c_str(), &st);
    return static_cast<long long>(st.st_blocks) * 512;
}

}  // namespace

// Names near the 255-byte limit: the temporary file must fit beside them.
TEST_F(SafeWriteTest, NamesUpToTheLongestAllowed)
{
    std::vector<std::string> names;
    for (std::size_t n = 241; n <= 255; ++n)
        names.push_back(std::string(n - 4, 'n') + ".dat");
    std::string accented = "a";  // 255 bytes of two-byte characters after one letter
    while (accented.size() < 255)
        accented += "\xC3\xA9";
    names.push_back(accented);
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        ASSERT_TRUE(SafeWriteFile(Path(name), "first", SafeWriteMode::Replace)) << SafeWriteLastError();
        ASSERT_TRUE(SafeWriteFile(Path(name), "second", SafeWriteMode::KeepTail)) << SafeWriteLastError();
        EXPECT_EQ(Read(name), "second");
        EXPECT_EQ(safe_write_faults::FolderBytes(dir_).size(), 1u) << "no temporary file stays";
        fs::remove(dir_ / name);
    }
}

// A link whose file does not exist yet: the file it names is created.
TEST_F(SafeWriteTest, LinkToAFileNotYetThere)
{
    fs::create_directories(dir_ / "sub");
    fs::create_symlink("sub/doc.dat", dir_ / "relative.dat");
    fs::create_symlink(dir_ / "sub" / "abs.dat", dir_ / "absolute.dat");
    fs::create_symlink("absolute.dat", dir_ / "chain.dat");
    fs::create_symlink("nowhere/doc.dat", dir_ / "broken.dat");

    ASSERT_TRUE(SafeWriteFile(Path("relative.dat"), "rel", SafeWriteMode::KeepTail)) << SafeWriteLastError();
    EXPECT_EQ(Read("sub/doc.dat"), "rel");
    ASSERT_TRUE(SafeWriteFile(Path("chain.dat"), "abs", SafeWriteMode::Replace)) << SafeWriteLastError();
    EXPECT_EQ(Read("sub/abs.dat"), "abs");
    for (const char* link : {"relative.dat", "absolute.dat", "chain.dat"})
        EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;

    // A link into a folder that is missing: refused, and said why.
    EXPECT_FALSE(SafeWriteFile(Path("broken.dat"), "x", SafeWriteMode::Replace));
    EXPECT_EQ(SafeWriteLastError(), "no such file or folder");
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

namespace {

// The pid of a process that has ended.
pid_t EndedPid()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    if (pid > 0)
        ::waitpid(pid, nullptr, 0);
    return pid;
}

}  // namespace

// Temporary files that an interrupted write of a file left behind go when
// the helper next writes that file. A live write holds its temporary file
// locked, so the lock alone tells: a file of a process id that runs here
// (process 1 runs in every namespace, and a container's main process is
// process 1 each time it starts; this very process may have the id of an
// earlier run's) is a leftover when no one holds it locked. Nothing else
// goes: not those held locked, not those of other files or of another user,
// not a name of a file with more links, not a symbolic link, and not
// look-alike names.
TEST_F(SafeWriteTest, OnlyTheFilesOwnLeftoversGo)
{
    const pid_t ended = EndedPid();
    ASSERT_GT(ended, 0);
    const std::string gone = std::to_string(ended);
    const std::string running = std::to_string(getppid());
    const std::string self = std::to_string(getpid());
    // A name so long that its temporary names are cut.
    const std::string longName = std::string(250, 'n') + ".dat";
    const std::string longSuffix = ".~" + gone + "-1.tmp";
    const std::string longLeftover = longName.substr(0, 255 - longSuffix.size()) + longSuffix;

    fs::create_directories(dir_ / "other");
    const std::vector<std::string> leftovers = {"doc.dat.~" + gone + "-1.tmp",
                                                "doc.dat.~" + gone + "-17.tmp",
                                                longLeftover,
                                                "doc.dat.~1-1.tmp",
                                                "doc.dat.~" + running + "-6.tmp",
                                                "doc.dat.~" + self + "-7.tmp"};
    const std::vector<std::string> kept = {
        "doc.dat.~" + gone + "-2.tmp",  // someone holds it locked
        "doc.dat.~1-2.tmp",             // so too, in another namespace's process 1
        "Setting.ini.~" + gone + "-17.tmp", "x.~" + gone + "-3.tmp", "notes.~99999-1.tmp", "report.~2023-11.tmp",
        "doc.~" + gone + "-1.tmp", "xdoc.dat.~" + gone + "-1.tmp", "doc.dat.~0" + gone + "-1.tmp",
        "doc.dat.~" + gone + ".tmp", "doc.dat.~" + gone + "-1.tmp.bak", "doc.dat.~abc-1.tmp",
        longName.substr(0, 254 - longSuffix.size()) + longSuffix,  // not cut as the helper cuts
        "other/doc.dat.~" + gone + "-1.tmp"};                      // another folder
    for (const auto& n : leftovers)
        Write(n, "partial");
    for (const auto& n : kept)
        Write(n, "keep");
    const int lockFd = ::open((dir_ / ("doc.dat.~" + gone + "-2.tmp")).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
    const int lockFd1 = ::open((dir_ / "doc.dat.~1-2.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lockFd1, 0);
    ASSERT_EQ(::flock(lockFd1, LOCK_EX), 0);

    // Names of the file's own naming that are not the helper's leftovers.
    Write("precious.txt", "keep");
    fs::create_hard_link(dir_ / "precious.txt", dir_ / ("doc.dat.~" + gone + "-3.tmp"));
    Write("linked.txt", "keep");
    fs::create_symlink("linked.txt", dir_ / ("doc.dat.~" + gone + "-4.tmp"));
    const std::string othersFile = "doc.dat.~" + gone + "-5.tmp";
    Write(othersFile, "keep");
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((dir_ / othersFile).c_str(), kNobody, kNobody), 0);
    }

    ASSERT_TRUE(SafeWriteFile(Path("doc.dat"), "saved", SafeWriteMode::KeepTail));
    ASSERT_TRUE(SafeWriteFile(Path(longName), "saved", SafeWriteMode::KeepTail));
    ::close(lockFd);
    ::close(lockFd1);
    for (const auto& n : leftovers)
        EXPECT_FALSE(fs::exists(dir_ / n)) << n;
    for (const auto& n : kept)
        EXPECT_EQ(Read(n), "keep") << n;
    EXPECT_EQ(Read("doc.dat"), "saved");
    EXPECT_EQ(Read("doc.dat.~" + gone + "-3.tmp"), "keep");
    EXPECT_EQ(fs::hard_link_count(dir_ / "precious.txt"), 2u);
    EXPECT_TRUE(fs::is_symlink(dir_ / ("doc.dat.~" + gone + "-4.tmp")));
    EXPECT_EQ(Read("linked.txt"), "keep");
    if (root) {
        EXPECT_EQ(Read(othersFile), "keep") << "another user's file";
    }
}

// An empty path names no file: refused before anything in the current
// folder is touched.
TEST_F(SafeWriteTest, AnEmptyPathIsRefusedBeforeAnything)
{
    const std::string gone = std::to_string(EndedPid());
    Write(".~" + gone + "-1.tmp", "partial");
    Write("notes.~" + gone + "-1.tmp", "partial");
    Write("notes.txt", "mine");
    const fs::path cwd = fs::current_path();
    fs::current_path(dir_);
    const auto before = safe_write_faults::FolderBytes(dir_);
    EXPECT_FALSE(SafeWriteFile("", "x", SafeWriteMode::Replace));
    const std::string reason = SafeWriteLastError();
    const auto after = safe_write_faults::FolderBytes(dir_);
    fs::current_path(cwd);
    EXPECT_EQ(reason, "no file name");
    EXPECT_EQ(safe_write_faults::FolderDifference(before, after), "");
}

// Who owns the file and who may use it stays as it was: the new file takes
// the old one's owner, group and mode, and where the saver may not give it
// those, or may not make a file beside it, the file is written in place.
TEST_F(SafeWriteTest, OwnerGroupAndModeStay)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of other users";
    const auto make = [&](const fs::path& p, uid_t uid, gid_t gid, mode_t mode) {
        std::ofstream(p, std::ios::binary) << Pattern(5000, 'a');
        ASSERT_EQ(::chown(p.c_str(), uid, gid), 0);
        ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    };
    const auto folder = [&](const std::string& name, uid_t uid, mode_t mode) {
        const fs::path d = dir_ / name;
        fs::create_directories(d);
        EXPECT_EQ(::chown(d.c_str(), uid, uid), 0);
        EXPECT_EQ(::chmod(d.c_str(), mode), 0);
        return d;
    };
    struct Case {
        const char* name;
        fs::path file;
        uid_t uid;
        gid_t gid;
        mode_t mode;
        bool asRoot;          // else as nobody, in the shared group
        bool replacedByRename;  // else written in place
    };
    const Case cases[] = {
        {"root saves another user's shared file", folder("a", 0, 0755) / "doc.dat", kOtherUser, kSharedGroup, 0640,
         true, true},
        {"root keeps the set-group-ID bit", folder("b", 0, 0755) / "doc.dat", kOtherUser, kOtherUser, 02750,
         true, true},
        {"own file of a group the saver is in", folder("c", kNobody, 0755) / "doc.dat", kNobody, kSharedGroup, 0660,
         false, true},
        {"another user's writable file", folder("d", kNobody, 0755) / "doc.dat", kOtherUser, kSharedGroup, 0664,
         false, false},
        {"writable file in a read-only folder", folder("e", 0, 0755) / "doc.dat", 0, 0, 0666, false, false},
        {"another user's writable file in a sticky folder", folder("f", 0, 01777) / "doc.dat", kOtherUser,
         kOtherUser, 0666, false, false},
        // A write by an ordinary user clears the set-ID bits of the file written.
        {"own set-user-ID file", folder("g", kNobody, 0755) / "doc.dat", kNobody, kNobody, 04755, false, true},
        {"own set-group-ID file", folder("h", kNobody, 0755) / "doc.dat", kNobody, kNobody, 02775, false, true},
        {"own set-user-ID file in a read-only folder", folder("i", 0, 0755) / "doc.dat", kNobody, kNobody, 04755,
         false, false},
        {"own set-group-ID file in a read-only folder", folder("j", 0, 0755) / "doc.dat", kNobody, kNobody, 02775,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.file, c.uid, c.gid, c.mode);
        const Owner before = OwnerOf(c.file);
        const std::string fresh = Pattern(3000, 'A');
        if (c.asRoot) {
            ASSERT_TRUE(SafeWriteFile(c.file.string(), fresh, SafeWriteMode::Replace)) << SafeWriteLastError();
        } else {
            const auto out = WriteAsNobody({kNobody, kSharedGroup}, c.file.string(), fresh, SafeWriteMode::Replace);
            ASSERT_TRUE(out);
            ASSERT_TRUE(out->ok) << out->reason;
        }
        std::ifstream in(c.file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), fresh);
        const Owner after = OwnerOf(c.file);
        EXPECT_EQ(after.uid, before.uid);
        EXPECT_EQ(after.gid, before.gid);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.inode != before.inode, c.replacedByRename);
        EXPECT_EQ(safe_write_faults::FolderBytes(c.file.parent_path()).size(), 1u) << "no temporary file stays";
    }
}

// Why a write failed, in the words the file-error message shows.
TEST_F(SafeWriteTest, SaysWhyAWriteFailed)
{
    fs::create_directories(dir_ / "folder.dat");
    EXPECT_FALSE(SafeWriteFile(Path("folder.dat"), "x", SafeWriteMode::Replace));
    EXPECT_EQ(SafeWriteLastError(), "it is a folder");
    EXPECT_FALSE(SafeWriteFile(Path("missing/f.dat"), "x", SafeWriteMode::Replace));
    EXPECT_EQ(SafeWriteLastError(), "no such file or folder");
    Write("doc.dat", "old");
    SetSafeWriteFault(SafeWriteFault{SafeWriteStep::Write, 1});
    EXPECT_FALSE(SafeWriteFile(Path("doc.dat"), "x", SafeWriteMode::Replace));
    EXPECT_EQ(SafeWriteLastError(), "no space left on device");
    SetSafeWriteFault(std::nullopt);
    ASSERT_TRUE(SafeWriteFile(Path("doc.dat"), "x", SafeWriteMode::Replace));
    EXPECT_EQ(SafeWriteLastError(), "");

    if (geteuid() != 0)
        GTEST_SKIP() << "the cases of other users need root";
    const fs::path readOnly = dir_ / "readonly";
    fs::create_directories(readOnly);
    std::ofstream(readOnly / "mine.dat") << "old";
    ASSERT_EQ(::chmod((readOnly / "mine.dat").c_str(), 0644), 0);
    struct Case {
        const char* name;
        fs::path path;
        const char* reason;
    };
    const Case cases[] = {
        {"a new file in a read-only folder", readOnly / "new.dat", "the folder is read-only"},
        {"a file the saver may not write", readOnly / "mine.dat", "permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = safe_write_faults::FolderBytes(readOnly);
        const auto out = WriteAsNobody({kNobody}, c.path.string(), "x", SafeWriteMode::Replace);
        ASSERT_TRUE(out);
        EXPECT_FALSE(out->ok);
        EXPECT_EQ(out->reason, c.reason);
        EXPECT_EQ(safe_write_faults::FolderDifference(before, safe_write_faults::FolderBytes(readOnly)), "");
    }

    // A file system mounted read-only.
    const fs::path mnt = dir_ / "ro";
    fs::create_directories(mnt);
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    EXPECT_FALSE(SafeWriteFile((mnt / "doc.dat").string(), "x", SafeWriteMode::Replace));
    EXPECT_EQ(SafeWriteLastError(), "read-only file system");
    ::umount2(mnt.c_str(), MNT_DETACH);
}

// The write in place: a full disk fails before any byte of the old file
// changes, a file that does not grow is written even then, and a write or
// sync that fails on the way puts the old bytes back.
TEST_F(SafeWriteTest, WriteInPlaceOnAFullDiskAndOnFailures)
{
    const fs::path mnt = dir_ / "small";
    fs::create_directories(mnt);
    if (geteuid() != 0 || ::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        GTEST_SKIP() << "needs root and a small tmpfs";
    struct Unmount {
        fs::path p;
        ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
    } unmount{mnt};

    // A file nobody may write, in a folder where nobody may not make one.
    const fs::path doc = mnt / "doc.dat";
    const std::string old = Pattern(20000, 'a');
    std::ofstream(doc, std::ios::binary) << old;
    ASSERT_EQ(::chmod(doc.c_str(), 0666), 0);
    {
        std::ofstream fill(mnt / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 64 && fill; ++i)
            fill.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
    }
    const auto before = safe_write_faults::FolderBytes(mnt);
    auto out = WriteAsNobody({kNobody}, doc.string(), Pattern(30000, 'A'), SafeWriteMode::KeepTail);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_EQ(out->reason, "no space left on device");
    EXPECT_EQ(safe_write_faults::FolderDifference(before, safe_write_faults::FolderBytes(mnt)), "");

    // The same length, and a shorter file, need no room.
    out = WriteAsNobody({kNobody}, doc.string(), Pattern(20000, 'B'), SafeWriteMode::KeepTail);
    ASSERT_TRUE(out && out->ok) << (out ? out->reason : "");
    EXPECT_EQ(safe_write_faults::FolderBytes(mnt)["doc.dat"], Pattern(20000, 'B'));
    out = WriteAsNobody({kNobody}, doc.string(), Pattern(9000, 'C'), SafeWriteMode::Replace);
    ASSERT_TRUE(out && out->ok) << (out ? out->reason : "");
    EXPECT_EQ(safe_write_faults::FolderBytes(mnt)["doc.dat"], Pattern(9000, 'C'));

    // With room, a longer file; then every write, the sync and the close
    // failing in turn leave the old bytes.
    fs::remove(mnt / "filler");
    out = WriteAsNobody({kNobody}, doc.string(), Pattern(30000, 'D'), SafeWriteMode::KeepTail);
    ASSERT_TRUE(out && out->ok) << (out ? out->reason : "");
    EXPECT_EQ(safe_write_faults::FolderBytes(mnt)["doc.dat"], Pattern(30000, 'D'));
    EXPECT_EQ(OwnerOf(doc).uid, 0u);

    const auto kept = safe_write_faults::FolderBytes(mnt);
    struct Attempt {
        SafeWriteMode mode;
        std::size_t size;
    };
    for (const Attempt a : {Attempt{SafeWriteMode::KeepTail, 40000}, Attempt{SafeWriteMode::KeepTail, 12000},
                            Attempt{SafeWriteMode::Replace, 12000}}) {
        std::vector<SafeWriteFault> faults = {{SafeWriteStep::Sync, 1}, {SafeWriteStep::Close, 1}};
        for (std::size_t n = 1; n <= (a.size + kSafeWriteChunk - 1) / kSafeWriteChunk; ++n)
            faults.push_back({SafeWriteStep::Write, static_cast<int>(n)});
        for (const SafeWriteFault& f : faults) {
            SCOPED_TRACE(std::to_string(a.size) + " bytes, " + safe_write_faults::FaultName(f));
            SetSafeWriteFault(f);
            out = WriteAsNobody({kNobody}, doc.string(), Pattern(a.size, 'E'), a.mode);
            SetSafeWriteFault(std::nullopt);
            ASSERT_TRUE(out);
            EXPECT_FALSE(out->ok);
            EXPECT_EQ(out->reason, "no space left on device");
            EXPECT_EQ(safe_write_faults::FolderDifference(kept, safe_write_faults::FolderBytes(mnt)), "");
        }
    }
}

// A folder that lets a file be made but none removed or renamed (an
// append-only folder): the file is written in place, no temporary file
// left there for good.
TEST_F(SafeWriteTest, AFolderThatRefusesTheRename)
{
    const fs::path folder = dir_ / "append-only";
    fs::create_directories(folder);
    std::ofstream(folder / "doc.dat", std::ios::binary) << Pattern(5000, 'a');
    const auto setAppendOnly = [&](bool on) { return test_env::SetAppendOnly(folder, on); };
    if (!setAppendOnly(true))
        GTEST_SKIP() << "cannot make an append-only folder here";
    struct Clear {
        std::function<bool(bool)> set;
        ~Clear() { set(false); }
    } clear{setAppendOnly};

    const ino_t before = OwnerOf(folder / "doc.dat").inode;
    ASSERT_TRUE(SafeWriteFile((folder / "doc.dat").string(), Pattern(3000, 'B'), SafeWriteMode::KeepTail))
        << SafeWriteLastError();
    clear.set(false);
    EXPECT_EQ(Read("append-only/doc.dat"), Pattern(3000, 'B') + Pattern(5000, 'a').substr(3000));
    EXPECT_EQ(OwnerOf(folder / "doc.dat").inode, before);

    // A new file there is the only file made.
    setAppendOnly(true);
    ASSERT_TRUE(SafeWriteFile((folder / "new.dat").string(), "new", SafeWriteMode::KeepTail)) << SafeWriteLastError();
    clear.set(false);
    EXPECT_EQ(Read("append-only/new.dat"), "new");
    EXPECT_EQ(safe_write_faults::FolderBytes(folder).size(), 2u) << "no temporary file stays";
}

// A write over the file-size limit fails as any failed write does (the
// program ignores SIGXFSZ): the reason is said, the old file stays byte for
// byte and no temporary file is left, whether the file is replaced or
// written in place.
TEST_F(SafeWriteTest, AFileSizeLimitFailsTheWrite)
{
    constexpr rlim_t kLimit = 8192;
    const auto underLimit = [&](bool asNobody) {
        return [=] {
            const struct rlimit limit = {kLimit, kLimit};
            return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0 &&
                   (!asNobody || BecomeNobody({kNobody}));
        };
    };
    struct Case {
        const char* name;
        std::size_t oldSize;
        std::size_t newSize;
        bool asNobody;  // in a folder nobody may not write: written in place
    };
    const Case cases[] = {
        {"a longer file", 3000, 20000, false},
        {"a file already over the limit", 20000, 20000, false},
        {"a longer file written in place", 3000, 20000, true},
        {"a file over the limit written in place", 20000, 20000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asNobody && geteuid() != 0)
            GTEST_SKIP() << "the cases as another user need root";
        fs::remove(dir_ / "doc.dat");
        Write("doc.dat", Pattern(c.oldSize, 'a'));
        ASSERT_EQ(::chmod((dir_ / "doc.dat").c_str(), 0666), 0);
        const auto before = safe_write_faults::FolderBytes(dir_);
        const Outcome out = WriteInChild(underLimit(c.asNobody), Path("doc.dat"), Pattern(c.newSize, 'A'),
                                         SafeWriteMode::KeepTail);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.reason, "the file is too large for this system");
        EXPECT_EQ(safe_write_faults::FolderDifference(before, safe_write_faults::FolderBytes(dir_)), "");
    }
}

namespace {

// An access ACL in the form the system keeps it in its extended attribute:
// a version (2), then entries of tag, permissions and id, sorted by tag.
std::string AclValue(const std::vector<std::array<std::uint32_t, 3>>& entries)
{
    std::string v;
    const auto put = [&](std::uint32_t x, int bytes) {
        for (int i = 0; i < bytes; ++i)
            v += static_cast<char>((x >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const auto& [tag, perm, id] : entries) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    return v;
}

// An extended attribute's value; nullopt when the file has none of that name.
std::optional<std::string> Attribute(const fs::path& p, const char* name)
{
    char buf[1024];
    const ssize_t n = ::lgetxattr(p.c_str(), name, buf, sizeof buf);
    if (n < 0)
        return std::nullopt;
    return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace

// The file's access ACL and the user's extended attributes stay through a
// save, and so does its mode (whose group bits are the ACL's mask).
TEST_F(SafeWriteTest, AclAndUserAttributesStay)
{
    constexpr std::uint32_t kUndefined = 0xFFFFFFFF;
    const std::string note = "kept with the file";
    struct Case {
        const char* name;
        bool asNobody;            // the owner, in a folder of its own
        std::uint32_t ownerPerm;  // rw, or w: its attributes cannot be read to be carried over
        bool fileAcl;             // else the folder has a default ACL, the file none
        bool replaced;            // else written in place
    };
    const Case cases[] = {
        {"saved by its owner", false, 6, true, true},
        {"a file without an ACL in a folder with a default one", false, 6, false, true},
        {"saved by its owner nobody", true, 6, true, true},
        {"saved by its owner nobody, who may not read it", true, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asNobody && geteuid() != 0)
            GTEST_SKIP() << "the cases as another user need root";
        // The owner, the user nobody r, owning group r, mask rw, others nothing.
        const std::string acl = AclValue({{0x01, c.ownerPerm, kUndefined},
                                          {0x02, 4, kNobody},
                                          {0x04, 4, kUndefined},
                                          {0x10, 6, kUndefined},
                                          {0x20, 0, kUndefined}});
        const fs::path folder = dir_ / c.name;
        const fs::path doc = folder / "doc.dat";
        fs::create_directories(folder);
        std::ofstream(doc, std::ios::binary) << Pattern(5000, 'a');
        ASSERT_EQ(::chmod(doc.c_str(), 0640), 0);
        const bool set =
            ::setxattr(c.fileAcl ? doc.c_str() : folder.c_str(),
                       c.fileAcl ? "system.posix_acl_access" : "system.posix_acl_default", acl.data(), acl.size(),
                       0) == 0 &&
            ::setxattr(doc.c_str(), "user.note", note.data(), note.size(), 0) == 0;
        if (!set) {
            if (errno == ENOTSUP)
                GTEST_SKIP() << "the test folder's file system keeps no ACLs or user attributes";
            FAIL() << "setxattr: " << std::strerror(errno);
        }
        if (c.asNobody) {
            ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(::chown(doc.c_str(), kNobody, kNobody), 0);
        }
        const Owner before = OwnerOf(doc);
        const auto aclBefore = Attribute(doc, "system.posix_acl_access");
        ASSERT_EQ(aclBefore.has_value(), c.fileAcl);
        EXPECT_EQ(before.mode & 070, c.fileAcl ? 060u : 040u) << "the group bits show the mask";

        const std::string fresh = Pattern(3000, 'A');
        if (c.asNobody) {
            const auto out = WriteAsNobody({kNobody}, doc.string(), fresh, SafeWriteMode::Replace);
            ASSERT_TRUE(out);
            ASSERT_TRUE(out->ok) << out->reason;
        } else {
            ASSERT_TRUE(SafeWriteFile(doc.string(), fresh, SafeWriteMode::Replace)) << SafeWriteLastError();
        }
        const Owner after = OwnerOf(doc);
        EXPECT_EQ(after.inode != before.inode, c.replaced);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(Attribute(doc, "system.posix_acl_access"), aclBefore);
        EXPECT_EQ(Attribute(doc, "user.note"), note);
        EXPECT_EQ(safe_write_faults::FolderBytes(folder).size(), 1u) << "no temporary file stays";
    }
}

namespace {

// Makes the test folder one the writer may not make files in, so that the
// file is written in place: as root the write runs as nobody (prepare, in
// the child); otherwise the folder is read-only until the end of the scope.
struct InPlaceFolder {
    explicit InPlaceFolder(fs::path dir) : dir_(std::move(dir)) { ::chmod(dir_.c_str(), 0555); }
    ~InPlaceFolder() { ::chmod(dir_.c_str(), 0755); }
    // The writer's side, in the child.
    static bool Prepare() { return geteuid() != 0 || BecomeNobody({kNobody}); }
    fs::path dir_;
};

}  // namespace

// A write in place killed right after it reserved the room a longer file
// needs leaves the file exactly as it was: the reservation does not make the
// file longer. The room it reserved beyond the file's end is given back at
// the next write of the file, also when that write does not make it longer.
TEST_F(SafeWriteTest, AWriteInPlaceStoppedAfterReservingLeavesTheFile)
{
    const std::string old = "[Setting]\nLanguage=1\nWindowLeft=10\nWindowTop=20\n\n";
    const std::string next = "[Setting]\nLanguage=2\n";
    for (const SafeWriteMode mode : {SafeWriteMode::Replace, SafeWriteMode::KeepTail}) {
        SCOPED_TRACE(mode == SafeWriteMode::Replace ? "replace" : "keep tail");
        Write("Setting.ini", old);
        ASSERT_EQ(::chmod((dir_ / "Setting.ini").c_str(), 0666), 0);
        const ino_t inode = OwnerOf(dir_ / "Setting.ini").inode;
        InPlaceFolder folder(dir_);
        const Outcome out = WriteInChild(
            [] {
                SetSafeWriteFault(SafeWriteFault{SafeWriteStep::Write, 1, true});
                return InPlaceFolder::Prepare();
            },
            Path("Setting.ini"), "[Setting]\n" + std::string(50000, 'x') + "\n", mode);
        EXPECT_EQ(out.reason, "child ended by signal " + std::to_string(SIGKILL));
        EXPECT_EQ(Read("Setting.ini"), old);
        EXPECT_EQ(fs::file_size(dir_ / "Setting.ini"), old.size());
        EXPECT_EQ(OwnerOf(dir_ / "Setting.ini").inode, inode) << "written in place";

        if (AllocatedBytes(dir_ / "Setting.ini") < 50000) {
            GTEST_SKIP() << "the test folder's file system reserves no room beyond a file's end";
        }
        const Outcome again = WriteInChild(InPlaceFolder::Prepare, Path("Setting.ini"), next, mode);
        EXPECT_TRUE(again.ok) << again.reason;
        const std::string want = mode == SafeWriteMode::Replace ? next : next + old.substr(next.size());
        EXPECT_EQ(Read("Setting.ini"), want);
        EXPECT_EQ(OwnerOf(dir_ / "Setting.ini").inode, inode) << "written in place";
        EXPECT_LE(AllocatedBytes(dir_ / "Setting.ini"), 8192) << "the room reserved beyond the end is given back";
    }
}

// Two programs saving one file, one of them in a process namespace of its
// own (a container beside the host): a process id means nothing across
// them, so only the lock tells a live temporary file from a leftover, and
// neither save ever loses its temporary file to the other's clean-up.
TEST_F(SafeWriteTest, SaversInAnotherProcessNamespaceKeepTheirTemporaryFiles)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a process namespace of its own needs root";
    constexpr int kSaves = 300;
    const std::string path = Path("doc.dat");
    const auto saveAll = [&](char first) {
        int failed = 0;
        std::string reason;
        for (int i = 0; i < kSaves; ++i)
            if (!SafeWriteFile(path, Pattern(3000 + i, first), SafeWriteMode::Replace)) {
                ++failed;
                reason = SafeWriteLastError();
            }
        return std::make_pair(failed, reason);
    };
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t outer = ::fork();
    ASSERT_GE(outer, 0);
    if (outer == 0) {
        ::close(ready[0]);
        if (::unshare(CLONE_NEWPID) != 0)
            ::_exit(200);
        const pid_t inner = ::fork();  // the first process of the new namespace
        if (inner == 0) {
            const bool told = ::write(ready[1], "r", 1) == 1;
            ::close(ready[1]);
            ::_exit(told ? std::min(saveAll('a').first, 100) : 201);
        }
        ::close(ready[1]);
        int status = 0;
        if (inner < 0 || ::waitpid(inner, &status, 0) != inner || !WIFEXITED(status))
            ::_exit(202);
        ::_exit(WEXITSTATUS(status));
    }
    ::close(ready[1]);
    char c = 0;
    const bool started = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    const auto [failed, reason] = started ? saveAll('A') : std::make_pair(0, std::string());
    int status = 0;
    ASSERT_EQ(::waitpid(outer, &status, 0), outer);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 200)
        GTEST_SKIP() << "no process namespace can be made here";
    ASSERT_TRUE(started);
    EXPECT_EQ(failed, 0) << reason;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves failed in the other namespace";
    const std::string left = Read("doc.dat");
    EXPECT_TRUE(left == Pattern(left.size(), 'a') || left == Pattern(left.size(), 'A'));
    EXPECT_EQ(safe_write_faults::FolderBytes(dir_).size(), 1u) << "no temporary file stays";
}

// A write in place holds the file locked from its first write to its last
// sync, and a reader takes the lock shared while it reads: a writer or a
// reader that meets another's lock waits for it to be let go, then goes on.
// A lock still held at the end of the wait (a program that keeps the file
// locked) fails the write before any byte changes, and the read, with the
// reason.
TEST_F(SafeWriteTest, AFileLockedByAnotherIsWaitedFor)
{
    const std::string old = Pattern(5000, 'a');
    Write("doc.dat", old);
    ASSERT_EQ(::chmod((dir_ / "doc.dat").c_str(), 0666), 0);
    InPlaceFolder folder(dir_);
    const auto readBack = [&](std::string& reason) {
        std::vector<uint8_t> got;
        reason = ReadFileStart(Path("doc.dat"), got, 100000);
        return std::string(got.begin(), got.end());
    };
    struct Wait {
        ~Wait() { ResetFileLockWait(); }
    } wait;
    std::string reason;

    for (const int op : {LOCK_EX, LOCK_SH}) {
        SCOPED_TRACE(op == LOCK_EX ? "held by a writer" : "held by a reader");
        const int holder = ::open(Path("doc.dat").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, op), 0);
        // The writer in a child, without the holder's copy of the lock.
        const auto writer = [holder] { return ::close(holder) == 0 && InPlaceFolder::Prepare(); };
        SetFileLockWait(std::chrono::milliseconds(300));
        const Outcome out = WriteInChild(writer, Path("doc.dat"), Pattern(6000, 'B'), SafeWriteMode::KeepTail);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.reason, kFileLockedReason);
        EXPECT_TRUE(Read("doc.dat") == old) << "the file as it was";
        EXPECT_TRUE(readBack(reason) == (op == LOCK_EX ? "" : old)) << "readers share the file";
        EXPECT_EQ(reason, op == LOCK_EX ? kFileLockedReason : "");

        // Let go during the program's own wait: the write goes through.
        ResetFileLockWait();
        std::thread letGo([holder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::close(holder);
        });
        const Outcome later = WriteInChild(writer, Path("doc.dat"), Pattern(4000, 'C'), SafeWriteMode::KeepTail);
        letGo.join();
        EXPECT_TRUE(later.ok) << later.reason;
        const std::string now = Pattern(4000, 'C') + old.substr(4000);
        EXPECT_TRUE(readBack(reason) == now) << "the whole new file";
        EXPECT_EQ(reason, "");
        Write("doc.dat", old);
    }
}
