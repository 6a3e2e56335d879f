// Frame bytes, checksum and reply recognisers, checked against bytes written
// out by hand.
#include "link/protocol/Frames.h"

#include <gtest/gtest.h>

namespace {

// Builds a byte vector from int literals, narrowing each one to uint8_t, so the byte tables below
// can be written as plain hex lists.
Bytes B(std::initializer_list<int> v)
{
    Bytes b;
    for (int x : v)
        b.push_back(static_cast<uint8_t>(x));
    return b;
}

// Returns a with b appended. a is taken by value, so the caller's vector stays as it was.
Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Read reply of block 0x0400 / index 3, 5 bytes "12345".
const Bytes kReadReply = B({0x57, 0x04, 0x00, 0x05, 0x03, 0x31, 0x32, 0x33, 0x34, 0x35, 0x62});

// Builds a 38-byte read reply for block 0x0800, index 1, length 32. It has five header bytes, then
// 32 data bytes that are zero except the last four, then a final byte holding the sum of the 37
// bytes before it.
Bytes PasswordReply()
{
    Bytes r = B({0x57, 0x08, 0x00, 0x20, 0x01});
    for (int i = 0; i < 32; ++i)
        r.push_back(static_cast<uint8_t>(i < 28 ? 0x00 : 0x41 + (i - 28)));  // "ABCD" in bytes 28..31
    unsigned sum = 0;
    for (uint8_t b : r)
        sum += b;
    // The cast keeps only the low 8 bits of the sum, the same wrap the write frames use.
    r.push_back(static_cast<uint8_t>(sum));
    return r;
}

// Lays out an identification reply: a leading 0x49, the model, one band byte, the version, two
// zero bytes and a closing 0x06. With a 7-byte model and a 4-byte version that is 16 bytes.
Bytes Ident(const Bytes& model, int band, const Bytes& version)
{
    Bytes r;
    r.reserve(1 + model.size() + 1 + version.size() + 3);
    r.push_back(0x49);
    r.insert(r.end(), model.begin(), model.end());
    r.push_back(static_cast<uint8_t>(band));
    r.insert(r.end(), version.begin(), version.end());
    r.push_back(0x00);
    r.push_back(0x00);
    r.push_back(0x06);
    return r;
}

// Copies the characters of s without its terminating null.
Bytes Text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

}  // namespace

// Each builder must give the frame bytes, the reply length it waits for and whether it uses the
// long wait. A read waits for 5 header bytes plus the data length plus 1 checksum, so 32 gives 38
// and 5 gives 11. The write's last byte 0x62 is the low byte of
// 0x57+0x04+0x00+0x05+0x03+0x31+0x32+0x33+0x34+0x35 = 0x162.
TEST(Frames, BuildersGiveTheBytesReplyLengthAndTimer)
{
    const uint8_t digits[] = {0x31, 0x32, 0x33, 0x34, 0x35};
    const struct {
        const char* name;
        Frame frame;
        Bytes bytes;
        int expectLen;
        bool longWait;
    } cases[] = {
        {"handshake", ProgramFrame(), B({0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}), 1, true},
        {"identification", IdentRequestFrame(), B({0x02}), 16, false},
        {"read", ReadBlockFrame(0x0800, 1, 32), B({0x52, 0x08, 0x00, 0x20, 0x01}), 38, false},
        {"read high address", ReadBlockFrame(0xABCD, 0xFE, 5), B({0x52, 0xAB, 0xCD, 0x05, 0xFE}), 11, false},
        // The worked example: 5 bytes "12345" at 0x0400, index 3.
        {"write", WriteBlockFrame(0x0400, 3, digits),
         B({0x57, 0x04, 0x00, 0x05, 0x03, 0x31, 0x32, 0x33, 0x34, 0x35, 0x62}), 1, false},
        {"end", EndFrame(), B({0x45, 0x4E, 0x44}), 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.frame.Data, c.bytes) << c.name;
        EXPECT_EQ(c.frame.ExpectLen, c.expectLen) << c.name;
        EXPECT_EQ(c.frame.LongWait, c.longWait) << c.name;
    }
}

// With every byte at 0xFF the sum goes far past 255, so only its low byte may be sent.
TEST(Frames, WriteChecksumWrapsAt256)
{
    const Bytes data(32, 0xFF);
    const Frame f = WriteBlockFrame(0xFFFF, 0xFF, data);
    // 38 = 5 header bytes + 32 data bytes + 1 checksum.
    ASSERT_EQ(f.Data.size(), 38u);
    // 57 + FF + FF + 20 + FF + 32 x FF = 0x2354 -> 54
    EXPECT_EQ(f.Data.back(), 0x54);
}

// SetCheckSum sums the bytes from the first to the second index inclusive and stores the low byte
// at the third index. IsCheckSumOK compares that same sum with the stored byte.
TEST(Frames, CheckSumRangeAndBounds)
{
    Bytes buf = B({0x80, 0x80, 0x01, 0x00});
    EXPECT_TRUE(SetCheckSum(buf, 0, 2, 3));
    EXPECT_EQ(buf[3], 0x01);  // 0x101 mod 256
    EXPECT_TRUE(IsCheckSumOK(buf, 0, 2, 3));
    // Starting at index 1 sums 0x80 + 0x01 = 0x81, which differs from the stored 0x01.
    EXPECT_FALSE(IsCheckSumOK(buf, 1, 2, 3));
    // Ranges that leave the buffer are refused, never read or written.
    EXPECT_FALSE(SetCheckSum(buf, 0, 4, 3));
    EXPECT_FALSE(SetCheckSum(buf, 0, 2, 4));
    EXPECT_FALSE(SetCheckSum(buf, -1, 2, 3));
    // A start index past the end index is refused too.
    EXPECT_FALSE(IsCheckSumOK(buf, 2, 1, 3));
    // Only the first call wrote anything; the refused calls left buf[3] at 0x01.
    EXPECT_EQ(buf, B({0x80, 0x80, 0x01, 0x01}));
}

// A reply is an acknowledgement only when it is the single byte 0x06, and a retry only when it is
// the single byte 0x0A. An empty reply, a repeated byte, a trailing byte or any other single byte
// is neither.
TEST(Frames, ShortRepliesMustBeExactlyOneByte)
{
    const struct {
        Bytes reply;
        bool ack;
        bool retry;
    } cases[] = {
        {B({0x06}), true, false},       {B({0x0A}), false, true},       {B({}), false, false},
        {B({0x06, 0x06}), false, false}, {B({0x0A, 0x00}), false, false}, {B({0x15}), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsAckReply(c.reply), c.ack) << ::testing::PrintToString(c.reply);
        EXPECT_EQ(IsRetryReply(c.reply), c.retry) << ::testing::PrintToString(c.reply);
    }
}

TEST(Frames, ReadReplyMustMatchTheBlockInEveryByte)
{
    // Returns a copy of the read reply with one byte moved by delta, wrapping through uint8_t, so
    // each case spoils exactly one position.
    auto with = [](int pos, int delta) {
        Bytes r = kReadReply;
        r[static_cast<std::size_t>(pos)] = static_cast<uint8_t>(r[static_cast<std::size_t>(pos)] + delta);
        return r;
    };
    const struct {
        const char* name;
        Bytes reply;
        bool ok;
    } cases[] = {
        {"exact", kReadReply, true},
        {"one byte short", Bytes(kReadReply.begin(), kReadReply.end() - 1), false},
        {"one byte extra", Cat(kReadReply, B({0x00})), false},
        {"header R", with(0, -5), false},
        {"address high", with(1, 1), false},
        {"address low", with(2, 1), false},
        {"length byte", with(3, 1), false},
        {"other index", with(4, 1), false},
        {"checksum +1", with(10, 1), false},
        {"checksum -1", with(10, -1), false},
        {"data changed", with(7, 1), false},
        {"empty", B({}), false},
    };
    // Every case is checked against block 0x0400, index 3, length 5. A changed data byte is
    // refused because the checksum no longer matches it.
    for (const auto& c : cases)
        EXPECT_EQ(IsReadReplyOK(c.reply, 0x0400, 3, 5), c.ok) << c.name;

    // No current block, or a block out of range, matches nothing.
    EXPECT_FALSE(IsReadReplyOK(kReadReply, 0x0400, -1, 5));
    // 0x10400 does not fit the two address bytes, so it can match no reply.
    EXPECT_FALSE(IsReadReplyOK(kReadReply, 0x10400, 3, 5));
    // A zero length is refused even though this reply's checksum is right.
    EXPECT_FALSE(IsReadReplyOK(B({0x57, 0x04, 0x00, 0x00, 0x03, 0x5E}), 0x0400, 3, 0));
    EXPECT_EQ(ReadReplyData(kReadReply), B({0x31, 0x32, 0x33, 0x34, 0x35}));
    // A reply too short to hold a header and a checksum yields no data.
    EXPECT_TRUE(ReadReplyData(B({0x57, 0x04})).empty());
}

// IsPassWordData accepts only block 0x0800, index 1, exactly 38 bytes long, with a right checksum.
TEST(Frames, PasswordBlockReply)
{
    const Bytes good = PasswordReply();
    ASSERT_EQ(good.size(), 38u);
    EXPECT_TRUE(IsPassWordData(good));
    EXPECT_TRUE(IsReadReplyOK(good, 0x0800, 1, 32));

    Bytes otherIndex = good;
    // Raising the index and the checksum by one each keeps the sum right, so this refusal comes
    // from the index alone.
    otherIndex[4] = 0x02;
    otherIndex[37] = static_cast<uint8_t>(otherIndex[37] + 1);  // checksum kept right
    Bytes badSum = good;
    badSum[37] = static_cast<uint8_t>(badSum[37] + 1);
    EXPECT_FALSE(IsPassWordData(otherIndex));
    EXPECT_FALSE(IsPassWordData(badSum));
    EXPECT_FALSE(IsPassWordData(Bytes(good.begin(), good.end() - 1)));
    EXPECT_FALSE(IsPassWordData(Cat(good, B({0x00}))));
}

// ParseIdentReply fills model, band and version from a 16-byte reply. The model is renamed,
// stripped of 0x00 padding and trailing blanks, and ends at 0xFF. 0x00 and 0xFF bytes are dropped
// from the version. The band byte is kept as sent, and a high byte stays one char.
TEST(Frames, IdentificationReply)
{
    const struct {
        const char* name;
        Bytes reply;
        const char* model;
        int band;
        const char* version;
    } cases[] = {
        {"plain", Ident(Text("VQ_68UV"), 0, Text("V200")), "VQ_68UV", 0, "V200"},
        {"old SV name", Ident(Text("VQ_68_V"), 3, Text("V200")), "VQ_68SV", 3, "V200"},
        {"short name padded with 00", Ident(B({'V', 'Q', '_', '6', '8', 0, 0}), 1, Text("V200")), "VQ_68", 1, "V200"},
        {"FF in byte 4 stops the name", Ident(B({'V', 'Q', '_', 0xFF, '8', 'U', 'V'}), 0, Text("V200")), "VQ_", 0, "V200"},
        {"00 in the version is skipped", Ident(Text("VQ_68SU"), 2, B({0x56, 0x00, 0x32, 0x30})), "VQ_68SU", 2, "V20"},
        {"FF in the version is skipped", Ident(Text("VQ_68SU"), 2, B({0xFF, 0x56, 0x32, 0xFF})), "VQ_68SU", 2, "V2"},
        {"band beyond the table kept as sent", Ident(Text("VQ_68UV"), 18, Text("V200")), "VQ_68UV", 18, "V200"},
        {"U_ is not renamed", Ident(Text("VQ_68U_"), 0, Text("V200")), "VQ_68U_", 0, "V200"},
        {"trailing blanks trimmed", Ident(Text("VQ_68  "), 0, Text("V201")), "VQ_68", 0, "V201"},
        {"Latin-1 byte", Ident(B({'V', 'Q', 0xE9, '6', '8', 'U', 'V'}), 0, Text("V200")), "VQ\xE9" "68UV", 0, "V200"},
    };
    for (const auto& c : cases) {
        // Guards the Ident helper's own layout before the parser is judged.
        ASSERT_EQ(c.reply.size(), 16u) << c.name;
        RadioIdent id;
        ASSERT_TRUE(ParseIdentReply(c.reply, id)) << c.name;
        EXPECT_EQ(id.ModelType, c.model) << c.name;
        EXPECT_EQ(id.BandNo, c.band) << c.name;
        EXPECT_EQ(id.Version, c.version) << c.name;
    }
}

// Every refused reply must leave all three identity fields as they were before the call.
TEST(Frames, IdentificationReplyRefusedLeavesIdentityAlone)
{
    const Bytes good = Ident(Text("VQ_68SV"), 4, Text("V200"));
    Bytes notI = good;
    notI[0] = 0x4A;
    Bytes noAck = good;
    noAck[15] = 0x0A;
    // The cases are a wrong first byte, a wrong last byte, one byte short, one byte extra, and a
    // lone acknowledgement.
    const Bytes cases[] = {notI, noAck, Bytes(good.begin(), good.end() - 1), Cat(good, B({0x06})), B({0x06})};
    for (const auto& reply : cases) {
        RadioIdent id{"before", 9, "Vxxx"};
        EXPECT_FALSE(ParseIdentReply(reply, id)) << ::testing::PrintToString(reply);
        EXPECT_EQ(id.ModelType, "before");
        EXPECT_EQ(id.BandNo, 9);
        EXPECT_EQ(id.Version, "Vxxx");
    }
}

// Only an exact "VQ_68_V" is renamed to "VQ_68SV". Trailing blanks, or a null with anything after
// it, do not stop the rename. A leading blank, lower case or another name stays as given, and
// empty stays empty.
TEST(Frames, NormalizeModelType)
{
    const struct {
        std::string in;
        const char* out;
    } cases[] = {
        {"VQ_68_V", "VQ_68SV"},
        {"VQ_68_V   ", "VQ_68SV"},
        {std::string("VQ_68_V\0  ", 10), "VQ_68SV"},
        {std::string("VQ_68_V\0XY", 10), "VQ_68SV"},
        {" VQ_68_V", " VQ_68_V"},
        {"vq_68_v", "vq_68_v"},
        {"VQ_68U_", "VQ_68U_"},
        {"VQ_68UV", "VQ_68UV"},
        {"", ""},
    };
    // The length-10 strings keep their embedded null, which a plain literal would cut off.
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeModelType(c.in), c.out) << ::testing::PrintToString(c.in);
}
