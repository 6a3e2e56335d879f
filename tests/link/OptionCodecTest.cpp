/*
 * Checks the codec of the 32-byte option block. SetCommDataByOption encodes the shared OptionData,
 * DTMFData and FileData records into the block at kAddrOption, which BlockData reads back.
 * GetCommDataByOption decodes a block placed with PutBlock into those same records. Decode cases
 * call BuildBlockList(0) before each PutBlock. On decode, out-of-range bytes become off or a
 * default; on encode, a value that does not fit refuses the whole write.
 */
#include "CodecTestSupport.h"

using namespace codec_test;

namespace {

// Fixture for the option tests; all setup comes from CodecTest.
class OptionCodec : public CodecTest {};

TEST_F(OptionCodec, EncodesFieldsAtTheirBytes)
{
    OptionData.DisplayMode = 2;
    OptionData.SquelchLevel2 = 7;
    OptionData.MemChannel1 = 299;
    OptionData.MemChannel2 = 503;
    OptionData.TotTime = 30;
    OptionData.TailElim = 2;
    DTMFData.SendTime = 4;
    FileData.PF1Fun = 3;
    FileData.PF2Fun = 4;
    FileData.OptionByte30 = 1;
    SetCommDataByOption();

    const Bytes b = BlockData(kAddrOption, 0);
    ASSERT_EQ(b.size(), 32u);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[3], 7);
    // Memory channels take two bytes, low byte first: 299 = 0x012B and 503 = 0x01F7.
    EXPECT_EQ(ShowHex({b[4], b[5]}), "2B 01");
    EXPECT_EQ(ShowHex({b[6], b[7]}), "F7 01");
    EXPECT_EQ(b[15], 3);
    EXPECT_EQ(b[18], 30);
    EXPECT_EQ(b[19], 4);
    EXPECT_EQ(b[22], 4);
    EXPECT_EQ(b[30], 1);
    EXPECT_EQ(b[31], 2);
    // Bytes that no field sets stay zero.
    EXPECT_EQ(b[14], 0);
    EXPECT_EQ(b[29], 0);
    EXPECT_TRUE(WriteDataOK);
}

// Seven flags share byte 16 and three share byte 28. Reading 0xFF back from both bytes must set
// every flag to 1.
TEST_F(OptionCodec, PacksTheBitBytes)
{
    OptionData.MoniKeyFun = OptionData.FullBand = OptionData.MainSel = 1;
    OptionData.AlarmOn = OptionData.VoicePrompt = 1;
    DTMFData.Ani = 1;
    FileData.RadioFMOn = 1;
    OptionData.FunOperate = OptionData.InnerFunOperate = OptionData.InitKeyOn = 1;
    SetCommDataByOption();
    const Bytes b = BlockData(kAddrOption, 0);
    // 0xFD is every bit except bit 1, one bit for each of the seven flags.
    EXPECT_EQ(b.at(16), 0xFD);  // bit 1 stays 0
    // 0x0B has bits 0, 1 and 3 set, one bit for each of the three flags.
    EXPECT_EQ(b.at(28), 0x0B);

    BuildBlockList(0);
    // The records are cleared first, so each 1 checked below can only have come from the block.
    OptionData = OptionDataType{};
    DTMFData.Ani = 0;
    FileData.RadioFMOn = 0;
    PutBlock(kAddrOption, 0, BlockOf(32, {{16, 0xFF}, {28, 0xFF}}));
    GetCommDataByOption();
    EXPECT_EQ(OptionData.MoniKeyFun, 1);
    EXPECT_EQ(OptionData.FullBand, 1);
    EXPECT_EQ(DTMFData.Ani, 1);
    EXPECT_EQ(FileData.RadioFMOn, 1);
    EXPECT_EQ(OptionData.MainSel, 1);
    EXPECT_EQ(OptionData.AlarmOn, 1);
    EXPECT_EQ(OptionData.VoicePrompt, 1);
    EXPECT_EQ(OptionData.FunOperate, 1);
    EXPECT_EQ(OptionData.InnerFunOperate, 1);
    EXPECT_EQ(OptionData.InitKeyOn, 1);
}

// One decode case: a byte put at an offset of an otherwise zero block, the value expected back,
// and a function reading the decoded field.
struct ReadCase {
    const char* what;
    std::size_t at;
    uint8_t byte;
    int expected;
    int (*field)();
};

// Plain functions reading one decoded field each, so they fit the function pointer in ReadCase.
int MemChannel1() { return OptionData.MemChannel1; }
int PF1() { return FileData.PF1Fun; }
int PF2() { return FileData.PF2Fun; }
int KeyLock() { return OptionData.KeyLock; }
int TotTime() { return OptionData.TotTime; }
int SendTime() { return DTMFData.SendTime; }
int DisplayMode() { return OptionData.DisplayMode; }
int VoxDelay() { return OptionData.VoxDelay; }
int Byte30() { return FileData.OptionByte30; }

// Each case puts one byte into a zero block. A value inside the field's range comes back as is,
// and one outside becomes 0 or the field's default. For example, time-out 31 > 30 gives 0, and
// send time 5 > 4 gives 1.
TEST_F(OptionCodec, DecodesOnlyValuesInRange)
{
    const ReadCase cases[] = {
        {"PF1 function 5 stays", 15, 5, 5, PF1},
        {"PF2 function 6 is off", 19, 6, 0, PF2},
        {"key lock 2 is off", 17, 2, 0, KeyLock},
        {"time-out 30 stays", 18, 30, 30, TotTime},
        {"time-out 31 is off", 18, 31, 0, TotTime},
        {"send time 4 stays", 22, 4, 4, SendTime},
        {"send time 5 is the default", 22, 5, 1, SendTime},
        {"display mode 3 is the default", 0, 3, 0, DisplayMode},
        {"VOX delay 25 stays", 26, 25, 25, VoxDelay},
        {"VOX delay 26 is the default", 26, 26, 0, VoxDelay},
        {"option byte 2 is the default", 30, 2, 0, Byte30},
    };
    for (const ReadCase& c : cases) {
        BuildBlockList(0);
        PutBlock(kAddrOption, 0, BlockOf(32, {{c.at, c.byte}}));
        GetCommDataByOption();
        EXPECT_EQ(c.field(), c.expected) << c.what;
    }
}

// 0x01F8 = 504 is past the last channel, 503, so it decodes as 0, as do 0xFFFF and 0x8000.
TEST_F(OptionCodec, MemoryChannelBytesOutsideTheChannelsReadAsChannelOne)
{
    const struct {
        uint8_t lo, hi;
        int expected;
    } cases[] = {{0x2B, 0x01, 299}, {0xF7, 0x01, 503}, {0xF8, 0x01, 0}, {0xFF, 0xFF, 0}, {0x00, 0x80, 0}};
    for (const auto& c : cases) {
        BuildBlockList(0);
        PutBlock(kAddrOption, 0, BlockOf(32, {{4, c.lo}, {5, c.hi}}));
        GetCommDataByOption();
        EXPECT_EQ(MemChannel1(), c.expected) << ShowHex({c.lo, c.hi});
    }
}

// Decoding an all-zero block must not touch fields the option block does not carry.
TEST_F(OptionCodec, ReadLeavesFieldsTheBlockDoesNotCarry)
{
    OptionData.RadioDisplayStyle = 1;
    OptionData.RadioMemChannel = 100;
    OptionData.OptionText12 = "TWELVE CHARS";
    OptionData.OptionText8A = "TEXT A";
    OptionData.OptionText8B = "TEXT B";
    const OptionDataType before = OptionData;
    PutBlock(kAddrOption, 0, Bytes(32, 0));
    GetCommDataByOption();
    EXPECT_EQ(OptionData.RadioDisplayStyle, before.RadioDisplayStyle);
    EXPECT_EQ(OptionData.RadioMemChannel, before.RadioMemChannel);
    EXPECT_EQ(OptionData.OptionText12, before.OptionText12);
    EXPECT_EQ(OptionData.OptionText8A, before.OptionText8A);
    EXPECT_EQ(OptionData.OptionText8B, before.OptionText8B);
}

// Each case spoils one value that does not fit its byte or bit. Encoding must then clear
// WriteDataOK, prompt "SetCommDataByOptionError" and build no block.
TEST_F(OptionCodec, ValueThatDoesNotFitRefusesTheWrite)
{
    const struct {
        const char* what;
        void (*spoil)();
    } cases[] = {
        {"time-out 300", [] { OptionData.TotTime = 300; }},
        {"negative backlight", [] { OptionData.Backlight = -1; }},
        {"bit field 2", [] { OptionData.MoniKeyFun = 2; }},
        {"memory channel -300", [] { OptionData.MemChannel1 = -300; }},
        {"send time 256", [] { DTMFData.SendTime = 256; }},
    };
    for (const auto& c : cases) {
        // Runs the fixture setup again so each case starts from fresh records, and clears the
        // prompts so LastPrompt belongs to this case.
        SetUp();
        boxes.Clear();
        c.spoil();
        SetCommDataByOption();
        EXPECT_FALSE(WriteDataOK) << c.what;
        EXPECT_EQ(boxes.LastPrompt(), "SetCommDataByOptionError") << c.what;
        EXPECT_EQ(CommBlocks.BlockCount(), 0) << c.what;
    }
}

}  // namespace
