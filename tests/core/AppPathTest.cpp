// Where the program keeps the files it writes: its own folder when it may
// write there, else the user's settings folder.
#include "core/AppPath.h"
#include "core/BatchFun.h"
#include "core/Config.h"
#include "core/Globals.h"
#include "core/Ini.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable (nullopt: unsets it) for the object's life.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        Set(value);
    }
    ~EnvVar() { Set(old_); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    void Set(const std::optional<std::string>& value) const
    {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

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

}  // namespace
