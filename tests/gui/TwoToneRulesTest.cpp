// The two-tone decisions without controls: the sequence table, tone texts,
// clamps, counters, decode coefficients, what OK stores from the tone boxes,
// what a code-list row shows and what committing a cell stores, and the key
// filters.
#include "signalling/TwoToneRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Joins two bytes, high first; Pair(218, 144) is 218 * 256 + 144 = 55952.
int Pair(uint8_t hi, uint8_t lo)
{
    return hi * 256 + lo;
}

// A header with only the sequence and four frequencies set, all in tenths of a hertz; every other
// field keeps its Tone2Type default.
Tone2Type WithFreqs(int sequence, int f1, int f2, int f3, int f4)
{
    Tone2Type t;
    t.Sequence = static_cast<uint8_t>(sequence);
    SplitPair(f1, t.Freq1Hi, t.Freq1Lo);
    SplitPair(f2, t.Freq2Hi, t.Freq2Lo);
    SplitPair(f3, t.Freq3Hi, t.Freq3Lo);
    SplitPair(f4, t.Freq4Hi, t.Freq4Lo);
    return t;
}

TEST(TwoToneRules, SequenceTable)
{
    // first and second are the boxes, 0 to 3 for A to D, whose tones the sequence sends, and third
    // and fourth are the other two boxes in ascending order. A Long sequence uses one box, and -1
    // marks the rest.
    const struct {
        int sequence;
        const char* item;
        int first, second, third, fourth;
    } cases[] = {
        {0, "A-B", 0, 1, 2, 3},  {1, "A-C", 0, 2, 1, 3},  {2, "A-D", 0, 3, 1, 2},
        {3, "B-A", 1, 0, 2, 3},  {4, "B-C", 1, 2, 0, 3},  {5, "B-D", 1, 3, 0, 2},
        {6, "C-A", 2, 0, 1, 3},  {7, "C-B", 2, 1, 0, 3},  {8, "C-D", 2, 3, 0, 1},
        {9, "D-A", 3, 0, 1, 2},  {10, "D-B", 3, 1, 0, 2}, {11, "D-C", 3, 2, 0, 1},
        {12, "Long A", 0, -1, -1, -1}, {13, "Long B", 1, -1, -1, -1}, {14, "Long C", 2, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        EXPECT_STREQ(Tone2SequenceItems()[static_cast<std::size_t>(c.sequence)], c.item);
        const Tone2SequenceBoxes b = SequenceBoxesOf(c.sequence);
        EXPECT_EQ(b.first, c.first);
        EXPECT_EQ(b.second, c.second);
        EXPECT_EQ(b.third, c.third);
        EXPECT_EQ(b.fourth, c.fourth);
    }
    // Only first and second are checked for sequences outside 0..14, and both are -1.
    for (int outside : {-1, 15, 20, 255}) {
        const Tone2SequenceBoxes b = SequenceBoxesOf(outside);
        EXPECT_EQ(b.first, -1) << outside;
        EXPECT_EQ(b.second, -1) << outside;
    }
}

TEST(TwoToneRules, ToneTextsAndClamps)
{
    // 3217 * 0.1 is not exact in binary yet still shows 321.7, whole numbers show no point, and
    // 321.25 keeps both decimals.
    EXPECT_EQ(ToneText(3217 * 0.1), "321.7");
    EXPECT_EQ(ToneText(20438 * 0.1), "2043.8");
    EXPECT_EQ(ToneText(2000), "2000");
    EXPECT_EQ(ToneText(0), "0");
    EXPECT_EQ(ToneText(321.25), "321.25");

    // On leaving, values above 3116 become 3116 and low values or an empty box become 288. The OK
    // check instead raises low values to 280 and turns an empty box into 2000. "5." and ".5" count
    // as 5 and 0.5.
    const struct {
        const char* typed;
        const char* left;  // the box after it loses the focus
        const char* ok;    // the box after the OK check
    } cases[] = {
        {"5000", "3116", "3116"},   {"100", "288", "280"},     {"", "288", "2000"},
        {"282", "288", "282"},      {"321.7", "321.7", "321.7"}, {"0", "288", "280"},
        {"5.", "288", "280"},       {".5", "288", "280"},      {"3116", "3116", "3116"},
        // No number at all: left, the box counts as empty; at OK it becomes "2000".
        {".", "288", "2000"},       {"1.2.", "288", "2000"},   {"1.2.3", "288", "2000"},
        {"1e3", "288", "2000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeftToneBoxText(c.typed), c.left) << c.typed;
        EXPECT_EQ(OkToneBoxText(c.typed), c.ok) << c.typed;
    }
}

TEST(TwoToneRules, CountersDropTheFractionAndRefuseNoTone)
{
    const struct {
        double hz;
        int sequence;
        int code;
    } cases[] = {
        {321.7, 55952, 6994}, {928.1, 19394, 2424}, {288, 62500, 7812},
        {3116, 5776, 722},    {280, 64285, 8035},   {0, 0, 0},  {-5, 0, 0},
    };
    // The expected counters equal 18,000,000 / Hz for the sequence and 2,250,000 / Hz for a code,
    // with the fraction dropped. 321.7 Hz gives 55952.7 and 6994.1, kept as 55952 and 6994. Zero
    // and negative tones give 0 for both.
    for (const auto& c : cases) {
        EXPECT_EQ(SequenceToneCounter(c.hz), c.sequence) << c.hz;
        EXPECT_EQ(CodeToneCounter(c.hz), c.code) << c.hz;
    }
}

TEST(TwoToneRules, DecodeCoefficients)
{
    const struct {
        double hz;
        int coef, half, third;
    } cases[] = {{321.7, 124, 127, 128}, {928.1, 99, 120, 125}, {3000, 178, 57, 94}, {0, 128, 128, 128}};
    for (const auto& c : cases) {
        const Tone2Coefs k = DecodeCoefs(c.hz);
        EXPECT_EQ(k.coef, c.coef) << c.hz;
        EXPECT_EQ(k.half, c.half) << c.hz;
        EXPECT_EQ(k.third, c.third) << c.hz;
    }
}

TEST(TwoToneRules, ToneBoxesOfALoadedRecord)
{
    // A-B: the sequence boxes enabled, all four filled; a stored 0 shows "0".
    ToneBoxView v = ToneBoxesOf(WithFreqs(0, 3217, 9281, 0, 20438));
    EXPECT_EQ(v.enabled, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(v.text[0], "321.7");
    EXPECT_EQ(v.text[1], "928.1");
    EXPECT_EQ(v.text[2], "0");
    EXPECT_EQ(v.text[3], "2043.8");

    // D-B: first D, second B, then A and C.
    v = ToneBoxesOf(WithFreqs(10, 10000, 20000, 3000, 4000));
    EXPECT_EQ(v.enabled, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_EQ(v.text[3], "1000");
    EXPECT_EQ(v.text[1], "2000");
    EXPECT_EQ(v.text[0], "300");
    EXPECT_EQ(v.text[2], "400");

    // Long B fills box B only; the others keep their texts.
    v = ToneBoxesOf(WithFreqs(13, 6265, 1, 2, 3));
    EXPECT_EQ(v.enabled, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(v.text[1], "626.5");
    // An unset text entry means the box keeps the text it already has.
    EXPECT_FALSE(v.text[0] || v.text[2] || v.text[3]);

    // A sequence outside the list: no box enabled, no text changed.
    v = ToneBoxesOf(WithFreqs(20, 3217, 9281, 1, 2));
    EXPECT_EQ(v.enabled, (std::array<bool, 4>{}));
    EXPECT_FALSE(v.text[0] || v.text[1] || v.text[2] || v.text[3]);
}

TEST(TwoToneRules, LoadRepairs)
{
    // A side tone of 2 becomes 0. Tone A with a high byte of 0 or 255 is reset to 12 and 145,
    // which is 3217, while high 1 and low 0, which is 256, is kept.
    const struct {
        uint8_t sideTone, toneAHi, toneALo;
        uint8_t wantSide, wantHi, wantLo;
    } cases[] = {
        {1, 12, 145, 1, 12, 145}, {2, 0, 7, 0, 12, 145}, {0, 255, 255, 0, 12, 145}, {0, 1, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        Tone2Type t;
        t.SideTone = c.sideTone;
        t.ToneAHi = c.toneAHi;
        t.ToneALo = c.toneALo;
        t.ToneBHi = 0;  // only tone A is tested so
        RepairTone2Load(t);
        EXPECT_EQ(t.SideTone, c.wantSide);
        EXPECT_EQ(t.ToneAHi, c.wantHi);
        EXPECT_EQ(t.ToneALo, c.wantLo);
        EXPECT_EQ(t.ToneBHi, 0);
    }
}

TEST(TwoToneRules, OkStoresTheToneBoxes)
{
    const struct {
        int sequence;
        std::array<double, 4> boxes;
        int freq1, count1, freq2, count2, freq3, freq4;
    } cases[] = {
        {0, {321.7, 928.1, 626.5, 2043.8}, 3217, 55952, 9281, 19394, 6265, 20438},
        {8, {321.7, 928.1, 626.5, 2043.8}, 6265, 28731, 20438, 8807, 3217, 9281},
        {13, {321.7, 928.1, 626.5, 2043.8}, 9281, 19394, 0, 0, 0, 0},
        // Halves of 0.1 Hz go to the even neighbour.
        {3, {300.25, 300.75, 280, 280}, 3008, 59850, 3002, 59950, 2800, 2800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        Tone2Type t;
        StoreToneBoxes(t, c.sequence, c.boxes);
        EXPECT_EQ(t.Sequence, c.sequence);
        EXPECT_EQ(Pair(t.Freq1Hi, t.Freq1Lo), c.freq1);
        EXPECT_EQ(Pair(t.Count1Hi, t.Count1Lo), c.count1);
        EXPECT_EQ(Pair(t.Freq2Hi, t.Freq2Lo), c.freq2);
        EXPECT_EQ(Pair(t.Count2Hi, t.Count2Lo), c.count2);
        EXPECT_EQ(Pair(t.Freq3Hi, t.Freq3Lo), c.freq3);
        EXPECT_EQ(Pair(t.Freq4Hi, t.Freq4Lo), c.freq4);
    }
    // Tones A to D low byte first, every box whether it is in the sequence or not.
    Tone2Type t;
    // Long A still stores all four tone boxes.
    StoreToneBoxes(t, 12, {321.7, 928.1, 626.5, 2043.8});
    EXPECT_EQ(t.ToneAHi, 12);
    EXPECT_EQ(t.ToneALo, 145);
    EXPECT_EQ(Pair(t.ToneBHi, t.ToneBLo), 9281);
    EXPECT_EQ(Pair(t.ToneCHi, t.ToneCLo), 6265);
    EXPECT_EQ(Pair(t.ToneDHi, t.ToneDLo), 20438);
    // The example's bytes.
    StoreToneBoxes(t, 0, {321.7, 928.1, 626.5, 2043.8});
    // These are the bytes of 55952 = 218 * 256 + 144 and 19394 = 75 * 256 + 194.
    EXPECT_EQ(t.Count1Hi, 218);
    EXPECT_EQ(t.Count1Lo, 144);
    EXPECT_EQ(t.Count2Hi, 75);
    EXPECT_EQ(t.Count2Lo, 194);
}

TEST(TwoToneRules, CodeRowShowsToneByItsCounter)
{
    Tone2CodeType inUse;
    inUse.Empty = 0;
    SplitPair(3217, inUse.Tone1Hi, inUse.Tone1Lo);
    SplitPair(6994, inUse.Count1Hi, inUse.Count1Lo);
    SplitPair(9281, inUse.Tone2Hi, inUse.Tone2Lo);
    SplitPair(2424, inUse.Count2Hi, inUse.Count2Lo);
    inUse.Name = "AB\0CD  "s;

    // The variants: with no second counter the second tone is hidden; with no first counter the
    // whole row, name included, is hidden; a free code is hidden too.
    Tone2CodeType noSecond = inUse;
    SplitPair(0, noSecond.Count2Hi, noSecond.Count2Lo);
    noSecond.Name = "Fire   ";
    Tone2CodeType noCounter = inUse;
    SplitPair(0, noCounter.Count1Hi, noCounter.Count1Lo);
    Tone2CodeType free = inUse;
    free.Empty = 1;

    const struct {
        const Tone2CodeType& code;
        const char* tone1;
        const char* tone2;
        const char* name;
    } cases[] = {
        {inUse, "321.7", "928.1", "AB"},
        {noSecond, "321.7", "", "Fire"},
        {noCounter, "", "", ""},
        {free, "", "", ""},
    };
    for (const auto& c : cases) {
        const Tone2CodeRow row = CodeRowOf(c.code);
        EXPECT_EQ(row.tone1, c.tone1);
        EXPECT_EQ(row.tone2, c.tone2);
        EXPECT_EQ(row.name, c.name);
    }
}

TEST(TwoToneRules, CommittingCodeCells)
{
    const struct {
        int col;
        const char* typed;
        const char* shown;
        int tone, count;
        uint8_t toneHi, toneLo, countHi, countLo;
    } cases[] = {
        {1, "321.7", "321.7", 3217, 6994, 12, 145, 27, 82},
        {2, "928.1", "928.1", 9281, 2424, 36, 65, 9, 120},
        {1, "100", "288.0", 2880, 7812, 11, 64, 30, 132},
        {1, "5000", "3116.0", 31160, 722, 121, 184, 2, 210},
        {2, "321.25", "321.2", 3212, 7003, 12, 140, 27, 91},  // a half of 0.1 Hz: to even
        {2, "321.75", "321.8", 3218, 6993, 12, 146, 27, 81},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Tone2CodeType code;
        code.Empty = 1;
        // cleared starts true, so the check shows that a commit with a number sets it to false.
        bool cleared = true;
        EXPECT_EQ(CommitCodeTone(code, c.col, c.typed, cleared), c.shown);
        EXPECT_FALSE(cleared);
        if (c.col == 1) {
            EXPECT_EQ(code.Empty, 0);
            EXPECT_EQ(code.Tone1Hi, c.toneHi);
            EXPECT_EQ(code.Tone1Lo, c.toneLo);
            EXPECT_EQ(code.Count1Hi, c.countHi);
            EXPECT_EQ(code.Count1Lo, c.countLo);
        } else {
            EXPECT_EQ(code.Empty, 1) << "a second tone puts no code in use";
            EXPECT_EQ(Pair(code.Tone2Hi, code.Tone2Lo), c.tone);
            EXPECT_EQ(Pair(code.Count2Hi, code.Count2Lo), c.count);
        }
    }

    // No number: column 2 drops the second tone, column 1 frees the code.
    Tone2CodeType code;
    bool cleared = false;
    CommitCodeTone(code, 1, "321.7", cleared);
    CommitCodeTone(code, 2, "928.1", cleared);
    CommitCodeName(code, "Fire");
    Tone2CodeType second = code;
    EXPECT_EQ(CommitCodeTone(second, 2, "", cleared), "");
    EXPECT_FALSE(cleared);
    EXPECT_EQ(Pair(second.Tone2Hi, second.Tone2Lo), 0);
    EXPECT_EQ(Pair(second.Count2Hi, second.Count2Lo), 0);
    EXPECT_EQ(Pair(second.Tone1Hi, second.Tone1Lo), 3217);
    EXPECT_EQ(second.Name.Raw(), "Fire   ");
    // Column 1 with no number leaves the code equal to a fresh free code with a blank name, tones
    // and counters included, and sets cleared.
    for (const char* notANumber : {"", ".", "1.2."}) {
        Tone2CodeType first = code;
        EXPECT_EQ(CommitCodeTone(first, 1, notANumber, cleared), "");
        EXPECT_TRUE(cleared);
        Tone2CodeType freed;
        freed.Empty = 1;
        freed.Name = "       ";
        EXPECT_EQ(first, freed) << notANumber;
    }

    // Names: shown without trailing blanks, stored padded or cut to 7.
    EXPECT_EQ(CommitCodeName(code, "Ab c  "), "Ab c");
    EXPECT_EQ(code.Name.Raw(), "Ab c   ");
    EXPECT_EQ(CommitCodeName(code, ""), "");
    EXPECT_EQ(code.Name.Raw(), "       ");
}

TEST(TwoToneRules, KeyFilters)
{
    // 0 means the key is dropped. Both filters take digits, the point, 8 (backspace) and 13
    // (return), and names also take letters and the space. Both refuse the backslash, the tilde,
    // codes 3, 22 and 24 (Ctrl+C, Ctrl+V and Ctrl+X in ASCII), and codes beyond ASCII.
    const struct {
        int key;
        int tone;
        int name;
    } cases[] = {
        {'5', '5', '5'}, {'.', '.', '.'}, {'A', 0, 'A'}, {' ', 0, ' '}, {'\\', 0, 0}, {'~', 0, 0},
        {3, 0, 0},       {22, 0, 0},      {24, 0, 0},    {8, 8, 8},     {13, 13, 13}, {233, 0, 0},
        {0x4E2D, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToneKey(c.key), c.tone) << c.key;
        EXPECT_EQ(NameKey(c.key), c.name) << c.key;
    }
}

}  // namespace
