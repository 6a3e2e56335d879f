/*
 * Tests conversion between four-character tone code strings and their display texts in two tables:
 * a standard table used for sets 0, 1 and 3 and an alternative one for set 2. Further tests cover
 * checking user CTCSS texts and the repair functions that bring channel references and tone code
 * numbers back in line with the shared global channel, option, alert and code-list data. SetUp
 * resets that global state before each test, and tests that fill the channel list also zero
 * UFreDataCount first. The language test moves the program path to a temporary directory and
 * restores it at its end.
 */
#include "core/ToneCodec.h"
#include "core/MsgBox.h"

#include "DocState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class ToneCodec : public ::testing::Test {
protected:
    void SetUp() override { ResetDocState(VQ_PROGRAM_DIR); }
    MsgScript script_;
};

struct CodeText {
    const char* code;
    int dcsSet;
    const char* text;
};

}  // namespace

TEST_F(ToneCodec, Tables)
{
    // Standard layout: OFF at 0, CTCSS at 1–51, DCS normal at 52–563 indexed by the octal number
    // (D010N is 52+8=60), and inverted at 564–1075. The alternative table has CTCSS at 1–50, 105
    // normal codes at 51–155 and inverted codes at 156–260.
    const auto& standard = ToneTable(0);
    const auto& alternative = ToneTable(2);
    ASSERT_EQ(standard.size(), static_cast<size_t>(kStandardToneCount));
    ASSERT_EQ(alternative.size(), static_cast<size_t>(kAlternativeToneCount));
    // Sets 1 and 3 share the standard table itself, which is checked by address.
    EXPECT_EQ(&ToneTable(1), &standard);
    EXPECT_EQ(&ToneTable(3), &standard);
    EXPECT_EQ(standard[0], "OFF");  // text 2304
    EXPECT_EQ(standard[1], "62.5");
    EXPECT_EQ(standard[51], "254.1");
    EXPECT_EQ(standard[52], "D000N");
    EXPECT_EQ(standard[60], "D010N");
    EXPECT_EQ(standard[563], "D777N");
    EXPECT_EQ(standard[1075], "D777I");
    EXPECT_EQ(alternative[0], "OFF");
    EXPECT_EQ(alternative[1], "67.0");
    EXPECT_EQ(alternative[50], "254.1");
    EXPECT_EQ(alternative[51], "D023N");
    EXPECT_EQ(alternative[155], "D754N");
    EXPECT_EQ(alternative[156], "D023I");
    EXPECT_EQ(alternative[260], "D754I");
}

TEST_F(ToneCodec, CodeToText)
{
    // The low digits index into the table: "1032" is 0x32=50, giving standard[51]=254.1; "2013" is
    // 19, which is D023N (octal 23) in the standard table but alternative[51+19]=D122N; "2200" is
    // 512, past the 105 alternative DCS codes.
    const std::vector<CodeText> cases = {
        {"FFFF", 0, "OFF"},   {"FFFF", 2, "OFF"},   {"1000", 0, "62.5"},  {"1032", 0, "254.1"},
        {"2013", 0, "D023N"}, {"21FF", 0, "D777N"}, {"3000", 0, "D000I"}, {"85E7", 0, "151.1"},
        {"85E7", 2, "151.1"}, {"1000", 2, "67.0"},  {"2000", 2, "D023N"}, {"2068", 2, "D754N"},
        {"3000", 2, "D023I"}, {"1031", 2, "254.1"},
        {"2013", 2, "D122N"},  // the same code names another tone in the other table
        {"2200", 2, ""},      // past the end of the alternative table
        {"0   ", 0, "62.5"},  // read as CTCSS number 0
    };
    for (const CodeText& c : cases) {
        std::string code = c.code;
        EXPECT_EQ(ToneCodeToShow(code, c.dcsSet), c.text) << c.code << " in table " << c.dcsSet;
        // The code is passed by reference, and a valid code must come back unchanged.
        EXPECT_EQ(code, c.code);
    }

    // A value of -1, padded or held in a FixStr<4>, is rewritten in place to FFFF as well as being
    // shown as OFF.
    std::string minusOne = " -1 ";
    EXPECT_EQ(ToneCodeToShow(minusOne, 0), "OFF");
    EXPECT_EQ(minusOne, "FFFF");
    FixStr<4> field("-1");
    EXPECT_EQ(ToneCodeToShow(field, 2), "OFF");
    EXPECT_EQ(field.Raw(), "FFFF");
}

TEST_F(ToneCodec, TextToCode)
{
    // Texts outside the table still produce a code ("300" gives 1031, "40" gives 1000, D999N gives
    // 2000), while empty or unparsable text gives an empty code.
    const std::vector<CodeText> cases = {
        {"2013", 0, "D023N"}, {"2000", 2, "D023N"}, {"2068", 2, "D754N"}, {"21FF", 0, "D777N"},
        {"3000", 2, "D023I"}, {"1019", 0, "151.4"}, {"85E7", 0, "151.1"}, {"1031", 0, "300"},
        {"1000", 0, "40"},    {"1001", 0, "67.0"},  {"829E", 0, "67"},    {"FFFF", 0, "OFF"},
        {"FFFF", 2, "OFF"},   {"", 0, "abc"},       {"", 0, ""},          {"2000", 0, "D999N"},
        {"3000", 2, "D000I"},  // not in the alternative table: number 0
    };
    for (const CodeText& c : cases)
        EXPECT_EQ(ToneShowToCode(c.text, c.dcsSet), c.code) << c.text << " in table " << c.dcsSet;
}

TEST_F(ToneCodec, OffTextFollowsTheLanguage)
{
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart, and any leftover directory from an earlier run is
    // removed first.
    const fs::path dir = fs::temp_directory_path() / ("vq68_tone_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "language");
    std::ofstream(dir / "language" / "english.ini") << "[OTHER]\n2304=OFF\n";
    std::ofstream(dir / "language" / "chinese.ini") << "[OTHER]\n2304=GUAN\n";
    // The OFF caption is text 2304 of [OTHER], read from the language files under this path.
    SetAppPath(dir.string());
    ASSERT_EQ(ToneTable(0)[0], "OFF");

    // After the language index changes, entry 0 of the tables and both conversion directions use
    // the new caption.
    SetLangIndex(2);
    EXPECT_EQ(ToneTable(0)[0], "GUAN");
    for (int dcsSet : {0, 2}) {
        std::string code = "FFFF";
        EXPECT_EQ(ToneCodeToShow(code, dcsSet), "GUAN");
        EXPECT_EQ(ToneShowToCode("GUAN", dcsSet), "FFFF");
    }
    SetLangIndex(1);
    EXPECT_EQ(ToneShowToCode("OFF", 0), "FFFF");

    // Restores the language and the program path so that later tests read the program's own
    // language files.
    InitLanguageState();
    SetAppPath(VQ_PROGRAM_DIR);
    fs::remove_all(dir);
}

TEST_F(ToneCodec, EveryTableEntryConvertsBothWays)
{
    for (int dcsSet : {0, 2}) {
        const auto& table = ToneTable(dcsSet);
        // Every entry must round-trip to a four-character code and back to the same text.
        for (size_t p = 0; p < table.size(); ++p) {
            std::string code = ToneShowToCode(table[p], dcsSet);
            ASSERT_EQ(code.size(), 4u) << table[p];
            EXPECT_EQ(ToneCodeToShow(code, dcsSet), table[p]) << "table " << dcsSet << " position " << p;
        }
    }
}

TEST_F(ToneCodec, UserCTCSSCheck)
{
    // Texts from 62.5 to 254.1 are shown with one decimal ("100" becomes 100.0, "151.14" becomes
    // 151.1); anything out of range or unparsable becomes 151.1.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"62.5", "62.5"},   {"254.1", "254.1"}, {"100", "100.0"}, {"151.14", "151.1"},
        {"254.2", "151.1"}, {"62.4", "151.1"},  {"", "151.1"},    {"abc", "151.1"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CheckCTCSSDefine(in), out) << in;
}

TEST_F(ToneCodec, ChannelReferencesFollowTheList)
{
    struct Case {
        const char* name;
        std::vector<int> list;
        int16_t ref;
        int16_t expected;
    };
    // References are channel numbers minus one: in the second case, channel 11 (reference 10) is
    // gone, so the reference moves to channel 7, giving 6, and channel 505 is passed over because
    // only channels up to 503 count.
    const std::vector<Case> cases = {
        {"existing channel stays", {1, 11, 7}, 10, 10},
        {"deleted channel moves to the last one of 503 or below", {1, 7, 505}, 10, 6},
        {"channel 503 counts", {2, 503}, 30, 502},
        {"channels 504 to 506 never count", {3, 504, 506}, 505, 2},
        {"empty list", {}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UFreDataCount = 0;
        for (int n : c.list)
            AddDefaultFreData(n, "445.0");
        // All five references start equal and must all end at the same value.
        OptionData.MemChannel1 = OptionData.MemChannel2 = c.ref;
        ChanRefs = {c.ref, c.ref, c.ref};
        CheckChannelRefs();
        for (int16_t r : {OptionData.MemChannel1, OptionData.MemChannel2, ChanRefs.AlertChannel,
                          ChanRefs.PriorityChannel1, ChanRefs.PriorityChannel2})
            EXPECT_EQ(r, c.expected);
    }
}

TEST_F(ToneCodec, FindInBand)
{
    UFreDataCount = 0;
    AddDefaultFreData(1, "445.0");  // range 1
    AddDefaultFreData(2, "155.0");  // range 2
    AddDefaultFreData(3, "450.0");  // range 1
    EXPECT_EQ(FindFreDataInBand(2, 0), 2);
    EXPECT_EQ(FindFreDataInBand(9, 0), 3);
    EXPECT_EQ(FindFreDataInBand(9, 2), 2);
    EXPECT_EQ(FindFreDataInBand(2, 1), 3);
    EXPECT_EQ(FindFreDataInBand(1, 1), 1);
    EXPECT_EQ(FindFreDataInBand(1, -1), 0);
}

TEST_F(ToneCodec, CodeListRepairs)
{
    int redraws = 0;
    // Each run of CheckFreDataToneCode redraws the grid once, as the counts of 1 and then 2 show.
    SetGridRedrawHook([&] { ++redraws; });
    for (auto& e : Tone2Data.Code)
        e.Empty = 1;
    for (auto& e : Tone5Data.Code)
        e.Empty = 1;

    struct Ch {
        int16_t optSig, tone2, tone5;
    };
    // OptSig 2 channels use the two-tone number and OptSig 3 the five-tone number; the OptSig 0
    // channel keeps 9 and 9 through both runs.
    const std::vector<Ch> channels = {
        {2, 0, 0}, {2, 5, 0}, {2, 40, 0}, {2, -1, 0}, {3, 0, 7}, {3, 0, 150}, {0, 9, 9},
    };
    UFreDataCount = 0;
    for (size_t i = 0; i < channels.size(); ++i) {
        AddDefaultFreData(static_cast<int>(i) + 1, "445.0");
        UFreData[i].OptSig = channels[i].optSig;
        UFreData[i].Tone2Code = channels[i].tone2;
        UFreData[i].Tone5Code = channels[i].tone5;
    }

    // Nothing in use: every number falls back to 0.
    CheckFreDataToneCode();
    EXPECT_EQ(UFreData[1].Tone2Code, 0);
    EXPECT_EQ(UFreData[4].Tone5Code, 0);
    EXPECT_EQ(redraws, 1);

    // Entries 3 and 6 of the two-tone list and 8 of the five-tone list in use.
    for (size_t i = 0; i < channels.size(); ++i) {
        UFreData[i].Tone2Code = channels[i].tone2;
        UFreData[i].Tone5Code = channels[i].tone5;
    }
    // With these entries in use, the first in use is two-tone 2 and five-tone 7. Invalid numbers
    // (40, -1, 150) take those values, while 5 and 7 stay because their entries are in use.
    Tone2Data.Code[2].Empty = 0;
    Tone2Data.Code[5].Empty = 0;
    Tone5Data.Code[7].Empty = 0;
    EXPECT_EQ(GetFirst2ToneCode(-1), 2);
    EXPECT_EQ(GetFirst5ToneCode(-1), 7);
    CheckFreDataToneCode();
    const std::vector<std::pair<int, int>> expected = {{2, 0}, {5, 0}, {2, 0}, {2, 0}, {0, 7}, {0, 7}, {9, 9}};
    for (size_t i = 0; i < channels.size(); ++i) {
        EXPECT_EQ(UFreData[i].Tone2Code, expected[i].first) << "channel " << i + 1;
        EXPECT_EQ(UFreData[i].Tone5Code, expected[i].second) << "channel " << i + 1;
    }
    EXPECT_EQ(redraws, 2);

    // With IdCodeType 2 the number is checked against the five-tone list, so 200 becomes its first
    // entry in use, 7; with type 1 the same 200 is left as it is.
    AlertData.IdCodeType = 2;
    AlertData.IdCode = 200;
    CheckAlertToneCode();
    EXPECT_EQ(AlertData.IdCode, 7);
    AlertData.IdCodeType = 1;
    AlertData.IdCode = 200;
    CheckAlertToneCode();
    EXPECT_EQ(AlertData.IdCode, 200);
}
