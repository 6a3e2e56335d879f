// The decisions of the five-tone dialogs that need no window: repeat digits
// written out, code normalisation and rewriting for a new own ID, what a grid
// row shows, tone lengths, standards and their frequency text, option list
// values, information-code rules, composed special calls, user tones and the
// key filters.
#include "fivetone/FiveToneCodes.h"
#include "fivetone/InfoCodes.h"
#include "fivetone/SpecialCall.h"
#include "fivetone/ToneStandards.h"
#include "fivetone/UserTones.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Splits on CR LF only; text after the last CR LF is dropped and flagged. For "a\r\nb\r\n" the
// loop stops with `start` 6, equal to the size, giving {"a", "b"}.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

// Sets the text and the length separately, so a case can give a `CodeLen` that differs from the
// text's size.
Tone5CodeType Used(const std::string& code, int codeLen)
{
    Tone5CodeType e;
    e.Empty = 0;
    e.Code = code;
    e.CodeLen = static_cast<uint8_t>(codeLen);
    return e;
}

// `start` is 1-based, and each "E" in the slice becomes the character before it. For "E1E2E45E41",
// start 3 and count 5 take "E2E45"; the first "E" reads the "1" before the slice and the second
// reads "2", giving "12245".
TEST(FiveToneCodes, RepeatDigitsWrittenOut)
{
    const struct {
        const char* text;
        int start;
        int count;
        const char* out;
    } cases[] = {
        {"1E234A67890", 1, 5, "11234"},
        {"E1E2E45E41", 3, 5, "12245"},
        {"123", 2, 5, "23"},  // past the end: nothing
        {"EE12", 1, 2, "EE"},  // a first "E" has nothing before it
        {"1EE", 1, 3, "11E"},  // the character before is read from the text itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mid5ToneNoE(c.text, c.start, c.count), c.out) << c.text;
}

// Each case gives the stored text, the own ID and the normalised code. The result is trimmed,
// "SelfID" becomes the own ID, and every digit equal to the one before it is written as "E". For
// "11223" that gives "1E2E3".
TEST(FiveToneCodes, ListCodesAreNormalisedWithTheOwnId)
{
    const struct {
        std::string stored;
        const char* selfId;
        const char* out;
    } cases[] = {
        {"11234ASelfID", "67890", "1E234A67890"},   // placeholder replaced, separator and first ID digit kept
        {"12345SelfID", "67890", "1234567890"},
        {"1123467890", "67890", "1E23467890"},
        {"11234A6E890", "66890", "1E234A6E890"},    // a repeat-coded own ID is written plainly, then coded
        {"E212345", "67890", "E267890"},
        {"E6SelfID", "66123", "E6E6123"},
        {"1E234A12345", "67890", "1E234A12345"},    // another ID: only repeat coding
        {"11223", "67890", "1E2E3"},
        {"  7 ", "67890", "7"},
        {"", "67890", ""},
        {"\0"s + std::string(39, ' '), "67890", ""},  // a NUL-led blank field stays empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseListCode(c.stored, c.selfId), c.out) << c.stored;
}

// ANI codes ending in the old ID get the new ID, and their repeat digits are written out.
// "1E234A12345" with old ID "12345" becomes "11234A67890". The result is trimmed before it is
// compared.
TEST(FiveToneCodes, CodesFollowAChangedOwnId)
{
    const struct {
        const char* code;
        const char* oldId;
        const char* out;
    } cases[] = {
        {"1E234A12345", "12345", "11234A67890"},
        {"1E23412345", "12345", "1123467890"},
        {"E212345", "12345", "E267890"},
        {"E6E2345", "12345", "E667890"},
        {"123456712345", "12345", "123456712345"},  // 12 characters: no ANI code
        {"1E23454321", "12345", "1E23454321"},      // another ID
        {"12345A1E234", "11234", "12345A67890"},    // an ID stored repeat-coded keeps its separator
        {"12345ASelfID", "12345", "12345ASelfID"},  // the placeholder stands for any ID
        {"7", "12345", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimSpaces(RewriteCodeForSelfID(c.code, c.oldId, "67890")), c.out) << c.code;
}

// In the text-message rows, the callee has its repeat digits written out, and the hex pairs after
// the second "E" decode as ASCII: 48 and 49 give "HI". Decoding stops at "G9", so only "H"
// remains. An ANI row shows its callee with the separator but never the own ID.
TEST(FiveToneCodes, WhatAGridRowShows)
{
    Tone5CodeType free = Used("12345", 5);
    free.Empty = 1;
    const struct {
        Tone5CodeType entry;
        CodeRowView view;
    } cases[] = {
        {free, {CodeRowKind::Free, "", ""}},
        {Used("123", 5), {CodeRowKind::Plain, "123EE", ""}},
        {Used("12345", 3), {CodeRowKind::Plain, "123", ""}},
        {Used("E1E2345E4849", 12), {CodeRowKind::TextMessage, "12345", "HI"}},
        {Used("E1E2345E48G9", 12), {CodeRowKind::TextMessage, "12345", "H"}},  // a pair that is no hex number
        {Used("E1234", 5), {CodeRowKind::Plain, "E1234", ""}},
        {Used("E667890", 7), {CodeRowKind::PttId, "", ""}},
        {Used("1E234A67890", 11), {CodeRowKind::Ani, "11234A", ""}},
        {Used("1E23467890", 10), {CodeRowKind::Ani, "11234", ""}},
        {Used("12345ASelfID", 12), {CodeRowKind::Ani, "12345", ""}},
        {Used("7", 1), {CodeRowKind::Plain, "7", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeRowOf(c.entry, "67890"), c.view) << c.entry.Code.Raw();
}

// The cases show the limits kept: `CodeLen` up to 40, `Standard` up to 15 and any `ToneLength` up
// to 69 survive, while 41, 16 and 70 fall back to 0, 0 and 7.
TEST(FiveToneCodes, RepairsAndToneLengthCells)
{
    Tone5CodeType e;
    e.CodeLen = 41;
    e.Standard = 16;
    e.ToneLength = 70;
    RepairCodeEntry(e);
    EXPECT_EQ(e.CodeLen, 0);
    EXPECT_EQ(e.Standard, 0);
    EXPECT_EQ(e.ToneLength, 7);
    e = Tone5CodeType{};
    e.CodeLen = 40;
    e.Standard = 15;  // names no standard, but is not repaired
    e.ToneLength = 3;
    RepairCodeEntry(e);
    EXPECT_EQ(e.CodeLen, 40);
    EXPECT_EQ(e.Standard, 15);
    EXPECT_EQ(e.ToneLength, 3);

    const struct {
        const char* cell;
        int stored;
    } cells[] = {{"70", 7}, {"100", 10}, {"30", 3}, {"45", 4}, {"55", 6}, {"", 7}, {"x", 7}, {"20", 7}, {"110", 7}};
    for (const auto& c : cells)
        EXPECT_EQ(ToneLengthFromCell(c.cell), c.stored) << c.cell;
    EXPECT_EQ(ToneLengthCellText(3), "30");
    EXPECT_EQ(ToneLengthCellText(10), "100");
    EXPECT_EQ(ToneLengthCellText(70), "70");
    // A stored 0 is shown as "70", the same default that invalid cells are stored as.
    EXPECT_EQ(ToneLengthCellText(0), "70");
}

TEST(ToneStandards, NamesAndDefaultToneLengths)
{
    std::string defaults;
    // The names come out in index order, so "EURO SIGNAL" is the eleventh name and has index 10.
    for (std::string_view name : ToneStandardNames())
        defaults += std::string(name) + "=" + DefaultToneLengthText(name) + " ";
    EXPECT_EQ(defaults, "ZVEI1=70 ZVEI2=70 ZVEI3=70 PZVEI=70 DZVEI=70 PDZVEI=70 CCIR1=100 CCIR2=70 PCCIR=100 "
                        "EEA=40 EURO SIGNAL=100 NATEL=70 MODAT=40 CCITT=70 ");
    // The lookup is exact: a lower-case name yields no default, and an extra space yields index
    // -1.
    EXPECT_EQ(DefaultToneLengthText("zvei1"), "");
    EXPECT_EQ(ToneStandardIndex("EURO SIGNAL"), 10);
    EXPECT_EQ(ToneStandardIndex("EURO  SIGNAL"), -1);
}

TEST(ToneStandards, FrequencyText)
{
    const ToneInfoLabels labels{"Frequency", "Tone length", "Group digit", "Repeat digit"};
    // The text has 21 lines, each ending in CR LF: the name, the frequency header, one line per
    // digit 0..F, then the tone length, group digit and repeat digit.
    const std::vector<std::string> zvei1 = Lines(ToneStandardInfoText("ZVEI1", labels));
    ASSERT_EQ(zvei1.size(), 21u);
    EXPECT_EQ(zvei1[0], "ZVEI1");
    EXPECT_EQ(zvei1[1], "Frequency(Hz)");
    EXPECT_EQ(zvei1[2], "0 2400");
    EXPECT_EQ(zvei1[17], "F 680");
    EXPECT_EQ(zvei1[18], "Tone length(ms) 70");
    EXPECT_EQ(zvei1[19], "Group digit A");
    EXPECT_EQ(zvei1[20], "Repeat digit E");

    const struct {
        const char* standard;
        int digit;
        const char* line;
    } lines[] = {
        {"ZVEI3", 11, "B "},        {"ZVEI3", 15, "F "},     {"DZVEI", 10, "A 825/885"}, {"CCITT", 15, "F 0.0"},
        {"EURO SIGNAL", 0, "0 979.8"}, {"MODAT", 14, "E 487.5"}, {"PDZVEI", 15, "F "},      {"PCCIR", 15, "F "},
        {"NATEL", 13, "D 2437"},
    };
    for (const auto& c : lines)
        EXPECT_EQ(Lines(ToneStandardInfoText(c.standard, labels))[static_cast<std::size_t>(2 + c.digit)], c.line)
            << c.standard;
    EXPECT_EQ(Lines(ToneStandardInfoText("EEA", labels))[18], "Tone length(ms) 40");

    // An empty standard name gives only the blank name line and the header, with no digit lines.
    EXPECT_EQ(ToneStandardInfoText("", labels), "\r\nFrequency(Hz)\r\n");
    // Default labels are empty, so only the units and values remain, for example "(ms) 100".
    const std::vector<std::string> bare = Lines(ToneStandardInfoText("CCIR1", ToneInfoLabels{}));
    EXPECT_EQ(bare[1], "(Hz)");
    EXPECT_EQ(bare[18], "(ms) 100");
    EXPECT_EQ(bare[19], " A");
    EXPECT_EQ(bare[20], " E");
}

TEST(ToneStandards, OptionListItemsAndValues)
{
    // `TensItems(from, to)` gives one item for each value from `from` to `to`, inclusive, shown
    // times ten: 1..255 gives 255 items, "10" to "2550".
    const std::vector<std::string> steps = TensItems(1, 255);
    ASSERT_EQ(steps.size(), 255u);
    EXPECT_EQ(steps.front(), "10");
    EXPECT_EQ(steps.back(), "2550");
    const std::vector<std::string> pauses = TensItems(0, 255);
    ASSERT_EQ(pauses.size(), 256u);
    EXPECT_EQ(pauses.front(), "0");
    // Reset times go in tenths of a second from 0 to 250, giving 251 items, "0.0" to "25.0".
    const std::vector<std::string> resets = ResetTimeItems();
    ASSERT_EQ(resets.size(), 251u);
    EXPECT_EQ(resets[0], "0.0");
    EXPECT_EQ(resets[25], "2.5");
    EXPECT_EQ(resets[250], "25.0");
    EXPECT_EQ(ToneLengthItems(), (std::vector<std::string>{"30", "40", "50", "60", "70", "80", "90", "100"}));
    // After the "Off" item come 71 numbers from 5 to 75, 72 items in all.
    const std::vector<std::string> time3 = Time3Items("Off");
    ASSERT_EQ(time3.size(), 72u);
    EXPECT_EQ(time3[1], "5");
    EXPECT_EQ(time3[71], "75");
    EXPECT_EQ(PauseDigitItems("Off"), (std::vector<std::string>{"Off", "B", "C", "D", "F"}));
    EXPECT_EQ(TensItems(0, 200).size(), 201u);

    const struct {
        int value;
        const char* text;
    } digits[] = {{11, "B"}, {13, "D"}, {15, "F"}, {300, "12C"}};
    // Each value must survive a round trip through its text. Values 11, 13 and 15 show as their
    // hex letter, and 300 shows as hex "12C" and parses back to 300.
    for (const auto& d : digits) {
        EXPECT_EQ(PauseDigitText(d.value), d.text);
        EXPECT_EQ(PauseDigitValue(d.text), d.value);
    }
    EXPECT_EQ(PauseDigitValue("Off"), 0);
    // Text is produced for 255 (25.5), even though the list stops at 25.0.
    EXPECT_EQ(ResetTimeText(255), "25.5");
}

TEST(InfoCodes, DigitsAndStoredFields)
{
    Tone5InfoType e;
    // `CodeLen` takes the digit count, here 12.
    StoreInfoCode(e, 3, 2, "123456789ABC", "KILL123");
    EXPECT_EQ(e.CodeLen, 12);
    EXPECT_EQ(InfoCodeDigits(e), "123456789ABC");
    EXPECT_EQ(e.Name.Raw(), "KILL123");
    StoreInfoCode(e, 0, 1, "", "AB  ");
    EXPECT_EQ(e.CodeLen, 0);
    // Empty digits leave the 12-character code field all spaces, and the name is padded to 7
    // characters.
    EXPECT_EQ(e.Code.Raw(), std::string(12, ' '));
    EXPECT_EQ(e.Name.Raw(), "AB     ");
    EXPECT_EQ(InfoCodeDigits(e), "");
    e.Code = "12345";
    e.CodeLen = 200;  // from a file: the whole field
    // A length past the field returns the whole 12-character field, padding included.
    EXPECT_EQ(InfoCodeDigits(e), "12345       ");
}

TEST(InfoCodes, DecodeFunctionRules)
{
    const struct {
        int function;
        DecodeFunctionRule rule;
    } cases[] = {
        {0, {false, -1, true, false}}, {1, {true, 0, true, true}},  {2, {false, 0, false, true}},
        {3, {false, 2, false, true}},  {4, {false, 2, false, true}}, {5, {false, 2, false, true}},
        {6, {false, 0, false, false}},
    };
    // Each function number from 0 to 6 must map to exactly the rule listed; functions 3, 4 and 5
    // share one rule.
    for (const auto& c : cases)
        EXPECT_EQ(DecodeFunctionRuleFor(c.function), c.rule) << c.function;
}

TEST(InfoCodes, KillStunWakeUpCheck)
{
    struct Entry {
        int function;
        const char* digits;
    };
    // The cases show when each flag is set. `wakeUpMissing` is set when a function 3 or 4 entry
    // exists without any function 5 entry. `sharedDigits` is set when entries with different
    // functions among 3, 4 and 5 have equal digits, and empty digits count as equal. Entries with
    // the same function may share digits.
    const struct {
        std::vector<Entry> entries;
        bool wakeUpMissing;
        bool sharedDigits;
    } cases[] = {
        {{}, false, false},
        {{{3, "111"}}, true, false},
        {{{4, "111"}, {5, "222"}}, false, false},
        {{{3, "111"}, {5, "111"}}, false, true},
        {{{5, "111"}, {3, "111"}}, false, true},
        {{{3, ""}, {5, ""}}, false, true},
        {{{3, "111"}, {3, "111"}}, true, false},       // same function may share
        {{{3, "111"}, {1, "111"}, {5, "222"}}, false, false},  // other functions are not compared
        {{{4, "111"}, {3, "111"}}, true, true},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        // The slots no case fills keep their value-initialised state.
        std::array<Tone5InfoType, 8> info{};
        for (std::size_t i = 0; i < cases[k].entries.size(); ++i)
            StoreInfoCode(info[i], cases[k].entries[i].function, 0, cases[k].entries[i].digits, "");
        const KillStunWakeUpCheck check = CheckKillStunWakeUp(info);
        EXPECT_EQ(check.wakeUpMissing, cases[k].wakeUpMissing) << k;
        EXPECT_EQ(check.sharedDigits, cases[k].sharedDigits) << k;
    }
}

TEST(SpecialCall, ComposedCodes)
{
    const struct {
        int type;
        bool forList;
        const char* separator;
        const char* ownId;
        const char* message;
        const char* composed;
        ComposedEntry entry;  // for the list
    } cases[] = {
        {kCallTextMessage, true, "", "67890", "HI", "E112345E4849", {"E1E2345E4849", 12}},
        {kCallTextMessage, true, "", "67890", "", "E112345E", {"E1E2345E", 8}},
        {kCallTextMessage, true, "", "67890", "AAAAAAAAAAAAAAAA", "E112345E41414141414141414141414141414141",
         {"E1E2345E41414141414141414141414141414141", 40}},
        {kCallAni, true, "A", "67890", "", "12345ASelfID", {"12345ASelfID", 12}},
        {kCallAni, true, "", "67890", "", "12345SelfID", {"12345SelfID", 11}},
        {kCallAni, false, "B", "67890", "", "12345B67890", {"12345B67890", 11}},
        {kCallPttId, true, "", "66123", "", "E6SelfID", {"E6SelfID", 8}},
        {kCallPttId, false, "", "66123", "", "E666123", {"E6E6123", 7}},
    };
    for (const auto& c : cases) {
        // The callee is always "12345". A text message is "E1", then the callee, then "E", then
        // the message in hex: 16 "A"s give 32 hex characters and a 40-character code. For the
        // list, an ANI or PTT ID code carries "SelfID" instead of the own ID, and an empty
        // separator is left out.
        const std::string composed = ComposeSpecialCode(c.type, c.forList, "12345", c.separator, c.ownId, c.message);
        EXPECT_EQ(composed, c.composed);
        // The list entry writes repeat digits as "E" ("E112345" becomes "E1E2345", "E666123"
        // becomes "E6E6123"), and its length is that of the coded text.
        EXPECT_EQ(ComposeListEntry(c.type, composed, c.ownId), c.entry) << composed;
    }
    // The callee is repeat-coded, but the "SelfID" placeholder is left as it is.
    EXPECT_EQ(ComposeListEntry(kCallAni, "11234ASelfID", "67890").code, "1E234ASelfID");
    // Index 0 gives 0 whatever its text; any other index gives the hex value of its letter: A is
    // 10 and F is 15.
    EXPECT_EQ(SeparatorValue(0, "None"), 0);
    EXPECT_EQ(SeparatorValue(1, "A"), 10);
    EXPECT_EQ(SeparatorValue(6, "F"), 15);
}

TEST(UserTones, ShownClampedAndStored)
{
    const struct {
        int value;
        const char* text;
    } shown[] = {{24000, "2400.0"}, {2885, "288.5"}, {0, ".0"}, {5, ".5"}, {31060, "3106.0"}};
    for (const auto& s : shown)
        EXPECT_EQ(UserToneText(s.value), s.text);

    const struct {
        const char* typed;
        const char* kept;
    } clamps[] = {{"3200", "3106.0"}, {"100", "288.5"}, {"", "288.5"}, {".", "288.5"}, {"1.2.3", "288.5"},
                  {"1234.5", "1234.5"}, {"288.5", "288.5"}, {"3106", "3106"}, {"0400", "0400"}};
    for (const auto& c : clamps)
        EXPECT_EQ(ClampUserToneText(c.typed), c.kept) << c.typed;

    // The value is the text times ten. "9999" would give 99990, so it stops at 32767.
    EXPECT_EQ(UserToneValue("1234.5"), 12345);
    EXPECT_EQ(UserToneValue("288.5"), 2885);
    EXPECT_EQ(UserToneValue(".0"), 0);
    EXPECT_EQ(UserToneValue("9999"), 32767);
    EXPECT_FALSE(UserToneValue("x").has_value());
    EXPECT_FALSE(UserToneValue("").has_value());
}

TEST(FiveToneKeys, Filters)
{
    // Each row: the key typed, then what each filter lets through.
    const struct {
        int key;
        int selfId, hex, codeName, infoName, callee, message, userTone;
    } cases[] = {
        {'7', '7', '7', '7', '7', '7', '7', '7'},
        {'a', 0, 'A', 'a', 'a', 'A', 'A', 0},
        {'f', 0, 'F', 'f', 'f', 0, 'F', 0},
        {'G', 0, 0, 'G', 'G', 0, 'G', 0},
        {'-', 0, 0, '-', '-', 0, 0, 0},
        {' ', 0, 0, ' ', ' ', 0, 0, 0},
        {'.', 0, 0, '.', '.', 0, 0, '.'},
        {'\\', 0, 0, 0, '\\', 0, 0, 0},
        {'~', 0, 0, 0, '~', 0, 0, 0},
        {8, 8, 8, 8, 8, 8, 8, 8},      // Backspace
        {22, 0, 0, 0, 22, 0, 0, 0},    // Ctrl+V
        {3, 0, 0, 0, 3, 0, 0, 0},      // Ctrl+C
        {0xE9, 0, 0, 0, 0, 0, 0, 0},   // above 127
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SelfIdKey(c.key), c.selfId) << c.key;
        EXPECT_EQ(HexCodeKey(c.key), c.hex) << c.key;
        EXPECT_EQ(CodeNameKey(c.key), c.codeName) << c.key;
        EXPECT_EQ(InfoNameKey(c.key), c.infoName) << c.key;
        EXPECT_EQ(CalleeKey(c.key), c.callee) << c.key;
        EXPECT_EQ(MessageKey(c.key), c.message) << c.key;
        EXPECT_EQ(UserToneKey(c.key), c.userTone) << c.key;
    }
}

}  // namespace
