/*
 * Checks how the alert, scan and option-text settings are packed into their 16-byte blocks and
 * read back. Each test fills the settings or a block, calls the matching SetCommDataBy or
 * GetCommDataBy function, and compares the bytes or the fields. Channel references travel in the
 * ChanRefs fields beside the settings structs and are stored as two little-endian bytes. Values
 * outside their allowed range read back as defaults. A channel reference that cannot be stored
 * refuses the write with a message box.
 */
#include "CodecTestSupport.h"

using namespace codec_test;

namespace {

class AlertScanText : public CodecTest {};

TEST_F(AlertScanText, AlertBlockLayout)
{
    AlertData = AlertDataType{2, 2, 42, 10, 20, 30, 1, 7, 3, 1, 100, 200};
    ChanRefs.AlertChannel = 299;
    SetCommDataByAlert();
    // The value 7 is not sent, so byte 7 stays 00. Channel 299 = 0x012B fills bytes 8 and 9 as 2B
    // 01, and the last four fields follow at bytes 10 to 13.
    EXPECT_EQ(ShowHex(BlockData(kAddrAlert, 0)), "02 02 2A 0A 14 1E 01 00 2B 01 03 01 64 C8 00 00");

    // The group number is neither sent nor read.
    AlertData = AlertDataType{};
    // The block written above is still in place. Presetting only the group number shows that the
    // read leaves it as it was.
    AlertData.AlarmGroupNo = 7;
    // Cleared so that the expectation below proves the channel comes from bytes 8 and 9.
    ChanRefs.AlertChannel = 0;
    GetCommDataByAlert();
    EXPECT_EQ(AlertData, (AlertDataType{2, 2, 42, 10, 20, 30, 1, 7, 3, 1, 100, 200}));
    EXPECT_EQ(ChanRefs.AlertChannel, 299);
}

TEST_F(AlertScanText, ScanBlockLayout)
{
    ScanData = ScanDataType{1, 3, 7, 45, 0, 49, 2, 3, 1, 255, {9, 9, 9, 9}};
    ChanRefs.PriorityChannel1 = 299;
    ChanRefs.PriorityChannel2 = 0;
    SetCommDataByScan();
    // The ten single-byte fields fill bytes 0 to 9. Priority channel 299 becomes 2B 01 at bytes 10
    // and 11, and channel 0 fills 12 and 13. The four-element array is not sent, so bytes 14 and
    // 15 stay 00.
    EXPECT_EQ(ShowHex(BlockData(kAddrScan, 0)), "01 03 07 2D 00 31 02 03 01 FF 2B 01 00 00 00 00");

    // Both priority channels start at 5, so the read must overwrite them. The array comes back
    // empty because nothing of it is stored.
    ScanData = ScanDataType{};
    ChanRefs.PriorityChannel1 = 5;
    ChanRefs.PriorityChannel2 = 5;
    GetCommDataByScan();
    EXPECT_EQ(ScanData, (ScanDataType{1, 3, 7, 45, 0, 49, 2, 3, 1, 255, {}}));
    EXPECT_EQ(ChanRefs.PriorityChannel1, 299);
    EXPECT_EQ(ChanRefs.PriorityChannel2, 0);
}

TEST_F(AlertScanText, AlertValuesOutsideTheirListsReadAsDefaults)
{
    // Most cases set byte 12 to 1 and byte 13 to 5, the values an all-zero block reads as, so only
    // the byte under test differs from the zero case.
    const struct {
        const char* what;
        Bytes block;
        AlertDataType expected;
        int16_t channel;
    } cases[] = {
        {"five-tone ID 99 stays", BlockOf(16, {{1, 2}, {2, 99}, {12, 1}, {13, 5}}),
         {0, 2, 99, 0, 0, 0, 0, 0, 0, 0, 1, 5}, 0},
        {"five-tone ID 100 is code 1", BlockOf(16, {{1, 2}, {2, 100}, {12, 1}, {13, 5}}),
         {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}, 0},
        {"DTMF ID 16 is M1", BlockOf(16, {{1, 1}, {2, 16}, {12, 1}, {13, 5}}),
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}, 0},
        {"erased", Bytes(16, 0xFF), {0, 0, 0, 255, 255, 255, 0, 0, 255, 0, 1, 255}, 0},
        {"zeros", Bytes(16, 0x00), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}, 0},
        {"channel 504", BlockOf(16, {{8, 0xF7}, {9, 0x01}, {12, 1}, {13, 5}}),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}, 503},
        {"channel high byte 0x80", BlockOf(16, {{8, 0x01}, {9, 0x80}, {12, 1}, {13, 5}}),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}, 0},
    };
    for (const auto& c : cases) {
        // The list is rebuilt empty so that nothing is left from the previous case.
        BuildBlockList(0);
        PutBlock(kAddrAlert, 0, c.block);
        GetCommDataByAlert();
        EXPECT_EQ(AlertData, c.expected) << c.what;
        // 0xF7 and 0x01 make 0x01F7 = 503, which reads back unchanged. A high byte of 0x80 reads
        // as channel 0.
        EXPECT_EQ(ChanRefs.AlertChannel, c.channel) << c.what;
    }
}

TEST_F(AlertScanText, ErasedScanBlockReadsAsDefaults)
{
    // Set beforehand to show that the erased block overwrites it.
    ScanData.WaitTime = 3;
    PutBlock(kAddrScan, 0, Bytes(16, 0xFF));
    GetCommDataByScan();
    // Two fields read as 5 from FF bytes, the tenth keeps 255, and the rest read as 0.
    EXPECT_EQ(ScanData, (ScanDataType{0, 0, 0, 5, 5, 0, 0, 0, 0, 255, {}}));
    EXPECT_EQ(ChanRefs.PriorityChannel1, 0);
    EXPECT_EQ(ChanRefs.PriorityChannel2, 0);
}

TEST_F(AlertScanText, ChannelReferenceThatDoesNotFitRefusesTheWrite)
{
    // -300 cannot be stored in either block. Each write shows its own message box, in call order,
    // and WriteDataOK ends false.
    ChanRefs.AlertChannel = -300;
    ChanRefs.PriorityChannel2 = -300;
    SetCommDataByAlert();
    SetCommDataByScan();
    EXPECT_FALSE(WriteDataOK);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Asked()[0].prompt, "SetCommDataByAlertError");
    EXPECT_EQ(boxes.Asked()[1].prompt, "SetCommDataByScanError");
}

TEST_F(AlertScanText, OptionTextsAreSentPaddedWithSpaces)
{
    // Text A fills bytes 0 to 7 and text B bytes 8 to 15, each padded with 0x20. An embedded NUL
    // ends a text, so "X\0YZ" sends only X.
    const struct {
        FixStr<8> a, b;
        const char* bytes;
    } cases[] = {
        {FixStr<8>("AB"), FixStr<8>("ABCDEFGH"), "41 42 20 20 20 20 20 20 41 42 43 44 45 46 47 48"},
        {FixStr<8>(""), FixStr<8>(std::string("X\0YZ", 4)), "20 20 20 20 20 20 20 20 58 20 20 20 20 20 20 20"},
    };
    for (const auto& c : cases) {
        BuildBlockList(0);
        OptionData.OptionText8A = c.a;
        OptionData.OptionText8B = c.b;
        SetCommDataByOptionText();
        EXPECT_EQ(ShowHex(BlockData(kAddrOptionText, 0)), c.bytes);
    }
    // A blank text also goes out as eight spaces.
    FixStr<8> blank;
    blank.SetBlank();
    OptionData.OptionText8A = blank;
    BuildBlockList(0);
    SetCommDataByOptionText();
    EXPECT_EQ(ShowHex(BlockSlice(kAddrOptionText, 0, 0, 8)), "20 20 20 20 20 20 20 20");
}

TEST_F(AlertScanText, OptionTextEndsAtZeroOrErasedByte)
{
    const struct {
        const char* bytes;
        std::string text;
    } cases[] = {
        {"41 42 00 43 44 45 46 47", WithNul("AB", 8)},
        {"FF FF FF FF FF FF FF FF", WithNul("", 8)},
        {"41 42 43 44 45 46 47 48", "ABCDEFGH"},
    };
    for (const auto& c : cases) {
        BuildBlockList(0);
        // Text A's eight bytes come from the case, and text B is always X, Y and six zeros.
        Bytes block = Hex(c.bytes);
        block.insert(block.end(), {0x58, 0x59, 0, 0, 0, 0, 0, 0});
        PutBlock(kAddrOptionText, 0, block);
        GetCommDataByOptionText();
        // Text A stops at its first 00 or FF byte, and the rest of its eight characters read as
        // NUL. Eight letters with no end byte fill it completely.
        EXPECT_EQ(OptionData.OptionText8A.Raw(), c.text) << c.bytes;
        EXPECT_EQ(OptionData.OptionText8B.Raw(), WithNul("XY", 8));
    }
}

}  // namespace
