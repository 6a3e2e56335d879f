/*
 * Checks the conversion between the global DTMFData record and the communication blocks, working
 * from the shared CodecTest fixture. SetCommDataByDTMF fills the settings block, the two PTT ID
 * blocks and sixteen memory blocks from DTMFData and reports success in WriteDataOK;
 * GetCommDataByDTMF reads the same blocks back. Tests put raw bytes with PutBlock or inspect them
 * with BlockData. BuildBlockList(0) gives each case a fresh list.
 */
#include "CodecTestSupport.h"

using namespace codec_test;

namespace {

class DtmfCodec : public CodecTest {};

// Builds a code whose Len may differ from its text, so the padding and cutting of codes can be
// checked.
DTMFCodeType Code(const std::string& text, int len)
{
    DTMFCodeType c;
    c.Code = text;
    c.Len = static_cast<int16_t>(len);
    return c;
}

TEST_F(DtmfCodec, BlocksGoOutInOrder)
{
    SetCommDataByDTMF();
    const auto& list = CommBlocks.BlockList();
    // Nineteen blocks: settings, PTT begin and PTT end, then sixteen memory blocks that share one
    // address and are told apart by Index 0 to 15.
    ASSERT_EQ(list.size(), 19u);
    EXPECT_EQ(list[0].Address, kAddrDtmfSet);
    EXPECT_EQ(list[1].Address, kAddrDtmfPttBegin);
    EXPECT_EQ(list[2].Address, kAddrDtmfPttEnd);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(list[3 + i].Address, kAddrDtmfMemory);
        EXPECT_EQ(list[3 + i].Index, i);
    }
    for (const BlockRec& b : list)
        EXPECT_EQ(b.Length, 16);
}

TEST_F(DtmfCodec, SettingsBlock)
{
    // Several values here lie outside what the block accepts but still fit a byte. Separator 9
    // goes out as 0x0E, decode response 3 as 00 in byte 2, and first-digit delay 251 as 00 in byte
    // 4, yet the write still succeeds.
    DTMFData.Separator = 9;
    DTMFData.GroupCode = 255;
    DTMFData.DecodeResponse = 3;
    DTMFData.PreSendDelay = 250;
    DTMFData.FirstDigitDelay = 251;
    DTMFData.ResetTime = 7;
    DTMFData.OwnID = "12";
    DTMFData.SideTone = 1;
    DTMFData.PostSendDelay = 30;
    DTMFData.PauseTime = 75;
    SetCommDataByDTMF();
    EXPECT_EQ(ShowHex(BlockData(kAddrDtmfSet, 0)), "0E FF 00 FA 00 07 03 01 02 00 00 00 00 01 1E 4B");
    // The own ID is padded with '0' to three digits in DTMFData itself; it goes out as the digit
    // values 01 02 00 in bytes 7 to 9.
    EXPECT_EQ(DTMFData.OwnID, FixStr<3>("120"));
    EXPECT_TRUE(WriteDataOK);

    BuildBlockList(0);
    DTMFData.OwnID = "ab";
    SetCommDataByDTMF();
    // Bytes 6 to 9: a non-digit own ID is written as zeros and becomes "000" in DTMFData.
    EXPECT_EQ(ShowHex(BlockSlice(kAddrDtmfSet, 0, 6, 4)), "03 00 00 00");
    EXPECT_EQ(DTMFData.OwnID, FixStr<3>("000"));
}

TEST_F(DtmfCodec, SettingsReadBackInRange)
{
    // Each case's bytes, followed by the values they must read back as. Out-of-range bytes come
    // back as fixed values: separator 09 reads as 14, group 0x20 as 10, pre-send delay 00 as 20.
    // The all-0xFF row shows what an erased block reads as.
    const struct {
        const char* bytes;
        int separator, group, response, preSend, firstDigit, side, postSend, pause;
        const char* ownId;
    } cases[] = {
        {"0A 0F 02 01 FA 00 05 01 02 03 04 05 00 01 01 05", 10, 15, 2, 1, 250, 1, 1, 5, "123"},
        {"09 20 03 00 FB 00 01 04 05 06 00 00 00 02 00 04", 14, 10, 0, 20, 0, 0, 20, 10, "456"},
        {"0E FF 00 14 14 00 03 01 0A 02 00 00 00 00 14 00", 14, 255, 0, 20, 20, 0, 20, 0, "000"},
        {"FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", 14, 255, 0, 20, 0, 0, 20, 10, "000"},
    };
    for (const auto& c : cases) {
        // A fresh list per case, so no block left over from an earlier case is read.
        BuildBlockList(0);
        PutBlock(kAddrDtmfSet, 0, Hex(c.bytes));
        GetCommDataByDTMF();
        const DTMFType& d = DTMFData;
        EXPECT_EQ(d.Separator, c.separator) << c.bytes;
        EXPECT_EQ(d.GroupCode, c.group) << c.bytes;
        EXPECT_EQ(d.DecodeResponse, c.response) << c.bytes;
        EXPECT_EQ(d.PreSendDelay, c.preSend) << c.bytes;
        EXPECT_EQ(d.FirstDigitDelay, c.firstDigit) << c.bytes;
        EXPECT_EQ(d.SideTone, c.side) << c.bytes;
        EXPECT_EQ(d.PostSendDelay, c.postSend) << c.bytes;
        EXPECT_EQ(d.PauseTime, c.pause) << c.bytes;
        EXPECT_EQ(d.OwnID, FixStr<3>(c.ownId)) << c.bytes;
    }
}

// Codes go out as ASCII characters, zero-filled to 16 bytes. Len rules over the text: "12" with
// Len 4 is padded with '0' to "1200", "123456" with Len 3 is cut to "123", and Len 17, beyond the
// 16-byte block, writes all zeros.
TEST_F(DtmfCodec, CodesGoOutAsTheirCharacters)
{
    const struct {
        DTMFCodeType code;
        const char* bytes;
    } cases[] = {
        {Code("12E4", 4), "31 32 45 34 00 00 00 00 00 00 00 00 00 00 00 00"},
        {Code("12", 4), "31 32 30 30 00 00 00 00 00 00 00 00 00 00 00 00"},
        {Code("123456", 3), "31 32 33 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {Code("1", 17), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {Code("0123456789ABCDEF", 16), "30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46"},
    };
    for (const auto& c : cases) {
        BuildBlockList(0);
        // The same code goes into memory slot 15 and PTT end, so both encoders are held to one
        // rule.
        DTMFData.Memory[15] = c.code;
        DTMFData.PttIdEnd = c.code;
        SetCommDataByDTMF();
        EXPECT_EQ(ShowHex(BlockData(kAddrDtmfMemory, 15)), c.bytes);
        EXPECT_EQ(ShowHex(BlockData(kAddrDtmfPttEnd, 0)), c.bytes);
    }
}

// Reading stops at the first byte that is not a code character. Lower-case 0x61 ends "12a4" after
// "12", and an all-0xFF block gives an empty code of length 0. The stored code is 16 bytes,
// NUL-padded.
TEST_F(DtmfCodec, CodesEndAtTheFirstByteThatIsNoDigit)
{
    const struct {
        const char* bytes;
        std::string code;
        int len;
    } cases[] = {
        {"31 32 45 34 00 00 00 00 00 00 00 00 00 00 00 00", WithNul("12E4", 16), 4},
        {"31 32 61 34 00 00 00 00 00 00 00 00 00 00 00 00", WithNul("12", 16), 2},
        {"30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46", "0123456789ABCDEF", 16},
        {"FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", WithNul("", 16), 0},
    };
    for (const auto& c : cases) {
        BuildBlockList(0);
        PutBlock(kAddrDtmfPttBegin, 0, Hex(c.bytes));
        PutBlock(kAddrDtmfMemory, 3, Hex(c.bytes));
        GetCommDataByDTMF();
        EXPECT_EQ(DTMFData.PttIdBegin.Code.Raw(), c.code) << c.bytes;
        EXPECT_EQ(DTMFData.PttIdBegin.Len, c.len) << c.bytes;
        // Memory slot 3 got the same bytes, so it must decode exactly like PTT begin.
        EXPECT_EQ(DTMFData.Memory[3], DTMFData.PttIdBegin);
    }
}

// These fields are set before the read and must survive it unchanged.
TEST_F(DtmfCodec, ReadKeepsWhatOtherBlocksCarry)
{
    DTMFData.Ani = 1;
    DTMFData.SendTime = 3;
    DTMFData.PttIdMode = 2;
    DTMFData.KillCode = Code("123", 3);
    GetCommDataByDTMF();
    EXPECT_EQ(DTMFData.Ani, 1);
    EXPECT_EQ(DTMFData.SendTime, 3);
    EXPECT_EQ(DTMFData.PttIdMode, 2);
    EXPECT_EQ(DTMFData.KillCode, Code("123", 3));
}

TEST_F(DtmfCodec, ValueThatDoesNotFitRefusesTheWrite)
{
    const struct {
        const char* what;
        void (*spoil)();
    } cases[] = {
        {"pre-send delay 300", [] { DTMFData.PreSendDelay = 300; }},
        {"negative pause", [] { DTMFData.PauseTime = -1; }},
        {"own ID with a sign", [] { DTMFData.OwnID = "-1"; }},
    };
    for (const auto& c : cases) {
        // SetUp runs again so each case spoils an otherwise valid record, and the boxes are
        // cleared so the prompt checked is this case's own.
        SetUp();
        boxes.Clear();
        c.spoil();
        SetCommDataByDTMF();
        // A value that does not fit its byte refuses the whole write: WriteDataOK is false and the
        // error box names the DTMF encoder.
        EXPECT_FALSE(WriteDataOK) << c.what;
        EXPECT_EQ(boxes.LastPrompt(), "SetCommDataByDTMFError") << c.what;
    }
}

}  // namespace
