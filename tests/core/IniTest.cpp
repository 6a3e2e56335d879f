/*
 * Tests for reading and writing INI-style settings files and for the language texts read from
 * them. The IniFileTest fixture gives each test its own empty folder with a language subfolder. It
 * points the application path there and resets the language state, then afterwards restores the
 * path and deletes the folder, so GetLangText sees only files the test wrote. Files are written
 * and read in binary mode, so every line-end byte is compared exactly.
 */
#include "core/AppPath.h"
#include "core/Ini.h"
#include "core/LangText.h"

#include "SafeWriteFaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep concurrent runs and tests apart. Any folder left from
        // an earlier run is removed first.
        dir_ = fs::temp_directory_path()
            / ("vq68_ini_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "language");
        oldApp_ = AppPath();
        SetAppPath(dir_.string());
        InitLanguageState();
    }
    void TearDown() override
    {
        SetAppPath(oldApp_);
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path dir_;
    std::string oldApp_;
};
}  // namespace

TEST_F(IniFileTest, ReadsLikeTheProfileCalls)
{
    // Each line exercises one reading rule: a byte-order mark before a comment, blanks around =
    // and the value, a key repeated in other letter case, a line without =, a section name
    // repeated in lower case, and a last line with no line end.
    Write("a.ini",
          "\xEF\xBB\xBF; a comment line\r\n"
          "[Version]\r\n"
          "  CurrentVersion  =  V200  \r\n"
          "Empty=\r\n"
          "Dup=first\r\n"
          "DUP=second\r\n"
          "Quoted=\"x\" ; not a comment\r\n"
          "NoEquals\r\n"
          "[ other ]\r\n"
          "Key=in other\r\n"
          "[version]\r\n"
          "Late=only in the second section of that name\r\n"
          "Key=tail without line end");
    const std::string f = Path("a.ini");
    const struct {
        const char* section;
        const char* key;
        const char* want;
    } cases[] = {
        {"Version", "CurrentVersion", "V200"},          // blanks around key and value trimmed
        {"VERSION", "currentversion", "V200"},          // names ignore letter case
        {"Version", "Empty", ""},                        // present but empty: not the default
        {"Version", "Dup", "first"},                     // first key wins
        {"Version", "Quoted", "\"x\" ; not a comment"},  // no quoting, no inline comments
        {"Version", "NoEquals", "def"},
        {"Version", "Missing", "def"},
        {"Version", "Late", "def"},                      // only the first matching section counts
        {"Other", "Key", "in other"},                    // section name trimmed
        {"Nowhere", "Key", "def"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetIniString(f, c.section, c.key, "def", 512), c.want) << c.section << "/" << c.key;
    EXPECT_EQ(GetIniString(Path("missing.ini"), "Version", "CurrentVersion", "def", 512), "def");
    // The size counts room for a terminator, so 3 leaves two characters, and the default is cut
    // the same way.
    EXPECT_EQ(GetIniString(f, "Version", "CurrentVersion", "", 3), "V2");  // cut at size - 1
    EXPECT_EQ(GetIniString(f, "Version", "Missing", "default", 4), "def");
}

TEST_F(IniFileTest, LangTextCutsAt254AndMissingGivesEmpty)
{
    const std::string v254(254, 'a');
    const std::string v300 = std::string(250, 'b') + "cdefghij" + std::string(42, 'z');
    // GetLangText reads the numbered key from [OTHER] in the current language file under the
    // application path. The 101 value loses its surrounding blanks, and the 300-character value
    // keeps its first 254 characters.
    Write("language/english.ini", "[OTHER]\n101 = OK \n20=" + v254 + "\n21=" + v300 + "\n[MSG]\n5=five\n");
    EXPECT_EQ(GetLangText(101), "OK");
    EXPECT_EQ(GetLangText(20), v254);
    EXPECT_EQ(GetLangText(21), v300.substr(0, 254));
    EXPECT_EQ(GetLangText(102), "");
    EXPECT_EQ(GetLangText(5), "");  // [MSG] is not [OTHER]
    EXPECT_EQ(GetLangSectionText("MSG", 5), "five");

    // Index 2 points LangFilePath at a file that does not exist here, so texts read as empty
    // rather than coming from the English file.
    SetLangIndex(2);  // no chinese.ini in this folder
    EXPECT_EQ(LangFilePath, "/language/chinese.ini");
    EXPECT_EQ(GetLangText(101), "");
    SetLangIndex(1);
    fs::remove(Path("language/english.ini"));
    EXPECT_EQ(GetLangText(101), "");
    // A language file that cannot be read (here a folder) reads as missing.
    fs::create_directory(Path("language/english.ini"));
    EXPECT_EQ(GetLangText(101), "");
    EXPECT_EQ(GetIniString(Path("language/english.ini"), "OTHER", "101", "none", 255), "none");
}

TEST_F(IniFileTest, WriterRewritesOneLineAndKeepsTheRest)
{
    const std::string before =
        "; setup\r\n"
        "[language]\r\n"
        "IsFirstRun = 1\r\n"
        "\r\n"
        "comPort=3\r\n"
        "comport=9\r\n"
        "\r\n"
        "[Other]\r\n"
        "x=1\r\n";
    Write("s.ini", before);
    // Section and key match without letter case. The first duplicate key is rewritten and keeps
    // its own spelling. A new key goes after the section's last nonblank line, ahead of the blank
    // line, and a new section goes at the end, all with the file's CR LF line ends.
    ASSERT_TRUE(WriteIniString(Path("s.ini"), "LANGUAGE", "COMPORT", "7"));
    ASSERT_TRUE(WriteIniString(Path("s.ini"), "language", "StopBit", "0"));
    ASSERT_TRUE(WriteIniString(Path("s.ini"), "New", "Key", "v"));
    EXPECT_EQ(Read("s.ini"),
              "; setup\r\n"
              "[language]\r\n"
              "IsFirstRun = 1\r\n"
              "\r\n"
              "comPort=7\r\n"
              "comport=9\r\n"
              "StopBit=0\r\n"
              "\r\n"
              "[Other]\r\n"
              "x=1\r\n"
              "[New]\r\n"
              "Key=v\r\n");
    EXPECT_EQ(GetIniString(Path("s.ini"), "language", "comPort", "", 512), "7");

    // A value that would break the line is refused and the file stays as it is.
    const std::string kept = Read("s.ini");
    // kept holds every byte from before the attempt, so the comparison shows that the refused
    // write touched nothing.
    EXPECT_FALSE(WriteIniString(Path("s.ini"), "language", "comPort", "1\n[x]"));
    EXPECT_EQ(Read("s.ini"), kept);
}

TEST_F(IniFileTest, WriterCreatesFileAndCompletesLastLine)
{
    ASSERT_TRUE(WriteIniString(Path("new.ini"), "language", "IsFirstRun", "0"));
    EXPECT_EQ(GetIniString(Path("new.ini"), "language", "IsFirstRun", "x", 512), "0");
    EXPECT_FALSE(WriteIniString(Path("no/such/folder/a.ini"), "s", "k", "v"));

    // The added key first ends the unterminated last line and then its own line, both with LF as
    // the file does.
    Write("t.ini", "[a]\nk=1");  // "\n" line ends, last line without one
    ASSERT_TRUE(WriteIniString(Path("t.ini"), "a", "j", "2"));
    EXPECT_EQ(Read("t.ini"), "[a]\nk=1\nj=2\n");
}

// A write changes its own line only: every other byte, odd line ends
// included, stays as it was.
TEST_F(IniFileTest, WriterKeepsEveryOtherByte)
{
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        std::string after;
    };
    // In the first case the rewritten line ends in plain CR LF while the neighbouring CR CR LF
    // lines stay as they are. In the last case a lone CR stays inside the c line instead of ending
    // it, so k is still found on its own line.
    const std::vector<Case> cases = {
        {"CR CR LF lines around a rewritten key", "[a]\r\r\nk=1\r\r\nx=2\r\r\n", "a", "k",
         "[a]\r\r\nk=v\r\nx=2\r\r\n"},  // the rewritten line is the key's own
        {"line ends of both kinds", "[a]\nx=1\r\n[b]\r\nk=1\ny=2\r\r\n", "b", "k",
         "[a]\nx=1\r\n[b]\r\nk=v\ny=2\r\r\n"},
        {"added key after a CR CR LF line", "[a]\r\nx=1\r\r\n\r\n[b]\r\n", "a", "k",
         "[a]\r\nx=1\r\r\nk=v\r\n\r\n[b]\r\n"},
        {"lone CR inside a line", "[a]\r\nc=x\ry\r\nk=1\r\n", "a", "k", "[a]\r\nc=x\ry\r\nk=v\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("e.ini", c.before);
        ASSERT_TRUE(WriteIniString(Path("e.ini"), c.section, c.key, "v"));
        EXPECT_EQ(Read("e.ini"), c.after);
    }
}

// A write that fails at any step leaves the file as it was (or absent) and
// no other file beside it.
TEST_F(IniFileTest, FailedWriteLeavesTheFileAsItWas)
{
    Write("s.ini", "[language]\r\ncomPort=3\r\n");
    // The existing file and an absent one each go through the fault helper with the same write.
    // The plain write afterwards shows that those attempts left s.ini with its first content and
    // that writing still works.
    for (const char* name : {"s.ini", "absent.ini"}) {
        SCOPED_TRACE(name);
        safe_write_faults::ExpectFailuresLeaveFolderAsItWas(
            dir_, [&] { return WriteIniString(Path(name), "language", "comPort", "7"); });
    }
    ASSERT_TRUE(WriteIniString(Path("s.ini"), "language", "comPort", "7"));
    EXPECT_EQ(Read("s.ini"), "[language]\r\ncomPort=7\r\n");
}

TEST(BuiltInTexts, TablesFollowTheLanguage)
{
    // The language state is reset at both ends because LangIndex, LangIndexCopy and LangFilePath
    // are globals that other tests read. The reset sets the copy back to 1 and the path back to
    // the English file.
    InitLanguageState();
    EXPECT_EQ(MsgReadConfirm[1], "Read data from radio.\r\nDo you wish continue?");
    EXPECT_EQ(LangMsg(MsgFileError), "file error.");
    EXPECT_EQ(MsgCommTitle[2][LangIndex], "Write data to radio");
    SetLangIndex(3);
    EXPECT_EQ(LangMsg(MsgFileError), "檔案錯誤。");
    EXPECT_EQ(ButtonCaption(CloseCaption), "&Close");  // no traditional-Chinese caption: English
    SetLangIndex(2);
    EXPECT_EQ(ButtonCaption(HelpCaption), "帮助(&H)");
    SetLangIndex(7);  // refused
    EXPECT_EQ(LangIndex, 2);
    InitLanguageState();
    EXPECT_EQ(LangIndexCopy, 1);
    EXPECT_EQ(LangFilePath, "/language/english.ini");
}
