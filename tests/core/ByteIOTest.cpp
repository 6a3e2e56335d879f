/*
 * Checks the byte writer and reader. 16-bit values go low byte first, and a FixStr is written
 * space-padded at its full length. Reading past the end sets Failed. FixStr cuts long text and
 * blanks to a NUL plus spaces.
 */
#include "core/ByteIO.h"

#include <gtest/gtest.h>

TEST(ByteIO, LittleEndianFieldsAndShortInput)
{
    std::vector<uint8_t> out;
    ByteWriter w(out);
    FixStr<4> t("AB");
    w.I16(-2);
    w.U8(0x7F);
    w.Fix(t);
    ASSERT_EQ(out, (std::vector<uint8_t>{0xFE, 0xFF, 0x7F, 'A', 'B', ' ', ' '}));

    ByteReader r(out);
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.U8(), 0x7F);
    FixStr<4> back;
    r.Fix(back);
    EXPECT_EQ(back, t);
    EXPECT_FALSE(r.Failed());
    // One byte past the data.
    r.U8();
    EXPECT_TRUE(r.Failed());
}

TEST(FixStr, PadsCutsAndBlanks)
{
    FixStr<5> s("123456");
    EXPECT_EQ(s.Raw(), "12345");
    s = "1";
    EXPECT_EQ(s.Raw(), "1    ");
    s.SetBlank();
    EXPECT_EQ(s.Raw(), std::string("\0    ", 5));
}
