// The file-writing helper: what a write leaves in the file, which paths it
// follows, and a real full disk where the machine lets a test mount one.
#include "core/SafeWrite.h"

#include "SafeWriteFaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/mount.h>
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
