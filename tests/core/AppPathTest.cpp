// Where the program keeps the files it writes: its own folder when it may
// write there, else the user's settings folder.
#include "core/AppPath.h"
#include "core/BatchFun.h"
#include "core/Config.h"
#include "core/Globals.h"
#include "core/Ini.h"
#include "core/SafeWrite.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using test_env::EnvVar;
using test_env::FolderContent;
using test_env::InChild;

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// <dir>/prog is the program folder (with language/mysetup.ini shipped in it),
// <dir>/home the user's home; XDG_CONFIG_HOME is unset.
fs::path TestDir()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::temp_directory_path() / ("vq68_settings_" + std::to_string(getpid()) + "_" + info->name());
}

class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(dir_);
        fs::create_directories(prog_ / "language");
        fs::create_directories(home_);
        std::ofstream(prog_ / "language/mysetup.ini", std::ios::binary) << kShipped;
        oldApp_ = AppPath();
        SetAppPath(prog_.string());
        ResetGlobals();
    }
    void TearDown() override
    {
        SetAppPath(oldApp_);
        fs::permissions(prog_, fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(prog_ / "language", fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    // chmod -R a-w of the program folder, as an installed copy.
    void MakeProgramReadOnly() const
    {
        const auto noWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        for (const auto& entry : fs::recursive_directory_iterator(prog_))
            fs::permissions(entry.path(), noWrite, fs::perm_options::remove);
        fs::permissions(prog_, noWrite, fs::perm_options::remove);
    }

    static constexpr const char* kShipped = "[language]\r\nIsFirstRun=1\r\ncomPort=1\r\nStopBit=2\r\n";
    fs::path dir_ = TestDir();
    fs::path prog_ = dir_ / "prog";
    fs::path home_ = dir_ / "home";
    fs::path user_ = home_ / ".config/VQ68";
    std::string oldApp_;
    EnvVar homeVar_{"HOME", home_.string()};
    EnvVar xdgVar_{"XDG_CONFIG_HOME", std::nullopt};
};

TEST_F(SettingsFolderTest, FolderWritable)
{
    EXPECT_TRUE(FolderWritable(prog_.string()));
    EXPECT_FALSE(FolderWritable((dir_ / "missing").string()));
    EXPECT_FALSE(FolderWritable((prog_ / "language/mysetup.ini").string())) << "a file is no folder";
    MakeProgramReadOnly();
    // Also when the test runs as root, who could write there anyway.
    EXPECT_FALSE(FolderWritable(prog_.string()));
}

TEST_F(SettingsFolderTest, UserFolderFollowsXdgConfigHome)
{
    const struct {
        std::optional<std::string> xdg, home;
        std::string folder;
    } cases[] = {
        {std::nullopt, "/home/ann", "/home/ann/.config/VQ68"},
        {"", "/home/ann", "/home/ann/.config/VQ68"},
        {"/cfg/ann", "/home/ann", "/cfg/ann/VQ68"},
        {"relative/cfg", "/home/ann", "/home/ann/.config/VQ68"},  // not absolute: ignored
        {"/cfg/ann", std::nullopt, "/cfg/ann/VQ68"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        EnvVar xdg("XDG_CONFIG_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(UserSettingsFolder(), c.folder) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

TEST_F(SettingsFolderTest, WritableProgramFolderKeepsEverything)
{
    EXPECT_EQ(SettingsPath(), prog_.string());
    EXPECT_EQ(MySetupFile(), (prog_ / "language/mysetup.ini").string());
    EXPECT_EQ(SettingIniFile(), (prog_ / "Setting.ini").string());
    EXPECT_EQ(BatchFunFile(), (prog_ / "BatchFun.ini").string());
    EXPECT_EQ(TestDataIniFile(), (prog_ / "TestData.ini").string());
    EXPECT_FALSE(fs::exists(home_ / ".config"));
}

TEST_F(SettingsFolderTest, ReadOnlyProgramFolderUsesTheUsersCopies)
{
    MakeProgramReadOnly();
    EXPECT_EQ(SettingsPath(), user_.string());
    EXPECT_EQ(MySetupFile(), (user_ / "language/mysetup.ini").string());
    EXPECT_EQ(SettingIniFile(), (user_ / "Setting.ini").string());
    EXPECT_EQ(BatchFunFile(), (user_ / "BatchFun.ini").string());
    // Read-only files stay in the program folder.
    EXPECT_EQ(TestDataIniFile(), (prog_ / "TestData.ini").string());
    EXPECT_EQ(AppFile("language/english.ini"), (prog_ / "language/english.ini").string());

    // The first run starts from the shipped setup file, and the copy is the user's to write.
    EXPECT_EQ(ReadAll(user_ / "language/mysetup.ini"), kShipped);
    EXPECT_EQ(::access((user_ / "language/mysetup.ini").c_str(), W_OK), 0);
    ReadMySetup();
    EXPECT_TRUE(IsFirstRun);
    EXPECT_EQ(StopBit, 2);
    comPort = 4;
    ASSERT_TRUE(WriteMySetupAtStart());
    EXPECT_EQ(GetIniString(MySetupFile(), "language", "comPort", "", 64), "4");
    EXPECT_EQ(GetIniString(MySetupFile(), "language", "IsFirstRun", "", 64), "0");

    // Files the program folder does not ship are created in the user's folder.
    LoadBatchFun();
    EXPECT_EQ(fs::file_size(user_ / "BatchFun.ini"), static_cast<std::uintmax_t>(kBatchFunCount));
    SettingIniData = SettingIniType{1, 0, 1, 7};
    ASSERT_TRUE(WriteSettingIni());
    ReadSettingIni();
    EXPECT_EQ(SettingIniData, (SettingIniType{1, 0, 1, 7}));

    // The program folder is as it was.
    EXPECT_EQ(ReadAll(prog_ / "language/mysetup.ini"), kShipped);
    EXPECT_FALSE(fs::exists(prog_ / "BatchFun.ini"));
    EXPECT_FALSE(fs::exists(prog_ / "Setting.ini"));
}

TEST_F(SettingsFolderTest, TheUsersCopyIsNeverReplacedByTheShippedOne)
{
    fs::create_directories(user_ / "language");
    std::ofstream(user_ / "language/mysetup.ini", std::ios::binary) << "[language]\ncomPort=9\n";
    MakeProgramReadOnly();
    ReadMySetup();
    EXPECT_EQ(comPort, 9);
    EXPECT_EQ(ReadAll(user_ / "language/mysetup.ini"), "[language]\ncomPort=9\n");
}

TEST_F(SettingsFolderTest, XdgConfigHomeWins)
{
    EnvVar xdg("XDG_CONFIG_HOME", (dir_ / "xdg").string());
    MakeProgramReadOnly();
    EXPECT_EQ(MySetupFile(), (dir_ / "xdg/VQ68/language/mysetup.ini").string());
    EXPECT_EQ(ReadAll(dir_ / "xdg/VQ68/language/mysetup.ini"), kShipped);
    EXPECT_FALSE(fs::exists(user_));
}

// ---- installed program ------------------------------------------------------------

// Where the settings go, by how the program folder came to be: an installed
// folder (the install step's marker in it) keeps them per user even where
// this process could write in it (root, or a user's own install); any other
// folder keeps them in itself when it is writable.
TEST_F(SettingsFolderTest, AnInstalledProgramKeepsItsSettingsPerUser)
{
    const struct {
        bool installed, readOnly;
        bool perUser;
    } cases[] = {
        {false, false, false},
        {false, true, true},
        {true, false, true},
        {true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "installed " << c.installed << ", read-only " << c.readOnly);
        TearDown();
        SetUp();
        if (c.installed)
            std::ofstream(prog_ / kInstalledMarker) << "installed\n";
        if (c.readOnly)
            MakeProgramReadOnly();
        EXPECT_EQ(ProgramInstalled(), c.installed);
        const fs::path folder = c.perUser ? user_ : prog_;
        EXPECT_EQ(SettingsPath(), folder.string());
        ReadMySetup();
        comPort = 5;
        ASSERT_TRUE(WriteMySetupAtStart());
        LoadBatchFun();
        ASSERT_TRUE(WriteSettingIni());
        EXPECT_EQ(GetIniString((folder / "language/mysetup.ini").string(), "language", "comPort", "", 64), "5");
        EXPECT_TRUE(fs::exists(folder / "BatchFun.ini"));
        EXPECT_TRUE(fs::exists(folder / "Setting.ini"));
        if (c.perUser) {
            EXPECT_EQ(ReadAll(prog_ / "language/mysetup.ini"), kShipped);
            EXPECT_FALSE(fs::exists(prog_ / "BatchFun.ini"));
            EXPECT_FALSE(fs::exists(prog_ / "Setting.ini"));
        } else {
            EXPECT_FALSE(fs::exists(home_ / ".config"));
        }
    }
}

// An installed program with no user folder to go to writes nowhere.
TEST_F(SettingsFolderTest, AnInstalledProgramWithoutAHomeWritesNothing)
{
    std::ofstream(prog_ / kInstalledMarker) << "installed\n";
    EnvVar home("HOME", std::nullopt);
    EXPECT_EQ(SettingsPath(), "");
    ReadMySetup();
    EXPECT_FALSE(WriteMySetupAtStart());
    LoadBatchFun();
    EXPECT_FALSE(WriteSettingIni());
    EXPECT_EQ(ReadAll(prog_ / "language/mysetup.ini"), kShipped);
    EXPECT_FALSE(fs::exists(prog_ / "BatchFun.ini"));
    EXPECT_FALSE(fs::exists(prog_ / "Setting.ini"));
}

// ---- first copy of the shipped setup ------------------------------------------------

// A copy that fails at any step (a full disk) leaves no file, empty or cut,
// so the next start copies the shipped file again.
TEST_F(SettingsFolderTest, TheFirstCopyOfTheShippedSetupIsWholeOrNothing)
{
    MakeProgramReadOnly();
    const fs::path copy = user_ / "language/mysetup.ini";
    auto nextStartCopiesItWhole = [&] {
        ReadMySetup();
        EXPECT_TRUE(IsFirstRun);
        EXPECT_EQ(StopBit, 2);
        EXPECT_EQ(ReadAll(copy), kShipped);
    };
    for (const SafeWriteStep step :
         {SafeWriteStep::Create, SafeWriteStep::Write, SafeWriteStep::Sync, SafeWriteStep::Close, SafeWriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        fs::remove_all(home_ / ".config");
        SetSafeWriteFault(SafeWriteFault{step, 1});
        EXPECT_EQ(MySetupFile(), "") << "no file to read or write";
        SetSafeWriteFault(std::nullopt);
        EXPECT_FALSE(fs::exists(copy));
        if (fs::exists(copy.parent_path())) {
            EXPECT_TRUE(fs::is_empty(copy.parent_path())) << "nothing else is left there";
        }
        nextStartCopiesItWhole();
    }

    // A file-size limit the shipped file does not fit in: that start writes
    // nothing, not even a shorter file of the two keys it writes itself.
    fs::remove_all(home_ / ".config");
    EXPECT_TRUE(InChild([&] {
        const rlimit limit{40, 40};
        std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return false;
        ReadMySetup();
        comPort = 4;
        return !WriteMySetupAtStart() && !fs::exists(copy);
    }));
    nextStartCopiesItWhole();
}

// ---- no settings file ------------------------------------------------------------------

// With no settings file (no folder to keep it in, or its first copy failing
// every time) every settings write does nothing: above all nothing in the
// current folder, where a user's file and one named like a left-over
// temporary file stay as they are.
TEST_F(SettingsFolderTest, SettingsWritesWithNoSettingsFileTouchNothing)
{
    std::ofstream(prog_ / kInstalledMarker) << "installed\n";
    const fs::path here = dir_ / "here";

    const struct {
        const char* name;
        std::optional<std::string> home;
        rlim_t sizeLimit;  // RLIM_INFINITY: none
        std::string told;  // the line after "file error."
    } cases[] = {
        {"no HOME nor XDG_CONFIG_HOME", std::nullopt, RLIM_INFINITY,
         "no settings folder: neither XDG_CONFIG_HOME nor HOME is set"},
        {"the shipped setup never fits under the file-size limit", home_.string(), 40,
         user_.string() + ": the file is too large for this system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_env::MakeFolderOfOthersFiles(here);
        const auto before = FolderContent(here);
        EnvVar home("HOME", c.home);
        const bool allRefused = InChild([&] {
            const rlimit limit{c.sizeLimit, c.sizeLimit};
            std::signal(SIGXFSZ, SIG_IGN);
            if ((c.sizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ||
                ::chdir(here.c_str()) != 0)
                return false;
            ReadMySetup();
            comPort = 4;
            IsFirstRun = true;
            const bool refused = !WriteMySetupAtStart() && !WriteComPathSetting("/dev/ttyS0") &&
                                 !WriteComPortChoice(2, "/dev/ttyS1") &&
                                 SettingsWriteErrorText() == "file error.\n" + c.told;
            LoadBatchFun();
            WriteBatchFun();
            ReadSettingIni();
            WriteSettingIni();
            return refused;
        });
        EXPECT_TRUE(allRefused);
        EXPECT_EQ(FolderContent(here), before);
        EXPECT_EQ(ReadAll(prog_ / "language/mysetup.ini"), kShipped);
        EXPECT_FALSE(fs::exists(user_ / "language/mysetup.ini"));
    }
}

// ---- settings that cannot be kept -----------------------------------------------------

// Runs check as an ordinary user: in a child process that drops root's rights
// when the test runs as root (who writes through any permission bits), with
// the test's folder handed to that user first. The child's answer is the result.
bool AsOrdinaryUser(const fs::path& dir, const std::function<bool()>& check)
{
    if (::geteuid() == 0) {
        using test_env::kNobody;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0)
                return false;
        if (::lchown(dir.c_str(), kNobody, kNobody) != 0)
            return false;
    }
    return test_env::AsOrdinaryUser(check);
}

// The start-up write of mysetup.ini fails wherever the settings folder cannot
// be written, and the message then names that folder.
TEST_F(SettingsFolderTest, SettingsThatCannotBeKeptAreTold)
{
    const auto noWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const auto readOnly = [&](const fs::path& p) { fs::permissions(p, noWrite, fs::perm_options::remove); };
    const fs::path xdg = dir_ / "xdg";
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::optional<std::string> xdg;
        fs::path folder;  // empty: the settings are kept
    } cases[] = {
        {"writable program folder", [] {}, std::nullopt, {}},
        {"installed, writable ~/.config", [&] { std::ofstream(prog_ / kInstalledMarker) << "installed\n"; },
         std::nullopt, {}},
        {"installed, read-only ~/.config",
         [&] {
             std::ofstream(prog_ / kInstalledMarker) << "installed\n";
             fs::create_directories(home_ / ".config");
             readOnly(home_ / ".config");
         },
         std::nullopt, user_},
        {"read-only program folder, read-only ~/.config",
         [&] {
             MakeProgramReadOnly();
             fs::create_directories(home_ / ".config");
             readOnly(home_ / ".config");
         },
         std::nullopt, user_},
        {"installed, read-only XDG_CONFIG_HOME",
         [&] {
             std::ofstream(prog_ / kInstalledMarker) << "installed\n";
             fs::create_directories(xdg);
             readOnly(xdg);
         },
         xdg.string(), xdg / "VQ68"},
        {"installed, XDG_CONFIG_HOME is a file",
         [&] {
             std::ofstream(prog_ / kInstalledMarker) << "installed\n";
             std::ofstream(xdg) << "x";
         },
         xdg.string(), xdg / "VQ68"},
        {"writable program folder, read-only language folder and setup",
         [&] {
             readOnly(prog_ / "language/mysetup.ini");
             readOnly(prog_ / "language");
         },
         std::nullopt, prog_},
        {"writable program folder, read-only setup", [&] { readOnly(prog_ / "language/mysetup.ini"); },
         std::nullopt, prog_},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        fs::remove_all(dir_);
        SetUp();
        EnvVar xdgVar("XDG_CONFIG_HOME", c.xdg);
        c.arrange();
        const bool asExpected = AsOrdinaryUser(dir_, [&] {
            ReadMySetup();
            comPort = 3;
            const bool kept = WriteMySetupAtStart();
            if (c.folder.empty())
                return kept;
            const std::string message = SettingsNotKeptMessage();
            return !kept && message.find("\n" + c.folder.string() + "\n") != std::string::npos &&
                   message.find("will not be kept") != std::string::npos;
        });
        EXPECT_TRUE(asExpected);
        fs::permissions(home_, fs::perms::owner_all, fs::perm_options::add);
        if (fs::is_directory(home_ / ".config"))
            fs::permissions(home_ / ".config", fs::perms::owner_all, fs::perm_options::add);
        if (fs::is_directory(xdg))
            fs::permissions(xdg, fs::perms::owner_all, fs::perm_options::add);
    }
}

}  // namespace
