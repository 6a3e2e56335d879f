// mysetup.ini, Setting.ini, TestData.ini and the batch flag file.
#include "core/AppPath.h"
#include "core/BatchFun.h"
#include "core/Config.h"
#include "core/Globals.h"
#include "core/Ini.h"
#include "core/FileError.h"
#include "core/SafeWrite.h"

#include "SafeWriteFaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Fixture for the configuration tests: it points the program path at a fresh temporary folder for
// each test, so every settings file the code under test reads or writes lies in that folder, and
// it puts the previous path back afterwards.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name holds the process id and the test name, so separate test processes and
        // separate tests never share files.
        dir_ = fs::temp_directory_path() / ("vq68_config_" + std::to_string(getpid()) + "_" + info->name());
        // Anything left from an earlier run with the same id and name is removed first; otherwise
        // a file from that run would be read as this test's input.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "language");
        // The old program path is kept before SetAppPath changes it, so TearDown can restore it.
        oldApp_ = AppPath();
        SetAppPath(dir_.string());
        ResetGlobals();
        // Batch flags start all off in each test, so a flag seen later was set by the code under
        // test.
        BatchFunFlags.fill(0);
    }
    void TearDown() override
    {
        SetAppPath(oldApp_);
        fs::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        // The stream is opened in binary mode, so "\r\n" and NUL bytes are written as given. The
        // temporary stream is closed at the end of the statement, so the bytes are on disk before
        // the next call reads them.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(dir_ / name, std::ios::binary);
        // The file is read as raw bytes; a missing file gives an empty string.
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) const { return fs::exists(dir_ / name); }

    fs::path dir_;
    std::string oldApp_;
};

// Builds a byte string from small integers, each cast to char, so 0xFF stores byte 255 and 0
// stores an embedded NUL; for example Bytes({1, 0}) has length 2.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// An empty optional means the text is refused. The numbers round to nearest with halves to even
// ("2.5" gives 2, "3.5" gives 4). "32768" is accepted as a flag but refused as an int16, since it
// is out of range.
TEST(SetupValues, Conversions)
{
    struct Case {
        const char* text;
        std::optional<bool> flag;
        std::optional<int16_t> number;
    } cases[] = {
        {"0", false, 0},           {"1", true, 1},
        {" 7 ", true, 7},          {"-3", true, -3},
        {"True", true, {}},        {"false", false, {}},
        {"TRUE", true, {}},        {"2.5", true, 2},
        {"3.5", true, 4},          {"0.4", true, 0},
        {"32767", true, 32767},    {"32768", true, {}},
        {"-32768", true, -32768},  {"", {}, {}},
        {"COM3", {}, {}},          {"1,5", {}, {}},
        {"yes", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSetupBool(c.text), c.flag);
        EXPECT_EQ(ParseSetupInt16(c.text), c.number);
    }
}

// The saved port is kept when it is present. Otherwise the first listed port is chosen, not the
// smallest: {-1, {4, 1}} gives 4. With no ports present the result is 0, and a saved 0 counts as
// no choice.
TEST(SetupValues, PortChoice)
{
    struct Case {
        int saved;
        std::vector<int> present;
        int chosen;
    } cases[] = {
        {3, {1, 3, 5}, 3}, {7, {3, 5}, 3}, {7, {}, 0}, {0, {2}, 2}, {0, {}, 0}, {-1, {4, 1}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseComPort(static_cast<int16_t>(c.saved), c.present), c.chosen) << c.saved;
}

TEST_F(ConfigTest, MySetupIsReadAndWrittenBack)
{
    Write("language/mysetup.ini",
          "; user settings\r\n[language]\r\nIsFirstRun=1\r\nSkin=blue\r\ncomPort=7\r\n"
          "Handshaking=2\r\nStopBit=1\r\nFactoryFres=1\r\n[other]\r\nkeep=me\r\n");
    ReadMySetup();
    EXPECT_TRUE(IsFirstRun);
    EXPECT_EQ(comPort, 7);
    EXPECT_EQ(Handshaking, 2);
    EXPECT_EQ(StopBit, 1);
    EXPECT_EQ(FactoryFres, 1);

    // The port is changed after reading, so the written "3" shows that the value in memory is
    // written. Only IsFirstRun and comPort change; the comment line, the CRLF endings and the
    // other section stay byte for byte.
    comPort = 3;
    EXPECT_TRUE(WriteMySetupAtStart());
    EXPECT_EQ(Read("language/mysetup.ini"),
              "; user settings\r\n[language]\r\nIsFirstRun=0\r\nSkin=blue\r\ncomPort=3\r\n"
              "Handshaking=2\r\nStopBit=1\r\nFactoryFres=1\r\n[other]\r\nkeep=me\r\n");

    // A second start: nothing to clear, the port is written again.
    ReadMySetup();
    EXPECT_FALSE(IsFirstRun);
    comPort = 12;
    EXPECT_TRUE(WriteMySetupAtStart());
    EXPECT_NE(Read("language/mysetup.ini").find("IsFirstRun=0\r\n"), std::string::npos);
    EXPECT_NE(Read("language/mysetup.ini").find("comPort=12\r\n"), std::string::npos);
}

TEST_F(ConfigTest, MissingOrBadSetupValuesReadAsZero)
{
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
    } cases[] = {
        {"no file", nullptr},
        {"no section", "[other]\nIsFirstRun=1\ncomPort=4\n"},
        {"empty keys", "[language]\nIsFirstRun=\ncomPort=\nHandshaking=\nStopBit=\nFactoryFres=\n"},
        {"not numbers", "[language]\nIsFirstRun=maybe\ncomPort=COM4\nHandshaking=x\nStopBit=1,5\nFactoryFres=99999\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "language/mysetup.ini");
        if (c.content)
            Write("language/mysetup.ini", c.content);
        IsFirstRun = true;
        // Every value is preset to something other than the expected zero, so a value the read
        // left untouched would fail the check.
        comPort = Handshaking = StopBit = FactoryFres = 9;
        ReadMySetup();
        EXPECT_FALSE(IsFirstRun);
        EXPECT_EQ(comPort, 0);
        EXPECT_EQ(Handshaking, 0);
        EXPECT_EQ(StopBit, 0);
        EXPECT_EQ(FactoryFres, 0);
    }

    // Written back as usual: the port only, the file made when missing.
    fs::remove(dir_ / "language/mysetup.ini");
    ReadMySetup();
    EXPECT_TRUE(WriteMySetupAtStart());
    EXPECT_EQ(GetIniString(MySetupFile(), "language", "comPort", "?", 512), "0");
    // The "?" default shows that IsFirstRun was not written when the file was created: only the
    // port goes into a new file.
    EXPECT_EQ(GetIniString(MySetupFile(), "language", "IsFirstRun", "?", 512), "?");
}

TEST_F(ConfigTest, PortDevicePathIsKeptBesideTheNumber)
{
    // The key is matched regardless of case and the spaces around key and value are trimmed. The
    // write keeps the key's spelling but drops those spaces.
    Write("language/mysetup.ini", "[language]\r\ncomPort=2\r\n  COMPATH =  /dev/serial/by-id/usb-FTDI_A1-if00-port0 \r\nStopBit=1\r\n");
    ReadMySetup();
    EXPECT_EQ(comPort, 2);
    EXPECT_EQ(comPath, "/dev/serial/by-id/usb-FTDI_A1-if00-port0");

    EXPECT_TRUE(WriteComPathSetting("/dev/pts/5"));
    EXPECT_EQ(Read("language/mysetup.ini"), "[language]\r\ncomPort=2\r\nCOMPATH=/dev/pts/5\r\nStopBit=1\r\n");

    // An older file without the key: no path, and it is added when written.
    Write("language/mysetup.ini", "[language]\r\ncomPort=2\r\n");
    // A stale value is set first, so an absent key has to clear it.
    comPath = "stale";
    ReadMySetup();
    EXPECT_EQ(comPath, "");
    EXPECT_TRUE(WriteComPathSetting("/dev/ttyS0"));
    EXPECT_EQ(Read("language/mysetup.ini"), "[language]\r\ncomPort=2\r\ncomPath=/dev/ttyS0\r\n");
}

TEST_F(ConfigTest, SkipInitFileClearsTheFirstRun)
{
    Write("language/mysetup.ini", "[language]\nIsFirstRun=1\ncomPort=2\n");
    // With SkipInitFile set, IsFirstRun reads false even though the file says 1, while the port is
    // still read.
    SkipInitFile = 1;
    ReadMySetup();
    EXPECT_FALSE(IsFirstRun);
    EXPECT_EQ(comPort, 2);
}

// The first 8 bytes are four little-endian int16 fields; a missing or empty file gives {0, 0, 1,
// 0}. In the "short" case, byte 2 alone supplies the second field's low byte (2), and the missing
// fields keep their defaults.
TEST_F(ConfigTest, SettingIni)
{
    struct Case {
        const char* name;
        std::optional<std::string> file;
        SettingIniType read;
    } cases[] = {
        {"missing", std::nullopt, {0, 0, 1, 0}},
        {"empty", std::string(), {0, 0, 1, 0}},
        {"1,1,0,9", Bytes({1, 0, 1, 0, 0, 0, 9, 0}), {1, 1, 1, 9}},
        {"short", Bytes({5, 0, 2}), {5, 2, 1, 0}},
        {"negative", Bytes({0xFF, 0xFF, 0, 0x80, 0, 0, 0xFE, 0xFF}), {-1, -32768, 1, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "Setting.ini");
        if (c.file)
            Write("Setting.ini", *c.file);
        // The fields are preset to 7, so a field the read did not set would show.
        SettingIniData = {7, 7, 7, 7};
        ReadSettingIni();
        EXPECT_EQ(SettingIniData, c.read);
    }

    // Written whole over the first 8 bytes; a longer file keeps its tail.
    Write("Setting.ini", Bytes({1, 0, 1, 0, 0, 0, 9, 0, 0xAA, 0xBB}));
    ReadSettingIni();
    EXPECT_TRUE(WriteSettingIni());
    // The third field, stored as 0, was read as 1, so bytes 4 and 5 now hold 1. The tail bytes
    // 0xAA and 0xBB after the record stay.
    EXPECT_EQ(Read("Setting.ini"), Bytes({1, 0, 1, 0, 1, 0, 9, 0, 0xAA, 0xBB}));
    fs::remove(dir_ / "Setting.ini");
    SettingIniData = {0, 0, 1, 0};
    EXPECT_TRUE(WriteSettingIni());
    EXPECT_EQ(Read("Setting.ini"), Bytes({0, 0, 0, 0, 1, 0, 0, 0}));
}

// Spaces or NULs after the marker, or anything after a NUL, still count as the marker. A leading
// space, a line break straight after it, or other text do not.
TEST_F(ConfigTest, FactoryTestMarker)
{
    const std::string marker(kFactoryTestMarker);
    struct Case {
        const char* name;
        std::optional<std::string> file;
        bool on;
    } cases[] = {
        {"missing", std::nullopt, false},
        {"exact", marker, true},
        {"padded with spaces", marker + std::string(128 - marker.size(), ' '), true},
        {"padded with NULs", marker + std::string(98, '\0'), true},
        {"NUL then anything", marker + std::string(1, '\0') + "junk", true},
        {"longer than 128", marker + std::string(98, ' ') + "tail past the record", true},
        {"leading space", " " + marker, false},
        {"other case", "ml33_6698_Lamosoa_AdkvxOwtuIgl", false},
        {"line break", marker + "\r\n", false},
        {"empty", std::string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "TestData.ini");
        if (c.file)
            Write("TestData.ini", *c.file);
        EXPECT_EQ(ReadFactoryTestMode(), c.on);
    }
}

// The 20 default batch flags, which are written out when the file is missing.
const std::string kDefaultFlags = Bytes({1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0});

TEST_F(ConfigTest, BatchFlagsOfAMissingFileAreTheDefaultsWrittenOut)
{
    LoadBatchFun();
    EXPECT_EQ(Read("BatchFun.ini"), kDefaultFlags);
    EXPECT_EQ(std::string(BatchFunFlags.begin(), BatchFunFlags.end()), kDefaultFlags);
}

TEST_F(ConfigTest, BatchFlagsFromTheFile)
{
    std::string stored = kDefaultFlags;
    // A non-zero byte 15 in the file reads as 0 in memory. Loading an existing file does not
    // rewrite it.
    stored[15] = 1;  // compander: off in memory, kept in the file
    stored[3] = 5;   // any non-zero byte is on and stays as it is
    stored[0] = 0;
    Write("BatchFun.ini", stored + "TAIL!");
    LoadBatchFun();
    EXPECT_EQ(BatchFunFlags[15], 0);
    EXPECT_EQ(BatchFunFlags[3], 5);
    EXPECT_EQ(BatchFunFlags[0], 0);
    EXPECT_EQ(GetCheckValue(BatchFunFlags[3]), 1);
    EXPECT_EQ(GetCheckValue(BatchFunFlags[0]), 0);
    EXPECT_EQ(Read("BatchFun.ini"), stored + "TAIL!") << "loading an existing file writes nothing";

    // A write replaces the 20 flags and keeps the bytes after them.
    BatchFunFlags[0] = 1;
    EXPECT_TRUE(WriteBatchFun());
    std::string expected = stored;
    expected[0] = 1;
    // Byte 15 is written from memory, so it becomes 0. The five tail bytes after the 20 flags are
    // kept.
    expected[15] = 0;
    EXPECT_EQ(Read("BatchFun.ini"), expected + "TAIL!");
}

// mysetup.ini, Setting.ini and the batch flag file: a write that fails at
// any step leaves the file as it was (or absent) and nothing beside it.
TEST_F(ConfigTest, FailedWritesLeaveTheFilesAsTheyWere)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<bool()> save;
    };
    const std::vector<Case> cases = {
        {"Setting.ini over a longer file",
         [&] { Write("Setting.ini", Bytes({1, 0, 1, 0, 0, 0, 9, 0, 0xAA, 0xBB})); }, WriteSettingIni},
        {"Setting.ini missing", [&] { fs::remove(dir_ / "Setting.ini"); }, WriteSettingIni},
        {"batch flags over a longer file", [&] { Write("BatchFun.ini", kDefaultFlags + "TAIL!"); },
         WriteBatchFun},
        {"batch flags missing", [&] { fs::remove(dir_ / "BatchFun.ini"); }, WriteBatchFun},
        {"mysetup.ini", [&] { Write("language/mysetup.ini", "[language]\r\nIsFirstRun=1\r\ncomPort=2\r\n"); },
         [] { IsFirstRun = true; comPort = 4; return WriteMySetupAtStart(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Values that differ from the prepared files, so that each write has real bytes to change.
        SettingIniData = {1, 1, 1, 1};
        BatchFunFlags.fill(1);
        // Setting.ini and the batch file lie in the program folder and mysetup.ini in language, so
        // both folders are checked for each case.
        safe_write_faults::ExpectFailuresLeaveFolderAsItWas(dir_, c.save);
        safe_write_faults::ExpectFailuresLeaveFolderAsItWas(dir_ / "language", c.save);
    }
}

TEST_F(ConfigTest, ShortBatchFileKeepsDefaultsBeyondItsEnd)
{
    // Three zero bytes replace the first three flags; the other 17 keep their defaults.
    Write("BatchFun.ini", Bytes({0, 0, 0}));
    LoadBatchFun();
    std::string expected = kDefaultFlags;
    expected[0] = expected[1] = expected[2] = 0;
    EXPECT_EQ(std::string(BatchFunFlags.begin(), BatchFunFlags.end()), expected);
}

}  // namespace

// A port choice that cannot be written because mysetup.ini cannot be read
// says so: the reason is that file's own, never one left from an earlier write.
TEST_F(ConfigTest, UnreadableSetupFileGivesItsOwnReason)
{
    // An earlier failed write leaves its reason behind.
    EXPECT_FALSE(SafeWriteFile((dir_ / "no-such-folder" / "x").string(), "x", SafeWriteMode::Replace));
    ASSERT_FALSE(SafeWriteLastError().empty());
    // The reason is copied before the next write, so the message can be checked for not containing
    // it.
    const std::string stale = SafeWriteLastError();

    // A folder where the file should be: present, and not readable as a file.
    fs::create_directories(dir_ / "language" / "mysetup.ini");
    // Writing a port choice needs mysetup.ini to be read first. A directory with that name makes
    // the read fail with EISDIR.
    EXPECT_FALSE(WriteComPortChoice(3, "/dev/ttyS2"));
    const std::string text = SettingsWriteErrorText();
    EXPECT_NE(text.find((dir_ / "language" / "mysetup.ini").string()), std::string::npos) << text;
    EXPECT_EQ(text.find(stale), std::string::npos) << text;
    // The reason comes from this file's own failure (EISDIR), not from the earlier failed write.
    EXPECT_NE(text.find(FileErrorReason(EISDIR)), std::string::npos) << text;
    // The failed write must not remove or replace the directory.
    EXPECT_TRUE(fs::is_directory(dir_ / "language" / "mysetup.ini"));
}
