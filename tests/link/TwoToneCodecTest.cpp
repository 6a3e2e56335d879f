/*
 * Checks the two-tone codec: the counter and coefficient helpers on their own, the 32-byte
 * settings block and the 16-byte code blocks with their empty bitmap that SetCommDataBy2Tone
 * builds from Tone2Data, and how GetCommDataBy2Tone reads them back into the record. Tones are
 * tenths of a hertz split into a high and a low byte, and each 16-bit value appears in a block low
 * byte first. Loops that need a fresh document call SetUp again for each case.
 */
#include "CodecTestSupport.h"

using namespace codec_test;

namespace {

class TwoToneCodec : public CodecTest {};

// Splits a tone into its two bytes: 31160 gives hi 0x79 and lo 0xB8.
void SetTone(uint8_t& hi, uint8_t& lo, int tone)
{
    hi = static_cast<uint8_t>(tone / 256);
    lo = static_cast<uint8_t>(tone % 256);
}

// In every case the header counter is 180000000 over the tone and the code counter 22500000 over
// it, rounded half to even; tone 0 gives 0 for both.
TEST(TwoToneCounters, TonesToCountersRoundHalfToEven)
{
    const struct {
        int tone, header, code;
    } cases[] = {
        {10000, 18000, 2250},  // 1000.0 Hz
        {2880, 62500, 7812},   // 288.0 Hz: 7812.5 goes to the even 7812
        {3116, 57766, 7221},   // 311.6 Hz
        {31160, 5777, 722},    // 3116.0 Hz
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Get2ToneCount(c.tone), c.header) << c.tone;
        EXPECT_EQ(Get2ToneCodeCount(c.tone), c.code) << c.tone;
    }
}

// The three values are for the tone taken whole, halved and thirded; tone 0 gives the neutral 128
// for each.
TEST(TwoToneCounters, DecodeCoefficients)
{
    const struct {
        int tone, whole, half, third;
    } cases[] = {
        {10000, 94, 119, 124},  // k = 30, 15, 10
        {31160, 168, 51, 92},   // k = 94, 47, 31; 168 is c = -88
        {3217, 124, 127, 128},  // k = 10, 5, 3
        {0, 128, 128, 128},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Get2ToneCoef(c.tone, 1), c.whole) << c.tone;
        EXPECT_EQ(Get2ToneCoef(c.tone, 2), c.half) << c.tone;
        EXPECT_EQ(Get2ToneCoef(c.tone, 3), c.third) << c.tone;
    }
}

TEST_F(TwoToneCodec, SettingsBlockCarriesTonesCoefficientsAndTimes)
{
    Tone2Type& t = Tone2Data;
    SetTone(t.Freq1Hi, t.Freq1Lo, 10000);
    SetTone(t.Freq2Hi, t.Freq2Lo, 31160);
    SetTone(t.Freq3Hi, t.Freq3Lo, 0x1234);
    SetTone(t.Freq4Hi, t.Freq4Lo, 0x5678);
    t.DecodeResponse = 2;
    t.Time1 = 5;
    t.Time2 = 50;
    t.Time3 = 100;
    t.Time4 = 20;
    t.ResetTime = 250;
    t.SideTone = 1;
    t.Sequence = 14;
    SetCommDataBy2Tone();
    ASSERT_TRUE(WriteDataOK);
    // Traced from the values: tone 3 at bytes 3-4, tone 4 at 8-9, the first tone's coefficients
    // 94, 119, 124 at 10-12 and its tone at 13-14, the second tone's at 15-17 and 18-19, then
    // response, four times, reset time, side tone and sequence at 20-27.
    EXPECT_EQ(ShowHex(BlockData(kAddrTone2Set, 0)),
              "00 00 00 34 12 00 00 00 78 56 5E 77 7C 10 27 A8 33 5C B8 79 "
              "02 05 32 64 14 FA 01 0E 00 00 00 00");
    // The header counters stay in the live record; the coefficients do not.
    EXPECT_EQ(t.Count1Hi * 256 + t.Count1Lo, 18000);
    EXPECT_EQ(t.Count2Hi * 256 + t.Count2Lo, 5777);
    EXPECT_EQ(t.Coef1, 0);
}

TEST_F(TwoToneCodec, SecondToneOffGivesCounterZeroAndNeutralCoefficients)
{
    Tone2Data.Freq2Hi = Tone2Data.Freq2Lo = 0;
    Tone2Data.Sequence = 12;
    SetCommDataBy2Tone();
    // Bytes 15-19 are the second tone's three coefficients and its tone: with tone 0 each
    // coefficient is 128.
    EXPECT_EQ(ShowHex(BlockSlice(kAddrTone2Set, 0, 15, 5)), "80 80 80 00 00");
    EXPECT_EQ(Tone2Data.Count2Hi, 0);
    EXPECT_EQ(Tone2Data.Count2Lo, 0);
}

TEST_F(TwoToneCodec, CodeEntriesBitmapAndCounters)
{
    for (auto& c : Tone2Data.Code)
        c.Empty = 1;
    Tone2CodeType& used = Tone2Data.Code[2];
    used.Empty = 0;
    SetTone(used.Tone1Hi, used.Tone1Lo, 10000);
    SetTone(used.Tone2Hi, used.Tone2Lo, 2880);
    used.Name = "ABC";
    Tone2CodeType& free = Tone2Data.Code[31];
    free.Count1Hi = 1;
    free.Count1Lo = 2;
    SetTone(free.Tone1Hi, free.Tone1Lo, 10000);
    free.Name = "SEVEN77";
    SetCommDataBy2Tone();
    ASSERT_TRUE(WriteDataOK);

    // Bit i is set when code i is empty: FB clears only bit 2, for the one used entry, and the
    // bytes after the first four are 0.
    EXPECT_EQ(ShowHex(BlockData(kAddrTone2Empty, 0)), "FB FF FF FF 00 00 00 00 00 00 00 00 00 00 00 00");
    // The used entry: counters 2250 and 7812 (the code counters of its tones 10000 and 2880), both
    // tones, then the name padded with spaces to seven bytes and a closing 0.
    EXPECT_EQ(ShowHex(BlockData(kAddrTone2Code, 2)), "CA 08 84 1E 10 27 40 0B 41 42 43 20 20 20 20 00");
    // A free entry keeps the counters it had.
    EXPECT_EQ(ShowHex(BlockData(kAddrTone2Code, 31)), "02 01 00 00 10 27 00 00 53 45 56 45 4E 37 37 00");
    EXPECT_EQ(ShowHex(BlockData(kAddrTone2Code, 1)), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(FindBlock(kAddrTone2Code, i).Length, 16) << i;
}

TEST_F(TwoToneCodec, NamesReadBack)
{
    const struct {
        const char* bytes;  // bytes 8..14
        std::string name;
    } cases[] = {
        {"41 42 43 20 20 20 20", "ABC    "},
        {"41 42 43 44 45 46 47", "ABCDEFG"},
        {"41 42 00 43 44 45 46", WithNul("AB", 7)},
        {"00 00 00 00 00 00 00", WithNul("", 7)},
        {"FF FF FF FF FF FF FF", WithNul("", 7)},
    };
    for (const auto& c : cases) {
        BuildBlockList(0);
        // The block is eight zero bytes, the case's seven name bytes and a closing 0, stored as
        // code 5; spaces stay in the name, a 00 ends it and all FF reads as an empty name.
        Bytes block(8, 0);
        const Bytes name = Hex(c.bytes);
        block.insert(block.end(), name.begin(), name.end());
        block.push_back(0);
        PutBlock(kAddrTone2Code, 5, block);
        GetCommDataBy2Tone();
        EXPECT_EQ(Tone2Data.Code[5].Name.Raw(), c.name) << c.bytes;
    }
}

TEST_F(TwoToneCodec, ReadReplacesTheRecordAndKeepsValuesInRange)
{
    const struct {
        const char* what;
        std::size_t at;
        uint8_t byte;
        int expected;
        int (*field)();
    } cases[] = {
        {"sequence 14 stays", 27, 14, 14, [] { return int(Tone2Data.Sequence); }},
        {"sequence 15 is the first", 27, 15, 0, [] { return int(Tone2Data.Sequence); }},
        {"sequence FF is the first", 27, 0xFF, 0, [] { return int(Tone2Data.Sequence); }},
        {"response 3", 20, 3, 0, [] { return int(Tone2Data.DecodeResponse); }},
        {"first time 4", 21, 4, 5, [] { return int(Tone2Data.Time1); }},
        {"third time 101", 23, 101, 10, [] { return int(Tone2Data.Time3); }},
        {"fourth time 21", 24, 21, 0, [] { return int(Tone2Data.Time4); }},
        {"reset time 251", 25, 251, 0, [] { return int(Tone2Data.ResetTime); }},
        {"coefficient 200", 16, 200, 200, [] { return int(Tone2Data.Coef2Half); }},
        {"header counter not carried", 0, 0, 0, [] { return int(Tone2Data.Count1Hi); }},
        {"editor tone not carried", 0, 0, 0, [] { return int(Tone2Data.ToneDHi); }},
    };
    for (const auto& c : cases) {
        SetUp();
        // A block that is zero but for the three times gets one byte from the case: an
        // out-of-range value comes back replaced (third time 101 gives 10, sequence FF gives 0), a
        // coefficient is taken as it is, and fields the block does not carry read as 0.
        PutBlock(kAddrTone2Set, 0, BlockOf(32, {{21, 5}, {22, 5}, {23, 10}, {c.at, c.byte}}));
        GetCommDataBy2Tone();
        EXPECT_EQ(c.field(), c.expected) << c.what;
    }
}

TEST_F(TwoToneCodec, WriteThenReadGivesTheRecordBack)
{
    Tone2Type& t = Tone2Data;
    SetTone(t.Freq1Hi, t.Freq1Lo, 10000);
    SetTone(t.Freq2Hi, t.Freq2Lo, 31160);
    SetTone(t.Freq3Hi, t.Freq3Lo, 4000);
    SetTone(t.Freq4Hi, t.Freq4Lo, 5000);
    t.Sequence = 7;
    t.Time1 = 9;
    t.Time2 = 8;
    t.Time3 = 7;
    t.Time4 = 6;
    t.ResetTime = 100;
    t.DecodeResponse = 1;
    t.SideTone = 1;
    for (int i = 0; i < 32; ++i) {
        Tone2CodeType& c = t.Code[i];
        c.Empty = i % 3 == 0 ? 1 : 0;
        SetTone(c.Tone1Hi, c.Tone1Lo, 3000 + 100 * i);
        SetTone(c.Tone2Hi, c.Tone2Lo, 9000 - 100 * i);
        c.Name = "CODE" + std::to_string(i);
    }
    SetCommDataBy2Tone();
    ASSERT_TRUE(WriteDataOK);
    // Taken after the write, so whatever the write left in the live record is expected back,
    // except the header counters and editor tones, which a read gives as 0, and the coefficients,
    // which come back as those of tones 10000 and 31160.
    Tone2Type expected = Tone2Data;
    expected.Count1Hi = expected.Count1Lo = expected.Count2Hi = expected.Count2Lo = 0;
    expected.ToneALo = expected.ToneAHi = expected.ToneBLo = expected.ToneBHi = 0;
    expected.ToneCLo = expected.ToneCHi = expected.ToneDLo = expected.ToneDHi = 0;
    expected.Coef1 = 94;
    expected.Coef1Half = 119;
    expected.Coef1Third = 124;
    expected.Coef2 = 168;
    expected.Coef2Half = 51;
    expected.Coef2Third = 92;

    Tone2Data = Tone2Type{};
    GetCommDataBy2Tone();
    EXPECT_EQ(Tone2Data, expected);
}

TEST_F(TwoToneCodec, ToneThatCannotBeSentRefusesTheWrite)
{
    const struct {
        const char* what;
        void (*spoil)();
    } cases[] = {
        {"header tone below 274.7 Hz",
         [] { SetTone(Tone2Data.Freq1Hi, Tone2Data.Freq1Lo, 2746); }},
        {"code tone below 34.4 Hz",
         [] { SetTone(Tone2Data.Code[0].Tone2Hi, Tone2Data.Code[0].Tone2Lo, 343); }},
        {"sequence tone of 3276.8 Hz", [] { SetTone(Tone2Data.Freq2Hi, Tone2Data.Freq2Lo, 32768); }},
    };
    // Each spoiled tone must stop the write with the error prompt and leave no blocks behind.
    for (const auto& c : cases) {
        SetUp();
        boxes.Clear();
        c.spoil();
        SetCommDataBy2Tone();
        EXPECT_FALSE(WriteDataOK) << c.what;
        EXPECT_EQ(boxes.LastPrompt(), "SetCommDataBy2ToneError") << c.what;
        EXPECT_EQ(CommBlocks.BlockCount(), 0) << c.what;
    }

    // The lowest tones that still fit, and a failed count leaves the record alone.
    SetUp();
    // 2747 gives header counter 65526 and 344 gives code counter 65407, both within 16 bits; 2746
    // and 343 above would give 65550 and 65598, past 65535.
    SetTone(Tone2Data.Freq1Hi, Tone2Data.Freq1Lo, 2747);
    SetTone(Tone2Data.Code[0].Tone1Hi, Tone2Data.Code[0].Tone1Lo, 344);
    EXPECT_NO_THROW(Set2ToneCount());
    SetTone(Tone2Data.Code[0].Tone2Hi, Tone2Data.Code[0].Tone2Lo, 343);
    // With an uncountable code tone Set2ToneCount throws, and the record must be exactly what it
    // was before the call.
    Tone2Data.Freq1Lo = 0x20;
    const Tone2Type before = Tone2Data;
    EXPECT_ANY_THROW(Set2ToneCount());
    EXPECT_EQ(Tone2Data, before);
}

}  // namespace
