/*
 * Checks that GetCommDataByEmbeddedMessage decodes eight 32-byte blocks at kAddrEmbedded into the
 * global EmbeddedMessage. Put places the blocks and Text writes ASCII at an offset. Each test
 * shows from which bytes a field comes, where text fields end, and what erased or absent blocks
 * give.
 */
#include "CodecTestSupport.h"

#include <string>

using namespace codec_test;

namespace {

class EmbeddedCodec : public CodecTest {
protected:
    // Puts the eight embedded blocks; missing or short ones are completed with zeros.
    void Put(std::vector<Bytes> blocks)
    {
        for (int i = 0; i < 8; ++i) {
            // Blocks not given become empty and are zero-filled to 32 bytes, so each test states
            // only the blocks it uses.
            Bytes b = i < static_cast<int>(blocks.size()) ? blocks[i] : Bytes{};
            b.resize(32, 0);
            PutBlock(kAddrEmbedded, i, b);
        }
    }
    static Bytes Text(std::size_t at, const std::string& s, Bytes b = Bytes(32, 0))
    {
        // at() throws if a text runs past the block's end, so a wrong offset fails the test
        // instead of writing outside the block.
        for (std::size_t i = 0; i < s.size(); ++i)
            b.at(at + i) = static_cast<uint8_t>(s[i]);
        return b;
    }
};

TEST_F(EmbeddedCodec, FieldsComeFromTheirBytes)
{
    // The serial number fills bytes 16 to 31 of block 0 with no terminator, and all 16 characters
    // are kept.
    Bytes b0 = Text(16, "SN12345678901234");  // 16 characters, no terminator
    b0[7] = 17;
    b0[9] = 0x31;
    b0[10] = 0x32;
    // The 0xFF in byte 11 ends the area code, so the '3' in byte 12 is not taken and AreaCode is
    // "12" followed by one NUL.
    b0[11] = 0xFF;
    b0[12] = 0x33;
    Bytes b1 = Text(0, "2025-03-08");
    // The manufacture code fills bytes 16 to 23 exactly; the user code takes bytes 24 to 27 and
    // ends at the NUL in byte 26.
    b1 = Text(16, "03-1-E-1", b1);
    b1 = Text(24, "AB", b1);
    b1[27] = 0x43;  // after the terminator at 26: not read
    b1 = Text(28, "PASS", b1);
    // The trailing spaces are dropped: MaintainDate holds only "2025-04-01", NUL-padded to 16.
    Bytes b2 = Text(0, "2025-04-01   ");
    b2 = Text(16, "DEALER", b2);
    Bytes b3 = Text(0, "STOCK");
    b3 = Text(16, "SOLD", b3);
    Bytes b4 = Text(0, "SELLER");
    // The description begins at byte 16 of block 4 and runs on into block 5, where "QRST" ends at
    // a NUL.
    b4 = Text(16, "ABCDEFGHIJKLMNOP", b4);
    Bytes b5 = Text(0, "QRST");
    // The description has already ended at the NUL in block 5, so this text in block 6 never
    // reaches it.
    Bytes b6 = Text(0, "never read");
    // Version is set before the decode and must come through untouched.
    EmbeddedMessage.Version = "V1.00";
    Put({b0, b1, b2, b3, b4, b5, b6});
    GetCommDataByEmbeddedMessage();

    const EmbeddedMessageType& m = EmbeddedMessage;
    EXPECT_EQ(m.BandIndex, 17);
    EXPECT_EQ(m.AreaCode, std::string("12\0", 3));
    EXPECT_EQ(m.SerialNo.Raw(), "SN12345678901234");
    EXPECT_EQ(m.ProductDate.Raw(), WithNul("2025-03-08", 16));
    EXPECT_EQ(m.ManufactureCode.Raw(), "03-1-E-1");
    EXPECT_EQ(m.UserCode.Raw(), WithNul("AB", 4));
    EXPECT_EQ(m.MaintainDate.Raw(), WithNul("2025-04-01", 16));
    EXPECT_EQ(m.DealerCode.Raw(), WithNul("DEALER", 16));
    EXPECT_EQ(m.StockDate.Raw(), WithNul("STOCK", 16));
    EXPECT_EQ(m.SellDate.Raw(), WithNul("SOLD", 16));
    EXPECT_EQ(m.Seller.Raw(), WithNul("SELLER", 16));
    EXPECT_EQ(m.Description.Raw(), WithNul("ABCDEFGHIJKLMNOPQRST", 64));
    EXPECT_EQ(m.Version, "V1.00");
}

TEST_F(EmbeddedCodec, DescriptionTakesOnlyTheFirstHalfOfBlockSix)
{
    Bytes b4 = Text(16, std::string(16, 'a'));
    Bytes b5(32, 'b');
    Bytes b6(32, 'c');
    Put({{}, {}, {}, {}, b4, b5, b6});
    GetCommDataByEmbeddedMessage();
    // 16 bytes from block 4, all 32 of block 5 and the first 16 of block 6 make up the 64-byte
    // description.
    EXPECT_EQ(EmbeddedMessage.Description.Raw(),
              std::string(16, 'a') + std::string(32, 'b') + std::string(16, 'c'));
}

TEST_F(EmbeddedCodec, BandOutsideTheVariantsReadsAsZero)
{
    // Band 17 is kept (see the first test), while 18 and 255 both read as 0.
    for (uint8_t band : {18, 255}) {
        BuildBlockList(0);
        Bytes b0(32, 0);
        b0[7] = band;
        Put({b0});
        GetCommDataByEmbeddedMessage();
        EXPECT_EQ(EmbeddedMessage.BandIndex, 0) << int(band);
    }
}

TEST_F(EmbeddedCodec, ErasedAndMissingBlocksDecode)
{
    // Erased blocks decode too: band 0, area code a single NUL, while the serial number keeps its
    // sixteen 0xFF bytes as they are.
    Put({Bytes(32, 0xFF), Bytes(32, 0xFF), Bytes(32, 0xFF), Bytes(32, 0xFF), Bytes(32, 0xFF),
         Bytes(32, 0xFF), Bytes(32, 0xFF), Bytes(32, 0xFF)});
    GetCommDataByEmbeddedMessage();
    EXPECT_EQ(EmbeddedMessage.BandIndex, 0);
    EXPECT_EQ(EmbeddedMessage.AreaCode, std::string(1, '\0'));
    EXPECT_EQ(EmbeddedMessage.SerialNo.Raw(), std::string(16, '\xFF'));

    // With the list rebuilt and nothing put into it, the text fields read as empty and NUL-filled.
    BuildBlockList(0);
    GetCommDataByEmbeddedMessage();
    EXPECT_EQ(EmbeddedMessage.SerialNo.Raw(), WithNul("", 16));
    EXPECT_EQ(EmbeddedMessage.Description.Raw(), WithNul("", 64));
}

}  // namespace
