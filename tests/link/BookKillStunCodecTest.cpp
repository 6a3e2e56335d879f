/*
 * Checks the DTMF kill and stun codes and the DTMF book against their blocks. Codes are packed as
 * hexadecimal digits, two per byte, with the length in byte 7. A code that is too long or holds a
 * non-hex digit refuses the write with a message box. The book goes out as 128 pairs of a
 * five-byte ID block and an eight-byte name block, sorted by ID, and reads back into the live
 * BookData.
 */
#include "CodecTestSupport.h"

using namespace codec_test;

namespace {

class KillStun : public CodecTest {};
class Book : public CodecTest {};

// Sets the length separately from the text, so a case can give a length that disagrees with it.
DTMFCodeType Code(const std::string& text, int len)
{
    DTMFCodeType c;
    c.Code = text;
    c.Len = static_cast<int16_t>(len);
    return c;
}

TEST_F(KillStun, CodesArePackedTwoDigitsPerByte)
{
    const struct {
        DTMFCodeType code;
        const char* bytes;
    } cases[] = {
        {Code("12345", 5), "12 34 50 00 00 00 00 05 00 00 00 00 00 00 00 00"},
        {Code("ABCDEF0123456", 14), "AB CD EF 01 23 45 60 0E 00 00 00 00 00 00 00 00"},
        {Code("", 0), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    };
    // The same code is written as both kill and stun. "ABCDEF0123456" has 13 characters but length
    // 14, so the last nibble is 0 (60) and byte 7 holds 0x0E.
    for (const auto& c : cases) {
        BuildBlockList(0);
        DTMFData.KillCode = c.code;
        DTMFData.StunCode = c.code;
        SetCommDataByKillStunCode();
        EXPECT_EQ(ShowHex(BlockData(kAddrKillCode, 0)), c.bytes);
        EXPECT_EQ(ShowHex(BlockData(kAddrStunCode, 0)), c.bytes);
    }
    EXPECT_TRUE(WriteDataOK);
}

TEST_F(KillStun, CodesReadBackWithTheirLength)
{
    const struct {
        const char* bytes;  // bytes 0..7
        std::string code;
        int len;
    } cases[] = {
        {"12 34 50 00 00 00 00 05", WithNul("12345", 16), 5},
        {"12 34 56 78 9A BC DE 0E", Padded("123456789ABCDE", 16), 14},
        {"12 34 56 78 9A BC D0 0D", WithNul("123456789ABCD", 16), 13},
        {"12 34 56 78 9A BC DE 14", WithNul("", 16), 0},
        {"FF FF FF FF FF FF FF FF", WithNul("", 16), 0},
    };
    // Digits are read high nibble first, up to the length in byte 7, so 0x0D reads 13 digits. 0x14
    // = 20 is over 14 and reads as an empty code of length 0, as does an erased block.
    for (const auto& c : cases) {
        BuildBlockList(0);
        Bytes block = Hex(c.bytes);
        block.resize(16, 0);
        PutBlock(kAddrKillCode, 0, block);
        PutBlock(kAddrStunCode, 0, block);
        GetCommDataByKillStunCode();
        EXPECT_EQ(DTMFData.KillCode.Code.Raw(), c.code) << c.bytes;
        EXPECT_EQ(DTMFData.KillCode.Len, c.len) << c.bytes;
        EXPECT_EQ(DTMFData.StunCode, DTMFData.KillCode);
    }
}

TEST_F(KillStun, CodeLongerThanFourteenDigitsRefusesTheWrite)
{
    const struct {
        bool kill;
        DTMFCodeType code;
    } cases[] = {
        {true, Code("123456789012345", 15)},
        {false, Code("1234567890123456", 16)},
        {true, Code("1234", 15)},
        {false, Code("", -1)},
    };
    // Lengths 15 and 16, a length of 15 with only four digits, and -1 are all refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.Len);
        BuildBlockList(0);
        // Reset each time so that each case shows its own refusal. The other code is a valid "12".
        WriteDataOK = true;
        DTMFData.KillCode = c.kill ? c.code : Code("12", 2);
        DTMFData.StunCode = c.kill ? Code("12", 2) : c.code;
        const std::size_t shown = boxes.Count();
        SetCommDataByKillStunCode();
        EXPECT_FALSE(WriteDataOK);
        EXPECT_EQ(boxes.Count(), shown + 1);
        EXPECT_EQ(boxes.LastPrompt(), "SetCommDataByKillStunCodeError");
    }
}

TEST_F(KillStun, DigitThatIsNotHexadecimalRefusesTheWrite)
{
    // '*' is not a hexadecimal digit.
    DTMFData.StunCode = Code("12*4", 4);
    SetCommDataByKillStunCode();
    EXPECT_FALSE(WriteDataOK);
    EXPECT_EQ(boxes.LastPrompt(), "SetCommDataByKillStunCodeError");
}

TEST_F(Book, EntriesGoOutInPairsOfIdAndName)
{
    BookData[0].CallID = "123";
    BookData[0].Name = "ABCDEF";
    BookData[1].CallID = "12A";  // not all digits
    BookData[1].Name = "AB";
    SetCommDataByDTMFCommuBook();
    ASSERT_TRUE(WriteDataOK);

    const auto& list = CommBlocks.BlockList();
    // The list holds exactly the 256 book blocks. Entry i's ID block sits at 2i and its name at 2i
    // + 1.
    ASSERT_EQ(list.size(), 256u);
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(list[2 * i].Address, kAddrBookId);
        EXPECT_EQ(list[2 * i].Index, i);
        EXPECT_EQ(list[2 * i + 1].Address, kAddrBookName);
        EXPECT_EQ(list[2 * i + 1].Index, i);
    }
    // "123" sorts before "12A", and blank IDs come last.
    EXPECT_EQ(ShowHex(BlockData(kAddrBookId, 0)), "31 32 33 00 00");
    EXPECT_EQ(ShowHex(BlockData(kAddrBookName, 0)), "41 42 43 44 45 46 00 00");
    // The "12A" entry's ID goes out as zeros, while its name is still sent.
    EXPECT_EQ(ShowHex(BlockData(kAddrBookId, 1)), "00 00 00 00 00");
    EXPECT_EQ(ShowHex(BlockData(kAddrBookName, 1)), "41 42 00 00 00 00 00 00");
    // Unused entries go out as all zeros.
    EXPECT_EQ(ShowHex(BlockData(kAddrBookId, 2)), "00 00 00 00 00");
    EXPECT_EQ(ShowHex(BlockData(kAddrBookName, 2)), "00 00 00 00 00 00 00 00");
}

TEST_F(Book, WriteSortsTheLiveBook)
{
    BookData[5].CallID = "222";
    BookData[9].CallID = "111";
    // Writing sorts BookData itself. The two IDs move to the front in order, and Index is
    // renumbered to the slot.
    SetCommDataByDTMFCommuBook();
    EXPECT_EQ(BookData[0].CallID, FixStr<5>("111"));
    EXPECT_EQ(BookData[1].CallID, FixStr<5>("222"));
    EXPECT_EQ(BookData[1].Index, 1);
}

TEST_F(Book, EntriesReadBack)
{
    const struct {
        const char* id;
        const char* name;
        std::string callId;
        std::string text;
    } cases[] = {
        {"31 32 33 00 00", "41 42 43 44 45 46 00 00", WithNul("123", 5), "ABCDEF"},
        {"31 32 00 33 34", "41 42 FF 43 44 45 46 47", WithNul("12", 5), WithNul("AB", 6)},
        {"31 32 33 34 35", "41 42 00 43 00 00 00 00", "12345", WithNul("AB", 6)},
        {"00 00 00 00 00", "00 00 00 00 00 00 00 00", WithNul("", 5), WithNul("", 6)},
        {"FF FF FF FF FF", "FF FF FF FF FF FF FF FF", WithNul("", 5), WithNul("", 6)},
        {"41 31 32 33 34", "41 42 20 20 00 00 00 00", WithNul("", 5), WithNul("AB  ", 6)},
    };
    for (const auto& c : cases) {
        BuildBlockList(0);
        // All 128 pairs get the same bytes and slot 7 is checked. Its Index is preset to 99 to
        // show that the read resets it to 7.
        for (int i = 0; i < 128; ++i) {
            PutBlock(kAddrBookId, i, Hex(c.id));
            PutBlock(kAddrBookName, i, Hex(c.name));
        }
        BookData[7].Index = 99;
        GetCommDataByDTMFCommuBook();
        // The ID stops at its first 00, and the name at 00 or FF, the rest reading as NUL. An ID
        // beginning with A reads empty, while spaces in a name are kept. The name keeps only six
        // characters of its eight bytes.
        EXPECT_EQ(BookData[7].CallID.Raw(), c.callId) << c.id;
        EXPECT_EQ(BookData[7].Name.Raw(), c.text) << c.name;
        EXPECT_EQ(BookData[7].Index, 7);
    }
}

}  // namespace
