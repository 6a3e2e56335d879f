/*
 * Checks that the record writers and readers keep the data file's exact byte layout. Bytes, Text
 * and Blank build expected slices, WriteAll serializes a whole FileDataType into a fresh buffer,
 * and ExpectAt compares slices at given offsets. The tests cover each record's written size, a
 * byte-for-byte round trip of an arbitrary image, named fields at known offsets, input that runs
 * short, and the defaults as written. DefaultsAreByteExact resets and fills the global FileData,
 * so it depends on the SetAllDefault and SetFMDefault calls it makes.
 */
#include "core/RecordDefaults.h"
#include "core/RecordIO.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each int is narrowed to uint8_t, so callers pass values from 0 to 255 and write negative numbers
// as their two's-complement bytes, for example -2 as 0xFE, 0xFF.
std::vector<uint8_t> Bytes(std::initializer_list<int> v)
{
    return std::vector<uint8_t>(v.begin(), v.end());
}

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// n must be at least 1, because v[0] is written; the result is a zero byte followed by n - 1
// spaces.
std::vector<uint8_t> Blank(std::size_t n)
{
    std::vector<uint8_t> v(n, ' ');
    v[0] = 0;
    return v;
}

// A new buffer for each call means the returned size is exactly what WriteFileData emitted.
std::vector<uint8_t> WriteAll(const FileDataType& d)
{
    std::vector<uint8_t> out;
    ByteWriter w(out);
    WriteFileData(w, d);
    return out;
}

struct At {
    std::size_t offset;
    std::vector<uint8_t> bytes;
};

void ExpectAt(const std::vector<uint8_t>& file, const std::vector<At>& table)
{
    for (const At& a : table) {
        // ASSERT returns from ExpectAt on the first slice that would run past the end, so the
        // iterators built on the next line always stay inside the file.
        ASSERT_LE(a.offset + a.bytes.size(), file.size()) << "offset " << a.offset;
        const std::vector<uint8_t> got(file.begin() + a.offset, file.begin() + a.offset + a.bytes.size());
        EXPECT_EQ(got, a.bytes) << "at offset " << a.offset;
    }
}

}  // namespace

TEST(RecordIO, WrittenSizes)
{
    std::vector<uint8_t> out;
    ByteWriter w(out);
    // Each case pairs a writer called on a default-constructed record with the size constant that
    // record must occupy.
    const std::vector<std::pair<std::function<void()>, std::size_t>> cases = {
        {[&] { WriteFileData(w, FileDataType{}); }, kFileDataSize},
        {[&] { WriteRadioData(w, RadioDataType{}); }, kRadioDataSize},
        {[&] { WriteDTMF(w, DTMFType{}); }, kDTMFSize},
        {[&] { WriteTone2(w, Tone2Type{}); }, kTone2Size},
        {[&] { WriteTone5(w, Tone5Type{}); }, kTone5Size},
        {[&] { WriteOptionData(w, OptionDataType{}); }, kOptionDataSize},
        {[&] { WriteScanData(w, ScanDataType{}); }, kScanDataSize},
        {[&] { WriteAlertData(w, AlertDataType{}); }, kAlertDataSize},
        {[&] { WriteFMEntry(w, FMEntryType{}); }, kFMEntrySize},
        {[&] { WriteBookEntry(w, BookEntryType{}); }, kBookEntrySize},
        {[&] { WriteBookFile(w, BookFileType{}); }, kBookFileSize},
        {[&] { WriteChanRefs(w, ChanRefsType{}); }, kChanRefsSize},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // One writer serves every case, so the buffer is emptied first; otherwise each measured
        // size would include the earlier cases' bytes.
        out.clear();
        cases[i].first();
        EXPECT_EQ(out.size(), cases[i].second) << "case " << i;
    }
    // These pin the constants themselves, so a writer and its constant changed together still fail
    // here.
    EXPECT_EQ(kFileDataSize, 9635u);
    EXPECT_EQ(kRadioDataSize, 6730u);
    EXPECT_EQ(kBookFileSize, 1664u);
    EXPECT_EQ(kChanRefsSize, 6u);
}

// Every byte of a file image lands in some field and comes back unchanged.
TEST(RecordIO, ArbitraryImageRoundTripsByteForByte)
{
    std::vector<uint8_t> image(kFileDataSize);
    // A fixed seed makes the image identical on every run; each byte takes bits 16 to 23 of the
    // generator state.
    uint32_t x = 12345;
    for (auto& b : image) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 16);
    }
    FileDataType d;
    ByteReader r(image);
    ASSERT_TRUE(ReadFileData(r, d));
    // The reader must consume exactly one file's worth of bytes, no more and no less.
    EXPECT_EQ(r.Pos(), kFileDataSize);
    EXPECT_EQ(WriteAll(d), image);

    FileDataType again;
    ByteReader r2(image);
    ASSERT_TRUE(ReadFileData(r2, again));
    EXPECT_EQ(again, d);
}

TEST(RecordIO, NamedFieldsSitAtTheirOffsetsAndReadBack)
{
    FileDataType d;
    d.BandNo = 17;
    auto& dt = d.RadioData.DTMFData;
    dt.Memory[0].Code = "0123456789ABCDEF";
    dt.Memory[0].Len = 16;
    dt.Memory[15].Len = 7;
    dt.PttIdEnd.Len = 3;
    dt.KillCode.Code = "K";
    dt.Ani = 1;
    dt.OwnID = "123";
    dt.Separator = 15;
    dt.SideTone = 1;
    auto& t2 = d.RadioData.Tone2Data;
    // Negative numbers are stored as little-endian two's complement: -2 is expected as 0xFE, 0xFF
    // at offset 400.
    t2.Coef1Third = -2;
    t2.Freq4Lo = 0xAB;
    t2.Code[31].Name = "LAST2";
    auto& t5 = d.RadioData.Tone5Data;
    t5.Separator = 0x0102;
    t5.Info[7].Name = "INFO8";
    t5.PttIdBegin.Empty = 0x0304;
    t5.PttIdEnd.Code = "E";
    t5.Code[99].Name = "CODE100";
    t5.UserTone[15] = 0x0506;
    auto& o = d.RadioData.OptionData;
    o.DisplayStyle2 = 2;
    // 499 is 0x01F3, so the bytes at 6624 read 0xF3, 0x01, low byte first.
    o.MemChannel2 = 499;
    o.TailElim = 0x0708;
    o.InitKeyOn = 1;
    o.OptionText12 = "TWELVE";
    o.OptionText8B = "EIGHT-B";
    d.RadioData.ScanData.WaitTime = 9;
    d.RadioData.ScanData.Reserved[3] = 0xCC;
    d.RadioData.AlertData.AlarmMode = 3;
    d.RadioData.AlertData.LoneWorkerTime = 200;
    d.UFreDataCount = 506;
    d.FMData[100].Freq = "00880000";
    d.BookData[127].Name = "ZULU";
    d.Tone5DecodeTime = 200;
    d.PF1Fun = 4;
    d.RadioFMOn = 1;
    d.ModelTypeField = "VQ_68UV";
    d.VersionField = "V200";
    d.PF2Fun = 3;
    d.OptionByte30 = 1;

    const std::vector<uint8_t> file = WriteAll(d);
    ASSERT_EQ(file.size(), kFileDataSize);
    // Offsets are written as base + entry size × index + field offset. For example,
    // FMData[100].Freq is at 6734 + 12 × 100 + 4 = 7938. Text shorter than its field is padded
    // with spaces: "LAST2" fills 7 bytes, and "VQ_68UV" fills 16 so that "V200" follows at 9629.
    ExpectAt(file, {
        {0, Bytes({17, 0})},
        {2, Text("0123456789ABCDEF")},
        {18, Bytes({16, 0})},
        {2 + 18 * 15 + 16, Bytes({7, 0})},
        {308 + 16, Bytes({3, 0})},
        {326, Text("K")},
        {362, Bytes({1, 0})},
        {368, Text("123")},
        {371, Bytes({15, 0})},
        {387, Bytes({1, 0})},
        {400, Bytes({0xFE, 0xFF})},
        {428, Bytes({0xAB})},
        {429 + 17 * 31 + 10, Text("LAST2  ")},
        {998, Bytes({2, 1})},
        {1000 + 22 * 7 + 15, Text("INFO8")},
        {1176, Bytes({4, 3})},
        {1229 + 6, Text("E ")},
        {1282 + 53 * 99 + 46, Text("CODE100")},
        {6582 + 2 * 15, Bytes({6, 5})},
        {6618, Bytes({2, 0})},
        {6624, Bytes({0xF3, 0x01})},
        {6644, Bytes({8, 7})},
        {6676, Bytes({1, 0})},
        {6678, Text("TWELVE      ")},
        {6698, Text("EIGHT-B ")},
        {6715, Bytes({9})},
        {6719, Bytes({0xCC})},
        {6720, Bytes({3})},
        {6731, Bytes({200})},
        {6732, Bytes({0xFA, 0x01})},
        {6734 + 12 * 100 + 4, Text("00880000")},
        {7946 + 13 * 127 + 7, Text("ZULU  ")},
        {9610, Bytes({200, 4, 1})},
        {9613, Text("VQ_68UV         V200")},
        {9633, Bytes({3, 1})},
    });

    FileDataType back;
    ByteReader r(file);
    ASSERT_TRUE(ReadFileData(r, back));
    EXPECT_EQ(back, d);
}

TEST(RecordIO, ShortInputIsReported)
{
    // The image is one byte short and every byte is 0x11, so the last field is the only one that
    // cannot be read.
    std::vector<uint8_t> image(kFileDataSize - 1, 0x11);
    FileDataType d;
    ByteReader r(image);
    EXPECT_FALSE(ReadFileData(r, d));
    // A failed read keeps the fields it already filled: PF2Fun got 0x11, while OptionByte30, the
    // file's last byte, keeps its default of 0.
    EXPECT_EQ(d.PF2Fun, 0x11);
    EXPECT_EQ(d.OptionByte30, 0);

    std::vector<uint8_t> book(kBookFileSize);
    BookFileType b;
    // The reader is limited by pointer and length, not by the vector, to one byte fewer than a
    // book file needs.
    ByteReader rb(book.data(), book.size() - 1);
    EXPECT_FALSE(ReadBookFile(rb, b));

    ChanRefsType c;
    // Three little-endian 16-bit fields, the middle one signed: 0xFFFF reads as -1, and 0x00, 0x02
    // as 512.
    const std::vector<uint8_t> refs = Bytes({1, 0, 0xFF, 0xFF, 0, 2});
    ByteReader rc(refs);
    ASSERT_TRUE(ReadChanRefs(rc, c));
    EXPECT_EQ(c, (ChanRefsType{1, -1, 512}));
}

// The defaults as they lie in a data file.
TEST(RecordIO, DefaultsAreByteExact)
{
    // FileData is a shared global; resetting it first gives any field the defaults leave untouched
    // the same value on every run.
    FileData = FileDataType{};
    SetAllDefault();
    SetFMDefault();
    const std::vector<uint8_t> file = WriteAll(FileData);
    ASSERT_EQ(file.size(), kFileDataSize);

    // An FM entry is 12 bytes: two 16-bit fields followed by an 8-character frequency, so entry 1
    // starts at 6746 and entry 100 at 7934.
    std::vector<uint8_t> fmFirst = Bytes({1, 0, 1, 0});
    for (uint8_t c : Text("01080000")) fmFirst.push_back(c);
    std::vector<uint8_t> fmSecond = Bytes({2, 0, 0, 0});
    for (uint8_t c : Text("00000000")) fmSecond.push_back(c);
    std::vector<uint8_t> fmVfo = Bytes({101, 0, 1, 0});
    for (uint8_t c : Text("01080000")) fmVfo.push_back(c);
    // A book entry is 13 bytes: a 16-bit number, then 5-byte and 6-byte fields, each holding a
    // zero byte followed by spaces.
    std::vector<uint8_t> book0 = Bytes({0, 0});
    for (uint8_t c : Blank(5)) book0.push_back(c);
    for (uint8_t c : Blank(6)) book0.push_back(c);

    ExpectAt(file, {
        // DTMF: memory M1, kill code, the integers and the own ID
        {2, Text(std::string(16, ' '))},
        {18, Bytes({0, 0})},
        {344, Text(std::string(16, ' '))},
        {362, Bytes({0, 0, 1, 0, 3, 0, '0', '0', '0', 14, 0, 10, 0, 0, 0, 20, 0, 20, 0, 0, 0, 20, 0, 10, 0, 0, 0})},
        // two-tone header
        {389, Bytes({12, 145, 36, 65, 0, 58, 72})},
        {402, Bytes({20, 52})},
        {410, Bytes({0, 0, 0, 145, 12, 65, 36, 121, 24, 214, 79, 5, 5, 10, 0})},
        // two-tone codes: 1 in use, 2 and 32 free
        {429, Bytes({0, 0, 58, 72, 20, 52, 12, 145, 36, 65})},
        {429 + 17, Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {429 + 17 * 31, Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        // five-tone header
        {973, Bytes({0, 0, 0, 0, 7})},
        {978, Blank(6)},
        {984, Bytes({0, 20, 20, 10, 20, 0, 20, 0, 0, 0, 20, 0, 0, 0, 13, 0})},
        // information code 1 and 8
        {1000, Bytes({0, 0, 0})},
        {1003, Blank(12)},
        {1000 + 22 * 7 + 3, Blank(12)},
        // list codes 1 and 100
        {1282, Bytes({1, 0, 0, 0, 0, 70})},
        {1288, Text(std::string(40, ' '))},
        {1282 + 53 * 99, Bytes({1, 0, 0, 0, 0, 70})},
        // user tones 0 and F
        {6582, Bytes({0xC0, 0x5D})},
        {6612, Bytes({0x54, 0x24})},
        // options, scan, alert
        {6614, std::vector<uint8_t>(64, 0)},
        {6678, Blank(12)},
        {6706, Bytes({0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {6720, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5})},
        // FM table and book
        {6734, fmFirst},
        {6746, fmSecond},
        {6734 + 12 * 100, fmVfo},
        {7946, book0},
        {7946 + 13 * 127, Bytes({127, 0})},
        {9610, Bytes({2, 0, 0})},
        {9633, Bytes({0})},
    });
}
