/*
 * Covers the version table that ReadVersionIni takes from Version.ini in the folder above the
 * program folder, the check on version texts, the hand-over question and the start of another
 * version. The fixture builds a fresh base/V200 program folder with an English language file and
 * points the application path at it. It swaps the program launcher and the port closer for
 * recorders that only append to events_, and TearDown puts the previous ones back. Tests that need
 * a table write it through WriteVersionIni, which reads it at once.
 */
#include "core/AppPath.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/Version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A base folder holding Version.ini and the program folder base/V200 with
// its language file; the program runs from base/V200.
class VersionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name make each test's folder its own, and remove_all clears
        // anything a crashed earlier run left behind.
        base_ = fs::temp_directory_path() / ("vq68_ver_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(base_);
        fs::create_directories(base_ / "V200" / "language");
        // Keys 9060 to 9064 hold the texts that the expected hand-over messages below are built
        // from, so these exact strings must stay in step with those expectations.
        std::ofstream(base_ / "V200" / "language" / "english.ini", std::ios::binary)
            << "[OTHER]\r\n9060=Radio version:\r\n9061=Software version:\r\n"
               "9062=Run the other version?\r\n9063=No version installed.\r\n9064=File version:\r\n";
        oldApp_ = AppPath();
        SetAppPath((base_ / "V200").string());
        // Runs after SetAppPath so that the language texts come from the file just written under
        // base/V200.
        InitLanguageState();
        // The recorder starts nothing and returns startOk_, so a test chooses between a successful
        // and a failed start. The handler it replaces is kept for TearDown.
        oldLauncher_ = SetSoftVersionLauncher([this](const std::string& exe) {
            events_.push_back("start " + exe);
            return startOk_;
        });
        // The recorder lets the hand-over test check that the port is closed before the start.
        oldCloser_ = SetSoftVersionPortCloser([this] { events_.push_back("close port"); });
        // The start path joins this name to the target version folder, for example base/V300/vq68.
        SetProgramFileName("vq68");
    }
    void TearDown() override
    {
        SetSoftVersionLauncher(oldLauncher_);
        SetSoftVersionPortCloser(oldCloser_);
        SetAppPath(oldApp_);
        fs::remove_all(base_);
    }
    // Version.ini goes in base_, the parent of the program folder, and is read again at once so
    // the globals match the text.
    void WriteVersionIni(const std::string& text)
    {
        std::ofstream(base_ / "Version.ini", std::ios::binary) << text;
        ReadVersionIni();
    }

    fs::path base_;
    std::string oldApp_;
    SoftVersionLauncher oldLauncher_;
    PortCloser oldCloser_;
    std::vector<std::string> events_;
    bool startOk_ = true;
};
}  // namespace

// Each Firm entry adds two versions, taken from its first four and its last four characters. So
// Firm2=V300xxxxV220 gives V300 and V220, and GetSoftByFirm("V220") finds V300. The match is
// case-sensitive and needs the exact pair.
TEST_F(VersionTest, ReadsPairsFromTheParentFolder)
{
    WriteVersionIni("[Version]\nCurrentVersion=V300\nSoftVersionCount=2\nFirmVersionCount=3\n"
                    "[Soft]\nVersion0=V200\nVersion1=V300\n"
                    "[Firm]\nFirm0=V200V200\nFirm1=V300V210\nFirm2=V300xxxxV220\n");
    EXPECT_EQ(CurrentVersion, "V300");
    EXPECT_EQ(SoftVersions, (std::vector<std::string>{"V200", "V300"}));
    EXPECT_EQ(FirmVersions, (std::vector<std::string>{"V200", "V200", "V300", "V210", "V300", "V220"}));
    EXPECT_TRUE(IsVersionMatch("V200", "V200"));
    EXPECT_FALSE(IsVersionMatch("V200", "V210"));
    EXPECT_FALSE(IsVersionMatch("v200", "V200"));
    EXPECT_EQ(GetSoftByFirm("V220"), "V300");
    EXPECT_EQ(GetSoftByFirm("V999"), "");

    // The new table holds only the pair V300V210, so V200 has no pair, even with itself.
    WriteVersionIni("[Version]\nFirmVersionCount=1\n[Firm]\nFirm0=V300V210\n");
    EXPECT_FALSE(IsVersionMatch("V200", "V200"));  // no pair for V200: even V200 is handed over
}

TEST_F(VersionTest, BadCountsGiveEmptyLists)
{
    // Empty, non-numeric, negative, zero, too large, overflowing, trailing-letter and comma texts
    // must all give a count of 0. Each one leaves both lists empty, although Version0 and Firm0
    // are present.
    const char* counts[] = {"", "abc", "-1", "0", "40000", "99999999999999999999", "2x", "1,5"};
    for (const char* c : counts) {
        WriteVersionIni(std::string("[Version]\nSoftVersionCount=") + c + "\nFirmVersionCount=" + c
                        + "\n[Soft]\nVersion0=V200\n[Firm]\nFirm0=V200V200\n");
        EXPECT_EQ(SoftVersionCount, 0) << c;
        EXPECT_EQ(FirmVersionCount, 0) << c;
        EXPECT_TRUE(FirmVersions.empty()) << c;
        EXPECT_FALSE(IsVersionMatch("V200", "V200")) << c;
    }
    // With no Version.ini at all, reading again empties both lists.
    fs::remove(base_ / "Version.ini");
    ReadVersionIni();
    EXPECT_TRUE(SoftVersions.empty());
    EXPECT_TRUE(FirmVersions.empty());

    // A count above the keys present reads the missing ones as empty texts.
    WriteVersionIni("[Version]\nFirmVersionCount=2\n[Firm]\nFirm0=V200V200\n");
    EXPECT_EQ(FirmVersions, (std::vector<std::string>{"V200", "V200", "", ""}));
}

TEST_F(VersionTest, VersionTexts)
{
    // A version text is accepted as V and three digits, optionally followed by blanks or by a NUL
    // and blanks. Anything else fails, including a leading blank, lowercase v, a fourth digit or a
    // dot.
    const struct {
        std::string text;
        bool ok;
    } cases[] = {
        {"V200", true}, {"V123  ", true}, {std::string("V123\0  ", 7), true}, {" V123", false}, {"V20", false},
        {"X200", false}, {"VABC", false}, {"V2000", false}, {"v200", false}, {"V2.0", false},
        {"V-12", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsVersionText(c.text), c.ok) << c.text;
}

TEST_F(VersionTest, HandOverQuestion)
{
    // The third argument picks the label: 1 gives "File version:", 0 gives "Radio version:". 5
    // gives no label and no line break. "V210" is shown as "V2.10".
    EXPECT_EQ(GetVersionMsg("V200", "V210", 1),
              "Run the other version?\r\nFile version: V2.10\r\nSoftware version: V2.00");
    EXPECT_EQ(GetVersionMsg("V200", "V210", 0),
              "Run the other version?\r\nRadio version: V2.10\r\nSoftware version: V2.00");
    EXPECT_EQ(GetVersionMsg("V200", "V210", 5), "Run the other version?V2.10\r\nSoftware version: V2.00");
}

// Firm1 pairs V210 with software V300, so the start path is base/V300/vq68, beside this version's
// folder. The port is closed first, and a successful start shows no message box.
TEST_F(VersionTest, HandOverStartsTheVersionBesideThisOne)
{
    WriteVersionIni("[Version]\nFirmVersionCount=2\n[Firm]\nFirm0=V200V200\nFirm1=V300V210\n");
    MsgScript script;
    EXPECT_EQ(RunSoftVersion("V210"), SoftRunResult::Started);
    const std::string exe = (base_ / "V300" / "vq68").string();
    EXPECT_EQ(events_, (std::vector<std::string>{"close port", "start " + exe}));
    EXPECT_EQ(script.Count(), 0u);

    events_.clear();
    startOk_ = false;
    // A failed start still records both the port close and the start attempt.
    EXPECT_EQ(RunSoftVersion("V210"), SoftRunResult::StartFailed);
    EXPECT_EQ(events_.size(), 2u);

    events_.clear();
    // A version with no pair starts nothing and shows one OK-only message.
    EXPECT_EQ(RunSoftVersion("V999"), SoftRunResult::NoVersion);
    EXPECT_TRUE(events_.empty());
    ASSERT_EQ(script.Count(), 1u);
    EXPECT_EQ(script.Asked()[0].prompt, "No version installed.");
    EXPECT_EQ(script.Asked()[0].style, vbOKOnly);
}

// Each soft part here ("../x", "/bin", "V30 ", "..\\.") is not a valid version text. So no folder
// is ever built from it, and every call ends with the no-version message, four in all.
TEST_F(VersionTest, HandOverNeverStartsAPathFromTheFile)
{
    WriteVersionIni("[Version]\nFirmVersionCount=4\n[Firm]\n"
                    "Firm0=../xV210\nFirm1=/binV220\nFirm2=V30 V230\nFirm3=..\\.V240\n");
    MsgScript script;
    for (const char* v : {"V210", "V220", "V230", "V240"})
        EXPECT_EQ(RunSoftVersion(v), SoftRunResult::NoVersion) << v;
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(script.Count(), 4u);
}

// Both functions cut at the last separator of either kind and drop a trailing separator. A path
// whose only separator is its first character, or one with no separator, comes back unchanged, so
// "/opt" stays "/opt".
TEST(VersionFolders, ParentFolder)
{
    const struct {
        const char* path;
        const char* parent;
    } cases[] = {
        {"D:\\Radio\\V200", "D:\\Radio"},
        {"/opt/radio/V200", "/opt/radio"},
        {"/opt", "/opt"},
        {"\\V200", "\\V200"},
        {"V200", "V200"},
        {"/opt/radio/", "/opt/radio"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetParentFolder(c.path), c.parent) << c.path;
        EXPECT_EQ(GetBaseFolder(c.path), c.parent) << c.path;
    }
}
