// The batch channel decisions: value box normalisation and filters, list
// entries, tone places, numeric names, and Apply over ranges of channels.
#include "core/BatchApply.h"
#include "core/Helpers.h"
#include "core/MsgBox.h"

#include "DocState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each test starts from a reset document, so channels and band settings from an earlier test don't
// carry over. script_ collects the message boxes shown meanwhile, and Count and LastPrompt read
// them back.
class BatchApply : public ::testing::Test {
protected:
    void SetUp() override { ResetDocState(VQ_PROGRAM_DIR); }  // band 0: 400-490 and 136-174 MHz
    MsgScript script_;
};

// ---- value boxes --------------------------------------------------------------

TEST_F(BatchApply, ValueBoxesOnLosingTheFocus)
{
    // index picks the value box and text is what was typed into it. partner is the text of the box
    // whose length boxes 9 and 11 are cut to. expected is the text left after the box loses the
    // focus.
    struct Case {
        int index;
        const char* text;
        const char* partner;
        const char* expected;
    };
    // Far values land on band edges: 1000 becomes 490.00000 and 20 becomes 136.00000. In-range
    // values snap down onto the raster, so 145.0113 becomes 145.01000 while the 6.25 kHz point
    // 145.00625 stays. Step box 1 turns 3 into 2.5 and 7 into 5, but box 4 keeps 1000. Box 9 cuts
    // 1234 to the three characters of partner "007", giving 123. Box 10 turns both "12" and ""
    // into "000".
    const Case cases[] = {
        // RX start: snapped in its range, edges for far values, the first
        // range's lower edge for what is not a number.
        {0, "", "", "400.00000"},
        {0, "abc", "", "400.00000"},
        {0, "145.0113", "", "145.01000"},
        {0, "145.00625", "", "145.00625"},
        {0, "145.0125", "", "145.01250"},
        {0, "1000", "", "490.00000"},
        {0, "20", "", "136.00000"},
        {3, "", "", "400.00000"},
        {3, "146.6", "", "146.60000"},
        // Steps in kHz.
        {1, "3", "", "2.5"},
        {1, "6.25", "", "6.25"},
        {1, "12.5", "", "12.5"},
        {1, "7", "", "5"},
        {4, "1000", "", "1000"},
        {4, "", "", "0"},
        {4, "x", "", "0"},
        // Offset in MHz.
        {2, "0.6", "", "0.60000"},
        {2, "", "", "0.00000"},
        {2, "0.00625", "", "0.00625"},
        {2, "0.007", "", "0.00500"},
        // Tone steps, start ID, ID step cut to the start ID's length.
        {5, "", "", "0"},
        {6, "12", "", "12"},
        {7, "ab1", "", "ab1"},
        {8, "", "", "0"},
        {8, "007", "", "007"},
        {9, "1234", "007", "123"},
        {9, "", "007", "0"},
        {9, "5", "007", "5"},
        {10, "12", "", "000"},
        {10, "", "", "000"},
        {10, "1234", "", "1234"},
        {11, "12345", "000", "123"},
    };
    // The trace names the box and its text, so a failing row can be found among the many rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " '" + c.text + "'");
        EXPECT_EQ(NormaliseValueBox(c.index, c.text, c.partner), c.expected);
    }
    EXPECT_EQ(script_.Count(), 0u);  // no warning on the way
}

TEST_F(BatchApply, ValueBoxesWhileTyping)
{
    // The channel box clamps to 1..500: 600 becomes 500, and empty text, 0 and non-numbers all
    // become 1.
    const std::pair<const char*, const char*> channels[] = {
        {"600", "500"}, {"500", "500"}, {"", "1"}, {"0", "1"}, {"x", "1"}, {"12", "12"}, {"1", "1"}};
    for (const auto& [text, expected] : channels)
        EXPECT_EQ(ClampChannelText(text), expected) << text;
    // The step box caps values above 1000 at 1000. Empty text is left empty rather than being
    // replaced.
    const std::pair<const char*, const char*> steps[] = {{"2000", "1000"}, {"1000", "1000"}, {"12.5", "12.5"}, {"", ""}};
    for (const auto& [text, expected] : steps)
        EXPECT_EQ(ClampStepText(text), expected) << text;
}

TEST_F(BatchApply, KeyFilters)
{
    struct Case {
        int box;  // -1 channel box, -2 custom CTCSS box, else a value box
        int key;
        bool passes;
    };
    // Channel box: digits and control code 8 pass, while '.', letters and 22 do not. Box 0 takes
    // '.', box 5 does not. Box 7 takes both letter cases but not '.', space or 0xE9. Box 8 takes
    // no letters. Control codes 24 and 3 are refused in box 0. The custom CTCSS box takes digits
    // and '.' only.
    const Case cases[] = {
        {-1, '7', true},  {-1, 'a', false}, {-1, '.', false}, {-1, 8, true},   {-1, 22, false},
        {0, '.', true},   {0, '5', true},   {0, 'a', false},  {4, '.', true},  {5, '.', false},
        {5, '9', true},   {7, 'a', true},   {7, 'Z', true},   {7, '.', false}, {7, ' ', false},
        {8, 'a', false},  {11, '3', true},  {7, 0xE9, false}, {0, 24, false},  {0, 3, false},
        {-2, '.', true},  {-2, '1', true},  {-2, 'x', false}, {-2, 200, false},
    };
    for (const Case& c : cases) {
        const int out = c.box == -1 ? FilterChannelKey(c.key)
                        : c.box == -2 ? FilterCustomToneKey(c.key)
                                      : FilterValueKey(c.box, c.key);
        EXPECT_EQ(out, c.passes ? c.key : 0) << c.box << " " << c.key;
    }
}

TEST_F(BatchApply, RasterFunctions)
{
    // StepDataFre snaps a frequency down onto the raster. 145.0113 gives 145.01, and the 6.25 kHz
    // point 400.00625 is already on it.
    EXPECT_DOUBLE_EQ(StepDataFre(145.0113), 145.01);
    EXPECT_DOUBLE_EQ(StepDataFre(400.00625), 400.00625);
    // Counted from the lower edge of the range that holds the value.
    SetBand(6);  // 420-450 and 144-148 MHz
    // With band 6 the raster is counted from 420, so 420.0013 falls to 420.0.
    EXPECT_DOUBLE_EQ(StepDataFre(420.0013), 420.0);
    // DefaultData keeps text that reads as a number and otherwise returns the default: "1x" gives
    // "0".
    EXPECT_EQ(DefaultData("12", "0"), "12");
    EXPECT_EQ(DefaultData("1x", "0"), "0");
}

// ---- list entries ---------------------------------------------------------------

TEST_F(BatchApply, NumbersInListEntries)
{
    // text is a list entry, def the fallback and chars a prefix that is skipped before the number.
    struct Case {
        const char* text;
        int def;
        const char* chars;
        int expected;
    };
    // "M12" with prefix M gives 12, while an empty entry or a bare "M" gives the default. "2.5"
    // gives 2, and an out-of-range 99999 or a leading letter as in "x7" gives the default.
    const Case cases[] = {
        {"M12", 1, "M", 12}, {"", 1, "M", 1},    {"M", 1, "M", 1},      {"7", 0, "", 7},
        {"M1", 1, "", 1},    {"2.5", 0, "", 2},  {"99999", 3, "", 3},   {"x7", 0, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNumByText(c.text, static_cast<int16_t>(c.def), c.chars), c.expected) << c.text;
}

TEST_F(BatchApply, ToneListsAndCodes)
{
    // The full list is "None", then 50 CTCSS tones, then 1024 DCS entries. The 512 normal codes
    // ("N") come first, so the inverted D000I sits 512 places after D000N.
    const std::vector<std::string> full = BatchToneList(ToneTable(0), "None");
    ASSERT_EQ(full.size(), 1u + 50u + 1024u);
    EXPECT_EQ(full[0], "None");
    EXPECT_EQ(full[1], "67.0");
    EXPECT_EQ(full[50], "254.1");
    EXPECT_EQ(full[51], "D000N");
    EXPECT_EQ(full[51 + 512], "D000I");
    // DCS table 2 has only 210 DCS entries after the same head.
    EXPECT_EQ(BatchToneList(ToneTable(2), "None").size(), 1u + 50u + 210u);

    // place indexes the full table-0 list, and dcsSet is the table the channel uses.
    struct Case {
        int place;
        const char* entry;
        int dcsSet;
        const char* code;  // "" = the channel keeps its tone
    };
    // The same list place gives a different code per table: 67.0 gives 1001 in table 0 and 1000 in
    // table 2, and D023N gives 2013 against 2000. D000N has no code in table 2, so the result is
    // empty.
    const Case cases[] = {
        {0, "None", 0, "FFFF"}, {1, "67.0", 0, "1001"},  {1, "67.0", 2, "1000"},  {50, "254.1", 2, "1031"},
        {70, "D023N", 0, "2013"}, {70, "D023N", 2, "2000"}, {70, "D023I", 0, "3013"}, {51, "D000N", 2, ""},
    };
    for (const Case& c : cases) {
        const auto code = BatchToneCode(c.place, c.entry, c.dcsSet);
        EXPECT_EQ(code.value_or(""), c.code) << c.entry << " " << c.dcsSet;
    }
}

TEST_F(BatchApply, TonePlaces)
{
    // The place comes from start, step, the channel's position n in the range and the list size
    // count.
    struct Case {
        int start;
        long long step;
        long long n;
        int count;
        bool increment;
        int expected;
    };
    // Incrementing adds step*n and wraps modulo count: 3+6 = 9, and 3+7 = 10 wraps to 0. Step 0
    // stays at 3. Decrementing 3-4 = -1 gives 9, because the result is kept non-negative the way
    // the last row computes it.
    const Case cases[] = {
        {3, 1, 0, 10, true, 3},     {3, 1, 6, 10, true, 9},     {3, 1, 7, 10, true, 0},
        {3, 0, 9, 10, true, 3},     {3, 1, 4, 10, false, 9},    {0, 99, 499, 1075, true, 99 * 499 % 1075},
        {5, 99, 499, 1075, false, ((5 - 99 * 499) % 1075 + 1075) % 1075},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BatchTonePlace(c.start, c.step, c.n, c.count, c.increment), c.expected)
            << c.start << " " << c.step << " " << c.n;
}

TEST_F(BatchApply, NumericNames)
{
    // The start ID's width fixes the digit count, and the whole name is at most 8 characters.
    struct Case {
        const char* prefix;
        const char* start;
        const char* step;
        bool increment;
        std::vector<std::string> names;  // places 0, 1, 2
    };
    // Numbers wrap within the start's width, so 99+1 gives 00 and 00-1 gives 99. The prefix is cut
    // to fit 8 characters: ABCDEFG+01 becomes ABCDEF01, and an 8-digit start leaves no room for
    // CH. With one digit, 5+99999999 = 100000004 keeps 4, and adding it twice keeps 3.
    const Case cases[] = {
        {"CH", "01", "1", true, {"CH01", "CH02", "CH03"}},
        {"CH", "99", "1", true, {"CH99", "CH00", "CH01"}},
        {"CH", "00", "1", false, {"CH00", "CH99", "CH98"}},
        {"CH", "12345678", "1", true, {"12345678", "12345679", "12345680"}},
        {"ABCDEFG", "01", "5", true, {"ABCDEF01", "ABCDEF06", "ABCDEF11"}},
        {"", "7", "0", true, {"7", "7", "7"}},
        {"A", "5", "99999999", true, {"A5", "A4", "A3"}},
    };
    for (const Case& c : cases)
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(BatchNumericName(c.prefix, c.start, c.step, n, c.increment), c.names[static_cast<std::size_t>(n)])
                << c.prefix << " " << c.start << " " << n;
}

// ---- apply --------------------------------------------------------------------------

std::string Field(const FreDataType& ch, const std::string& name)
{
    if (name == "RxFre") return TrimFixStr(ch.RxFre);
    if (name == "OffsetFre") return TrimFixStr(ch.OffsetFre);
    if (name == "OffsetDir") return std::to_string(ch.OffsetDir);
    if (name == "De_CDCSS") return ch.De_CDCSS.Raw();
    if (name == "En_CDCSS") return ch.En_CDCSS.Raw();
    if (name == "De_CTC_Type") return std::to_string(ch.De_CTC_Type);
    if (name == "En_CTC_Type") return std::to_string(ch.En_CTC_Type);
    if (name == "FreName") return ch.FreName.Raw();
    if (name == "StepIndex") return std::to_string(ch.StepIndex);
    if (name == "TxPower") return std::to_string(ch.TxPower);
    if (name == "OptSig") return std::to_string(ch.OptSig);
    if (name == "DTMFCode") return std::to_string(ch.DTMFCode);
    if (name == "Tone2Code") return std::to_string(ch.Tone2Code);
    if (name == "SquelchMode") return std::to_string(ch.SquelchMode);
    if (name == "Reverse") return std::to_string(ch.Reverse);
    if (name == "Talkaround") return std::to_string(ch.Talkaround);
    if (name == "DTMFPttId") return std::to_string(ch.DTMFPttId);
    if (name == "Tone5PttId") return std::to_string(ch.Tone5PttId);
    if (name == "ScanSkip") return std::to_string(ch.ScanSkip);
    if (name == "TxInhibit") return std::to_string(ch.TxInhibit);
    if (name == "CustomCTCSS") return std::to_string(ch.CustomCTCSS);
    ADD_FAILURE() << "no field " << name;
    return {};
}

// One check made after Apply. value is compared with Field's text for that channel.
struct Expect {
    int channel;
    const char* field;  // "" = the channel does not exist
    std::string value;
};

// The listed channels exist before Apply. items are the indexes set in the item flags. set fills
// the BatchValues for the case.
struct ApplyCase {
    const char* name;
    std::vector<int> channels;  // existing before, at 445 MHz
    std::vector<int> items;     // the items that are on
    std::function<void(BatchValues&)> set;
    std::vector<Expect> expect;
};

// Builds values for an explicit channel range. Both tone lists hold the full table-0 list with
// "None" at place 0, so decode.start and encode.start are places in it.
BatchValues Range(int first, int last)
{
    BatchValues v;
    v.allChannels = false;
    v.first = first;
    v.last = last;
    v.decode.list = v.encode.list = BatchToneList(ToneTable(0), "None");
    return v;
}

TEST_F(BatchApply, ApplyOverRanges)
{
    const std::string none8 = std::string(1, '\0') + "       ";
    // Each case creates its channels, turns on its items, sets its values, runs ApplyBatch and
    // checks the listed fields.
    const ApplyCase cases[] = {
        {"RX increment creates the missing channels",
         {},
         {0},
         [](BatchValues& v) { v = Range(1, 3), v.rxStart = 145.0, v.rxStep = 12.5; },
         {{1, "RxFre", "014500000"}, {2, "RxFre", "014501250"}, {3, "RxFre", "014502500"}, {4, "", ""}}},
        {"RX decrement, range typed backwards",
         {},
         {0},
         [](BatchValues& v) { v = Range(3, 1), v.rxStart = 145.0, v.rxStep = 12.5, v.rxIncrement = false; },
         {{1, "RxFre", "014500000"}, {2, "RxFre", "014498750"}, {3, "RxFre", "014497500"}}},
        {"a created channel keeps the 6.25 kHz raster in full",
         {1},
         {0},
         [](BatchValues& v) { v = Range(1, 3), v.rxStart = 145.0, v.rxStep = 6.25; },
         {{1, "RxFre", "014500000"}, {2, "RxFre", "014500625"}, {3, "RxFre", "014501250"}}},
        {"RX beyond the band becomes its edge",
         {},
         {0},
         [](BatchValues& v) { v = Range(1, 2), v.rxStart = 490.0, v.rxStep = 1000; },
         {{1, "RxFre", "049000000"}, {2, "RxFre", "049000000"}}},
        {"with RX off missing channels are skipped",
         {2},
         {7},
         [](BatchValues& v) { v = Range(1, 3), v.txPower = 2; },
         {{1, "", ""}, {2, "TxPower", "2"}, {3, "", ""}}},
        {"all channels is 1 to 200",
         {200, 201},
         {7},
         [](BatchValues& v) { v = Range(300, 400), v.allChannels = true, v.txPower = 1; },
         {{200, "TxPower", "1"}, {201, "TxPower", "0"}}},
        {"TX by offset plus",
         {},
         {0, 1},
         [](BatchValues& v) { v = Range(1, 1), v.rxStart = 145.0, v.txMode = 1, v.txOffset = 0.6, v.offsetDir = 2; },
         {{1, "OffsetDir", "2"}, {1, "OffsetFre", "000060000"}}},
        {"TX by offset minus",
         {},
         {0, 1},
         [](BatchValues& v) { v = Range(1, 1), v.rxStart = 145.0, v.txMode = 1, v.txOffset = 0.6, v.offsetDir = 1; },
         {{1, "OffsetDir", "1"}, {1, "OffsetFre", "000060000"}}},
        {"TX same as RX",
         {},
         {0, 1},
         [](BatchValues& v) { v = Range(1, 1), v.rxStart = 145.0, v.txMode = 0; },
         {{1, "OffsetDir", "0"}, {1, "OffsetFre", "000000000"}}},
        {"TX own start below RX, stepped",
         {},
         {0, 1},
         [](BatchValues& v) {
             // The TX start of 144.0 lies below RX 145.0, so direction 1 and a 1 MHz offset are
             // expected. Channel 2's TX steps 500 kHz to 144.5, giving a 0.5 MHz offset below RX.
             v = Range(1, 2), v.rxStart = 145.0, v.txMode = 2, v.txStart = 144.0, v.txStep = 500;
         },
         {{1, "OffsetDir", "1"}, {1, "OffsetFre", "000100000"}, {2, "OffsetDir", "1"}, {2, "OffsetFre", "000050000"}}},
        {"TX own start outside the band becomes its edge",
         {},
         {0, 1},
         [](BatchValues& v) { v = Range(1, 1), v.rxStart = 145.0, v.txMode = 2, v.txStart = 180.0; },
         {{1, "OffsetDir", "2"}, {1, "OffsetFre", "002900000"}}},
        {"decode tones stepped and wrapped, encode copies decode",
         {1, 2, 3},
         {2, 3},
         [](BatchValues& v) {
             // Decode starts two places before the end with step 1. Channel 1 gets the
             // last-but-one entry (31FE), channel 2 the last (31FF), and channel 3 wraps to place
             // 0, "None" (FFFF), with tone type 0.
             v = Range(1, 3), v.decode.start = static_cast<int>(v.decode.list.size()) - 2, v.decode.step = 1;
         },
         {{1, "De_CDCSS", "31FE"}, {2, "De_CDCSS", "31FF"}, {3, "De_CDCSS", "FFFF"}, {1, "De_CTC_Type", "2"},
          {3, "De_CTC_Type", "0"}, {1, "En_CDCSS", "31FE"}, {3, "En_CDCSS", "FFFF"}, {1, "En_CTC_Type", "2"}}},
        {"encode tones of their own, step 0",
         {1, 2},
         {3},
         [](BatchValues& v) { v = Range(1, 2), v.encodeSameAsDecode = false, v.encode.start = 1; },
         {{1, "En_CDCSS", "1001"}, {2, "En_CDCSS", "1001"}, {2, "En_CTC_Type", "1"}, {2, "De_CDCSS", "FFFF"}}},
        {"random decode tones take their places from the source",
         {1, 2},
         {2},
         [](BatchValues& v) { v = Range(1, 2), v.decode.random = true; },
         {{1, "De_CDCSS", "FFFF"}, {2, "De_CDCSS", "1001"}}},
        {"numeric names",
         {1, 2, 3},
         {4},
         [](BatchValues& v) { v = Range(1, 3), v.numericName = true, v.namePrefix = "CH", v.startId = "99", v.idStep = "1"; },
         {{1, "FreName", "CH99    "}, {2, "FreName", "CH00    "}, {3, "FreName", "CH01    "}}},
        {"fixed name",
         {1},
         {4},
         [](BatchValues& v) { v = Range(1, 1), v.namePrefix = "HOME"; },
         {{1, "FreName", "HOME    "}}},
        {"lists, flags and signalling codes",
         {1},
         {5, 7, 8, 14, 16, 19},
         [](BatchValues& v) {
             // DTMF memory "M3" is expected to be stored as DTMFCode 2.
             v = Range(1, 1), v.stepIndex = 4, v.txPower = 1, v.optSig = 1, v.dtmfMemory = "M3", v.tone2Code = "7";
             // Custom CTCSS "100.5" is stored as 1005. The next case shows that an out-of-range
             // 300 gives 1511.
             v.txInhibit = 1, v.scanSkip = 0, v.customCTCSS = "100.5";
         },
         {{1, "StepIndex", "4"}, {1, "TxPower", "1"}, {1, "OptSig", "1"}, {1, "DTMFCode", "2"}, {1, "Tone2Code", "7"},
          {1, "TxInhibit", "1"}, {1, "ScanSkip", "0"}, {1, "CustomCTCSS", "1005"}}},
        {"no DTMF memory and a custom tone out of range",
         {1},
         {8, 19},
         [](BatchValues& v) { v = Range(1, 1), v.optSig = 1, v.dtmfMemory = "", v.customCTCSS = "300"; },
         {{1, "DTMFCode", "0"}, {1, "CustomCTCSS", "1511"}}},
        {"reverse clears talkaround; squelch reads the transmit tone type then",
         {1},
         {3, 17, 9},
         [](BatchValues& v) {
             // Item 3 gives the channel its own transmit tone from place 5, so squelch mode 1 is
             // kept. Talkaround, preset to 1 by the loop, is expected to be cleared.
             v = Range(1, 1), v.reverse = 1, v.squelchMode = 1, v.encodeSameAsDecode = false, v.encode.start = 5;
         },
         {{1, "Reverse", "1"}, {1, "Talkaround", "0"}, {1, "SquelchMode", "1"}}},
        {"squelch mode tone without a tone stays carrier",
         {1},
         {9},
         [](BatchValues& v) { v = Range(1, 1), v.squelchMode = 1; },
         {{1, "SquelchMode", "0"}}},
        {"talkaround clears reverse",
         {1},
         {17, 18},
         [](BatchValues& v) { v = Range(1, 1), v.reverse = 1, v.talkaround = 1; },
         {{1, "Reverse", "0"}, {1, "Talkaround", "1"}}},
        {"DTMF PTT ID clears the 5Tone PTT ID; item 11 does nothing",
         {1},
         {10, 11},
         [](BatchValues& v) { v = Range(1, 1), v.dtmfPttId = 2; },
         {{1, "DTMFPttId", "2"}, {1, "Tone5PttId", "0"}}},
    };
    // Each case rebuilds the list from empty, so the channel numbers and records of earlier cases
    // don't leak in.
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeChannels({});
        for (int n : c.channels)
            AddDefaultFreData(n, "445.0");
        // Every record gets Talkaround 1 and Tone5PttId 3 first, so the cases can see Apply clear
        // these fields.
        for (int i = 0; i < UFreDataCount; ++i) {
            UFreData[static_cast<std::size_t>(i)].Talkaround = 1;
            UFreData[static_cast<std::size_t>(i)].Tone5PttId = 3;
        }
        BatchFunFlagsType flags{};
        for (int item : c.items)
            flags[static_cast<std::size_t>(item)] = 1;
        // set replaces v, mostly by assigning Range(...) before changing single fields.
        BatchValues v;
        c.set(v);
        // Multiplied by the list size, these values give places 0 and 1 (1.5 rounds down to 1).
        // The random case therefore expects FFFF for channel 1 and 1001 for channel 2.
        std::vector<double> randoms = {0.0, 1.5 / static_cast<double>(v.decode.list.size())};
        std::size_t next = 0;
        // The source hands out the values in turn, starting again after the second.
        ApplyBatch(v, flags, [&] { return randoms[next++ % randoms.size()]; });
        for (const Expect& e : c.expect) {
            const int i = GetFreDataIndex(e.channel);
            // An empty field name means the channel must not exist after Apply.
            if (*e.field == '\0') {
                EXPECT_LT(i, 0) << "channel " << e.channel;
                continue;
            }
            // ASSERT returns from the whole test body, so a missing channel also skips the
            // remaining cases.
            ASSERT_GE(i, 0) << "channel " << e.channel;
            EXPECT_EQ(Field(UFreData[static_cast<std::size_t>(i)], e.field), e.value)
                << "channel " << e.channel << " " << e.field;
        }
    }
    // No case may raise a message box.
    EXPECT_EQ(script_.Count(), 0u);
}

TEST_F(BatchApply, DCSCodeMissingFromTheChannelsTableKeepsItsTone)
{
    // Channel 1 uses DCS table 2 and already has a decode tone.
    MakeChannels({1});
    UFreData[0].DCSSet = 2;
    UFreData[0].De_CDCSS = "1005";
    BatchFunFlagsType flags{};
    flags[2] = 1;
    BatchValues v = Range(1, 1);
    // BatchToneCode gives no code for this place in table 2, so Apply must leave the old tone in
    // place.
    v.decode.start = 51;  // D000N: only the full table has it
    ApplyBatch(v, flags, {});
    EXPECT_EQ(UFreData[0].De_CDCSS.Raw(), "1005");
}

TEST_F(BatchApply, ClearingOutsideTheRange)
{
    // before lists the channel numbers in record order. messages counts the prompts expected for
    // the case.
    struct Case {
        std::vector<int> before;
        int first;
        int last;
        std::vector<int> after;
        std::size_t messages;
    };
    // Range 5..6 removes 1, 2 and 7, while 501 and 506 stay. A range that holds every memory
    // channel changes nothing.
    const Case cases[] = {
        {{1, 2, 5, 501, 7, 506}, 5, 6, {5, 501, 506}, 0},
        {{1, 2, 3, 501}, 1, 3, {1, 2, 3, 501}, 0},
        // No memory channel in the range: every one but the last goes, once asked.
        {{1, 501, 2, 3, 502}, 100, 110, {501, 3, 502}, 1},
    };
    for (const Case& c : cases) {
        // Per-case clearing makes messages count only this case's prompts.
        script_.Clear();
        UFreDataCount = 0;
        for (int n : c.before)
            AddDefaultFreData(n, "445.0");
        BatchValues v = Range(c.first, c.last);
        v.clearOutside = true;
        // No item is on, so only the clearing step acts.
        ApplyBatch(v, BatchFunFlagsType{}, {});
        EXPECT_EQ(ChannelNumbers(), c.after);
        EXPECT_EQ(script_.Count(), c.messages);
        if (c.messages) {
            EXPECT_EQ(script_.LastPrompt(), "Must retain the one channels!");
        }
    }
}

// A full list (506 records, here with a number held twice) never grows, and
// the channel that cannot be created takes nobody else's record.
TEST_F(BatchApply, FullListCreatesNothing)
{
    UFreDataCount = 0;
    for (int n = 1; n <= 506; ++n)
        AddDefaultFreData(n == 3 ? 4 : n, "445.0");
    ASSERT_EQ(UFreDataCount, 506);
    const FreDataList before = UFreData;
    BatchFunFlagsType flags{};
    // Item 0 is RX and item 4 is the name. With RX on, a missing channel would normally be
    // created.
    flags[0] = flags[4] = 1;
    BatchValues v = Range(1, 5);
    v.rxStart = 145.0;
    v.namePrefix = "NEW";
    ApplyBatch(v, flags, {});
    EXPECT_EQ(UFreDataCount, 506);
    // Channel 3 is still absent, because the full list refuses it.
    EXPECT_LT(GetFreDataIndex(3), 0);
    EXPECT_EQ(TrimFixStr(UFreData[0].FreName), "NEW");
    // The last record is untouched, so nothing was written past the existing records.
    EXPECT_EQ(UFreData[505], before[505]);
    EXPECT_EQ(UFreData[2].FreName.Raw(), "NEW     ");  // the first record numbered 4
    EXPECT_EQ(UFreData[3], before[3]);                 // its twin is left alone
}

}  // namespace
