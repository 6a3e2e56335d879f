/*
 * Checks the five-tone codec in both directions: SetCommDataBy5Tone turns Tone5Data and
 * FileData.Tone5DecodeTime into an ordered list of fixed-size blocks in CommBlocks, and
 * GetCommDataBy5Tone parses stored blocks back into the same records. Tests either build a record
 * and compare the block bytes shown as hex, or plant raw blocks with PutBlock and check what the
 * read accepts, bounds or replaces with defaults. A write stops at the first value it cannot
 * encode, clears WriteDataOK and prompts an error. Loops over cases call SetUp again so each case
 * starts from fresh fixture state.
 */
#include "CodecTestSupport.h"

using namespace codec_test;

namespace {

// Fixture with no members of its own; every test relies on the state and helpers inherited from
// CodecTest.
class FiveToneCodec : public CodecTest {};

// Builds a list-style code record marked as in use (Empty 0) with the given digits, length,
// standard and tone length; Name keeps its default and callers set it where needed.
Tone5CodeType ListCode(const std::string& code, int len, int standard = 0, int toneLength = 7)
{
    Tone5CodeType c;
    c.Empty = 0;
    c.Code = code;
    c.CodeLen = static_cast<uint8_t>(len);
    c.Standard = static_cast<uint8_t>(standard);
    c.ToneLength = static_cast<uint8_t>(toneLength);
    return c;
}

TEST_F(FiveToneCodec, BlocksGoOutInOrder)
{
    SetCommDataBy5Tone();
    ASSERT_TRUE(WriteDataOK);
    const auto& list = CommBlocks.BlockList();
    // 112 blocks are the settings block, PTT begin, PTT end, eight information blocks, the in-use
    // bitmap and 100 list codes: 1 + 2 + 8 + 1 + 100.
    ASSERT_EQ(list.size(), 112u);
    const struct {
        std::size_t pos;
        uint16_t address;
        int index, length;
    } expected[] = {
        {0, kAddrTone5Set, 0, 32},     {1, kAddrTone5PttBegin, 0, 16}, {2, kAddrTone5PttEnd, 0, 16},
        {3, kAddrTone5Info, 0, 32},    {10, kAddrTone5Info, 7, 32},    {11, kAddrTone5Empty, 0, 16},
        {12, kAddrTone5Code, 0, 32},   {111, kAddrTone5Code, 99, 32},
    };
    // Only the edges of each run are checked, e.g. information 0..7 at positions 3..10 and list
    // codes 0..99 at 12..111.
    for (const auto& e : expected) {
        EXPECT_EQ(list[e.pos].Address, e.address) << e.pos;
        EXPECT_EQ(list[e.pos].Index, e.index) << e.pos;
        EXPECT_EQ(list[e.pos].Length, e.length) << e.pos;
    }
}

TEST_F(FiveToneCodec, SettingsBlock)
{
    // t aliases the fixture's Tone5Data, so the read below fills the same record that is then
    // checked.
    Tone5Type& t = Tone5Data;
    t.HeaderByte = 0xA5;
    t.DecodeResponse = 2;
    t.Standard = 13;
    t.SelfIDLen = 5;
    t.ToneLength = 10;
    t.SelfID = "12345";
    t.Time1 = 1;
    t.Time2 = 255;
    t.Time3 = 75;
    t.ResetTime = 250;
    t.FirstDigitDelay = 255;
    t.SideTone = 1;
    t.Separator = 15;
    t.PauseDigit = 11;
    t.PauseTime = 0;
    FileData.Tone5DecodeTime = 200;
    SetCommDataBy5Tone();
    ASSERT_TRUE(WriteDataOK);
    // Traced from the bytes: header, response, standard, self-ID length and tone length in 0..4,
    // self-ID digits one per byte in 5..10 with the sixth slot zero, then Time1, Time2, Time3,
    // reset time, first digit delay, side tone, separator, pause digit and pause time in 11..19,
    // and the decode time (200 = C8) in byte 20.
    EXPECT_EQ(ShowHex(BlockData(kAddrTone5Set, 0)),
              "A5 02 0D 05 0A 01 02 03 04 05 00 01 FF 4B FA FF 01 0F 0B 00 C8 "
              "00 00 00 00 00 00 00 00 00 00 00");

    // Clearing both targets before the read shows every value, including the decode time kept
    // outside Tone5Data, comes from the block.
    Tone5Data = Tone5Type{};
    FileData.Tone5DecodeTime = 0;
    GetCommDataBy5Tone();
    EXPECT_EQ(t.HeaderByte, 0xA5);
    EXPECT_EQ(t.DecodeResponse, 2);
    EXPECT_EQ(t.Standard, 13);
    EXPECT_EQ(t.SelfIDLen, 5);
    EXPECT_EQ(t.ToneLength, 10);
    EXPECT_EQ(t.SelfID.Raw(), WithNul("12345", 6));
    EXPECT_EQ(t.Time1, 1);
    EXPECT_EQ(t.Time2, 255);
    EXPECT_EQ(t.Time3, 75);
    EXPECT_EQ(t.ResetTime, 250);
    EXPECT_EQ(t.FirstDigitDelay, 255);
    EXPECT_EQ(t.SideTone, 1);
    EXPECT_EQ(t.Separator, 15);
    EXPECT_EQ(t.PauseDigit, 11);
    EXPECT_EQ(t.PauseTime, 0);
    EXPECT_EQ(FileData.Tone5DecodeTime, 200);
}

TEST_F(FiveToneCodec, SelfIdOfLengthZeroIsEmpty)
{
    Tone5Data.SelfIDLen = 0;
    Tone5Data.SelfID = "98765";
    SetCommDataBy5Tone();
    // Bytes 3..10 hold the length, the tone length (07 from the fixture) and the six digit slots;
    // with length 0 none of "98765" is written, and the read yields an empty ID.
    EXPECT_EQ(ShowHex(BlockSlice(kAddrTone5Set, 0, 3, 8)), "00 07 00 00 00 00 00 00");
    GetCommDataBy5Tone();
    EXPECT_EQ(Tone5Data.SelfID.Raw(), WithNul("", 6));
}

TEST_F(FiveToneCodec, ListCodesArePackedAndNamed)
{
    const struct {
        Tone5CodeType code;
        const char* name;
        const char* bytes;  // bytes 0..7 and 24..31
        std::string readBack;
    } cases[] = {
        {ListCode("12345", 5, 3, 10), "Alpha", "00 03 05 0A 12 34 5E 00 | 41 6C 70 68 61 20 20 00", "12345"},
        {ListCode("123", 5), "ABCDEFG", "00 00 05 07 12 3E EE 00 | 41 42 43 44 45 46 47 00", "123EE"},
        {ListCode("123", 5, 0, 70), "", "00 00 05 07 12 3E EE 00 | 00 00 00 00 00 00 00 00", "123EE"},
        {ListCode("1234", 2), "A", "00 00 02 07 12 00 00 00 | 41 20 20 20 20 20 20 00", "12"},
    };
    // Digits pack two per byte, first in the high nibble; a code shorter than its length is filled
    // with E and an odd count gets a trailing E nibble ("12345" gives 12 34 5E), while digits past
    // the length are dropped ("1234" at length 2 gives 12). Names are space-padded to seven bytes
    // before a 00; an empty name stays all zeros; tone length 70 goes out as 07.
    for (const auto& c : cases) {
        SetUp();
        Tone5Data.Code[0] = c.code;
        Tone5Data.Code[0].Name = c.name;
        // Copying into entry 99 checks that the last list slot is placed and parsed like the
        // first.
        Tone5Data.Code[99] = Tone5Data.Code[0];
        // The snapshot lets the write be shown to leave the record exactly as given, tone length
        // 70 included.
        const Tone5Type before = Tone5Data;
        SetCommDataBy5Tone();
        ASSERT_TRUE(WriteDataOK);
        for (int index : {0, 99}) {
            const std::string shown = ShowHex(BlockSlice(kAddrTone5Code, index, 0, 8)) + " | "
                                      + ShowHex(BlockSlice(kAddrTone5Code, index, 24, 8));
            EXPECT_EQ(shown, c.bytes) << index;
        }
        EXPECT_EQ(Tone5Data, before);  // the write changes nothing of the record

        GetCommDataBy5Tone();
        const Tone5CodeType& got = Tone5Data.Code[99];
        // The read keeps the filler E digits, so "123" at length 5 comes back as "123EE".
        EXPECT_EQ(got.Code.Raw(), Padded(c.readBack, 40));
        EXPECT_EQ(got.CodeLen, c.code.CodeLen);
        EXPECT_EQ(got.Standard, c.code.Standard);
        // Only the 70 case differs: it reads back as 7, matching the 07 byte that was sent.
        EXPECT_EQ(got.ToneLength, c.code.ToneLength == 70 ? 7 : c.code.ToneLength);
        // A named entry reads back padded to seven characters; an empty one reads as NUL-filled.
        EXPECT_EQ(got.Name.Raw(), *c.name ? Padded(c.name, 7) : WithNul("", 7));
    }
}

TEST_F(FiveToneCodec, EmptyBitmap)
{
    for (auto& c : Tone5Data.Code)
        c.Empty = 0;
    // Entry n maps to bit (n-1)%8 of byte (n-1)/8: entry 9 gives byte 1 bit 0, and 97..100 give
    // bits 0..3 of byte 12, hence 0F.
    for (int n : {1, 9, 97, 98, 99, 100})
        Tone5Data.Code[n - 1].Empty = 1;
    SetCommDataBy5Tone();
    EXPECT_EQ(ShowHex(BlockData(kAddrTone5Empty, 0)), "01 01 00 00 00 00 00 00 00 00 00 00 0F 00 00 00");

    // Setting every Empty to 7 first shows the read overwrites each of the 100 flags with 0 or 1.
    for (auto& c : Tone5Data.Code)
        c.Empty = 7;
    GetCommDataBy5Tone();
    for (int n = 1; n <= 100; ++n) {
        const bool free = n == 1 || n == 9 || n >= 97;
        EXPECT_EQ(Tone5Data.Code[n - 1].Empty, free ? 1 : 0) << n;
    }
}

TEST_F(FiveToneCodec, PttIdCodes)
{
    Tone5Data.PttIdBegin = ListCode("123", 5, 2, 70);
    Tone5Data.PttIdBegin.Name = "NAME";
    Tone5Data.PttIdEnd = ListCode("ABCDEF012345ABCDEF012345", 24, 13, 3);
    SetCommDataBy5Tone();
    ASSERT_TRUE(WriteDataOK);
    // PTT blocks are 16 bytes: 00, standard, length, tone length, then up to 24 packed digits in
    // bytes 4..15, with no room for a name; tone length 70 again goes out as 07 while the record
    // keeps 70.
    EXPECT_EQ(ShowHex(BlockData(kAddrTone5PttBegin, 0)), "00 02 05 07 12 3E EE 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(ShowHex(BlockData(kAddrTone5PttEnd, 0)), "00 0D 18 03 AB CD EF 01 23 45 AB CD EF 01 23 45");
    EXPECT_EQ(Tone5Data.PttIdBegin.ToneLength, 70);

    // Empty 3 survives the read, so byte 0 of a PTT block is not read into Empty.
    Tone5Data.PttIdBegin.Empty = 3;
    GetCommDataBy5Tone();
    EXPECT_EQ(Tone5Data.PttIdBegin.Code.Raw(), Padded("123EE", 40));
    EXPECT_EQ(Tone5Data.PttIdBegin.ToneLength, 7);
    EXPECT_EQ(Tone5Data.PttIdBegin.Name, FixStr<7>("NAME"));  // not carried
    EXPECT_EQ(Tone5Data.PttIdBegin.Empty, 3);
    EXPECT_EQ(Tone5Data.PttIdEnd.Code.Raw(), Padded("ABCDEF012345ABCDEF012345", 40));
    EXPECT_EQ(Tone5Data.PttIdEnd.CodeLen, 24);
}

TEST_F(FiveToneCodec, InformationCodesAndTheirNamesRoundTrip)
{
    Tone5InfoType& info = Tone5Data.Info[2];
    info.DecodeFunction = 3;
    info.DecodeResponse = 2;
    info.CodeLen = 3;
    info.Code = "1A2";
    info.Name = "Kill";
    Tone5Data.Info[7].CodeLen = 12;
    Tone5Data.Info[7].Code = "0123456789AB";
    Tone5Data.Info[7].Name = "Seven77";
    SetCommDataBy5Tone();
    ASSERT_TRUE(WriteDataOK);
    // Information blocks hold function, response and length in bytes 0..2, up to twelve digits one
    // per byte in 3..14 (A is 0A), and the name space-padded in 17..23.
    EXPECT_EQ(ShowHex(BlockData(kAddrTone5Info, 2)),
              "03 02 03 01 0A 02 00 00 00 00 00 00 00 00 00 00 00 4B 69 6C 6C 20 20 20 "
              "00 00 00 00 00 00 00 00");

    Tone5Data.Info = {};
    GetCommDataBy5Tone();
    EXPECT_EQ(Tone5Data.Info[2].DecodeFunction, 3);
    EXPECT_EQ(Tone5Data.Info[2].DecodeResponse, 2);
    EXPECT_EQ(Tone5Data.Info[2].CodeLen, 3);
    EXPECT_EQ(Tone5Data.Info[2].Code, FixStr<12>("1A2"));
    EXPECT_EQ(Tone5Data.Info[2].Name, FixStr<7>("Kill"));
    EXPECT_EQ(Tone5Data.Info[7].Code, FixStr<12>("0123456789AB"));
    EXPECT_EQ(Tone5Data.Info[7].Name, FixStr<7>("Seven77"));
    // An entry that was never set reads back with an empty name.
    EXPECT_EQ(Tone5Data.Info[0].Name, FixStr<7>(""));
}

TEST_F(FiveToneCodec, CountsReachingPastTheirFieldsAreBounded)
{
    // Each case plants one raw block, with BlockOf setting the listed offsets over a fill byte,
    // and checks how the read handles a count or digit out of range.
    const struct {
        const char* what;
        uint16_t address;
        int index;
        Bytes block;
        void (*check)();
    } cases[] = {
        {"self-ID length 6", kAddrTone5Set, 0, BlockOf(32, {{3, 6}, {5, 1}, {6, 2}, {7, 3}, {8, 4}, {9, 5}, {10, 6}}),
         [] {
             // A self-ID length of 6 reads as zero with no digits even though the block holds six,
             // while length 5 was accepted earlier; a digit of 10 likewise voids the whole ID.
             EXPECT_EQ(Tone5Data.SelfIDLen, 0);
             EXPECT_EQ(Tone5Data.SelfID.Raw(), WithNul("", 6));
         }},
        {"self-ID digit 10", kAddrTone5Set, 0, BlockOf(32, {{3, 5}, {5, 1}, {6, 10}}),
         [] { EXPECT_EQ(Tone5Data.SelfIDLen, 0); }},
        {"PTT-ID length 25", kAddrTone5PttEnd, 0, BlockOf(16, {{2, 25}}, 0x11),
         [] {
             // With fill 0x11 every nibble is 1; length 25 is refused and leaves an empty code,
             // while 24 yields twenty-four '1' digits.
             EXPECT_EQ(Tone5Data.PttIdEnd.CodeLen, 0);
             EXPECT_EQ(Tone5Data.PttIdEnd.Code.Raw(), Padded("", 40));
         }},
        {"PTT-ID length 24", kAddrTone5PttEnd, 0, BlockOf(16, {{2, 24}}, 0x11),
         [] { EXPECT_EQ(Tone5Data.PttIdEnd.Code.Raw(), Padded(std::string(24, '1'), 40)); }},
        {"information length 13", kAddrTone5Info, 4, BlockOf(32, {{2, 13}}, 0x01),
         [] {
             // Information length 13 is zeroed, being one past the twelve digit slots.
             EXPECT_EQ(Tone5Data.Info[4].CodeLen, 0);
             EXPECT_EQ(Tone5Data.Info[4].Code.Raw(), Padded("", 12));
         }},
        {"information bytes FF", kAddrTone5Info, 4, BlockOf(32, {{0, 0xFF}, {1, 0xFF}, {2, 0xFF}}),
         [] {
             // FF in the function, response and length bytes each reads as 0.
             EXPECT_EQ(Tone5Data.Info[4].DecodeFunction, 0);
             EXPECT_EQ(Tone5Data.Info[4].DecodeResponse, 0);
             EXPECT_EQ(Tone5Data.Info[4].CodeLen, 0);
         }},
        {"list length FF", kAddrTone5Code, 9, BlockOf(32, {{2, 0xFF}}, 0x22),
         [] {
             // A list length of FF is capped at 40 rather than zeroed, and the 0x22 fill gives
             // forty '2' digits.
             EXPECT_EQ(Tone5Data.Code[9].CodeLen, 40);
             EXPECT_EQ(Tone5Data.Code[9].Code.Raw(), std::string(40, '2'));
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        PutBlock(c.address, c.index, c.block);
        GetCommDataBy5Tone();
        // Labels any failure inside the check with the case name.
        SCOPED_TRACE(c.what);
        c.check();
    }
}

TEST_F(FiveToneCodec, ValuesOutsideTheirListsReadAsDefaults)
{
    // All bytes FF in the settings, PTT begin, first list code and first information blocks; each
    // check names the value the field takes instead, e.g. tone length 7, Time3 10, separator 13,
    // decode time 2.
    Bytes set(32, 0xFF);
    PutBlock(kAddrTone5Set, 0, set);
    PutBlock(kAddrTone5PttBegin, 0, Bytes(16, 0xFF));
    PutBlock(kAddrTone5Code, 0, Bytes(32, 0xFF));
    PutBlock(kAddrTone5Info, 0, Bytes(32, 0xFF));
    GetCommDataBy5Tone();
    const Tone5Type& t = Tone5Data;
    EXPECT_EQ(t.DecodeResponse, 0);
    EXPECT_EQ(t.Standard, 0);
    EXPECT_EQ(t.ToneLength, 7);
    EXPECT_EQ(t.SelfIDLen, 0);
    EXPECT_EQ(t.Time3, 10);
    EXPECT_EQ(t.ResetTime, 0);
    EXPECT_EQ(t.SideTone, 0);
    EXPECT_EQ(t.Separator, 13);
    EXPECT_EQ(t.PauseDigit, 0);
    EXPECT_EQ(FileData.Tone5DecodeTime, 2);
    EXPECT_EQ(t.PttIdBegin.Standard, 0);
    EXPECT_EQ(t.PttIdBegin.ToneLength, 7);
    EXPECT_EQ(t.PttIdBegin.CodeLen, 0);
    EXPECT_EQ(t.Code[0].Standard, 0);
    EXPECT_EQ(t.Code[0].ToneLength, 7);
    EXPECT_EQ(t.Code[0].Name.Raw(), WithNul("", 7));
    // FF names read differently: a list-code name as NUL-filled, an information name as padding.
    EXPECT_EQ(t.Info[0].Name.Raw(), Padded("", 7));
}

TEST_F(FiveToneCodec, ValueThatCannotBeSentRefusesTheWrite)
{
    // blocksBefore follows the block order: settings first (0), PTT begin 1, PTT end 2,
    // information 0 at 3, list code n at 12 + n, so code 5 gives 17.
    const struct {
        const char* what;
        void (*spoil)();
        std::size_t blocksBefore;  // blocks appended before the failure
    } cases[] = {
        {"self ID shorter than its length", [] { Tone5Data.SelfIDLen = 5; Tone5Data.SelfID = "123"; }, 0},
        {"first digit delay 256", [] { Tone5Data.FirstDigitDelay = 256; }, 0},
        {"PTT-ID of 25 digits", [] { Tone5Data.PttIdEnd = ListCode("1", 25); }, 2},
        {"PTT-ID digit G", [] { Tone5Data.PttIdBegin = ListCode("1G", 2); }, 1},
        {"information code of 13 digits", [] { Tone5Data.Info[0].CodeLen = 13; }, 3},
        {"list code of 41 digits", [] { Tone5Data.Code[5] = ListCode("1", 41); }, 17},
        {"list digit *", [] { Tone5Data.Code[0] = ListCode("1*", 2); }, 12},
    };
    // A self ID shorter than its length is refused, unlike list codes that fill with E; 256 does
    // not fit the one-byte delay field; G and * are outside the accepted digits.
    for (const auto& c : cases) {
        SetUp();
        // Clearing the message boxes makes LastPrompt reflect only this case.
        boxes.Clear();
        c.spoil();
        SetCommDataBy5Tone();
        EXPECT_FALSE(WriteDataOK) << c.what;
        EXPECT_EQ(boxes.LastPrompt(), "SetCommDataBy5ToneError") << c.what;
        // The count shows the write stops at the failing block, appending neither it nor anything
        // after it.
        EXPECT_EQ(static_cast<std::size_t>(CommBlocks.BlockCount()), c.blocksBefore) << c.what;
    }
}

}  // namespace
