/*
 * Tests the conversion between a channel record and its 32-byte radio block, and the write and
 * read of the whole channel list through the shared block list. Each test starts with no channels,
 * an empty CommBlocks list and WriteDataOK true. Encode cases change one field of a plain channel
 * and compare the bytes at one offset. Decode cases patch a base block and check one field, and
 * check that every field stays in range. List tests fill UFreData with SetList, build blocks with
 * SetCommDataByFrequency and read them back with GetCommDataByFrequency. They check order,
 * bitmaps, failure prompts and the fields the radio does not carry.
 */
#include "link/protocol/ChannelCodec.h"
#include "link/protocol/CommData.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MsgBox.h"
#include "link/protocol/BlockList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

// The prompt a failed channel encode is expected to show. It is compared with the last message box
// the script recorded.
const char* const kEncodeError = "SetCommDataByFrequencyError";

// The fixture is set up once per test, not once per table case, so tests that loop over cases
// reset the block list, flag and script themselves.
class ChannelCodec : public ::testing::Test {
protected:
    void SetUp() override
    {
        // After the global reset, the channel list, its count and the write flag are set
        // explicitly, so every test starts with no channels and a write that has not failed.
        ResetGlobals();
        UFreData = FreDataList{};
        UFreDataCount = 0;
        WriteDataOK = true;
        CommBlocks.BuildBlockList(0);  // an empty list
    }
    // Records the message boxes the code under test shows. Tests read its count, its last prompt
    // and each box's style.
    MsgScript script_;
};

// A plain channel the radio can hold.
FreDataType Chan(int no)
{
    // Starts from the defaults for channel no and marks it used. It sets the receive frequency to
    // the nine-digit text the encode cases show as 445.125 MHz. Both tone codes become "FFFF", the
    // value the decode cases expect for no tone, so the record passes OutOfRange and encodes.
    FreDataType r = GetDefaultFreData(no);
    r.Used = 1;
    r.RxFre = "044512500";
    r.En_CDCSS = "FFFF";
    r.De_CDCSS = "FFFF";
    return r;
}

void SetList(const std::vector<FreDataType>& list)
{
    // Copies into the fixed array from index 0 and sets the count. Entries past list.size() keep
    // whatever the array held, but only the first UFreDataCount of them are live.
    std::copy(list.begin(), list.end(), UFreData.begin());
    UFreDataCount = static_cast<int16_t>(list.size());
}

// The channel numbers of the live records, in array order, used to check the order the write and
// read leave the list in.
std::vector<int> LiveNumbers()
{
    std::vector<int> v;
    for (int i = 0; i < UFreDataCount; ++i)
        v.push_back(UFreData[static_cast<size_t>(i)].FreNo);
    return v;
}

// Two-digit hex per byte, separated by single spaces: the same layout as the expected strings in
// the tables.
std::string Hex(const uint8_t* p, size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s.append(i ? " " : "").append(ByteToHex2(p[i]));
    return s;
}

// Takes one byte from each "XX " group of three characters. The i + 1 < size bound lets the last
// group end without a space, e.g. "44 51" reads 0x44 at i = 0 and 0x51 at i = 3.
std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        out.push_back(static_cast<uint8_t>(HexToLng(hex.substr(i, 2))));
    return out;
}

// Block position as "address/index" with a four-digit hex address, e.g. address 4, index 2 gives
// "0004/2".
std::string Pos(const BlockRec& b)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X/%d", b.Address, b.Index);
    return buf;
}

// Positions of every block in CommBlocks, in list order, so a whole list compares as one vector.
std::vector<std::string> ListPositions()
{
    std::vector<std::string> v;
    for (const BlockRec& b : CommBlocks.BlockList())
        v.push_back(Pos(b));
    return v;
}

// A field of the record as text, by name.
std::string Field(const FreDataType& r, const std::string& name)
{
    // The integer fields are looked up by name in this table. Text fields are returned raw with
    // their padding and NULs, so expected strings must spell those out.
    const std::vector<std::pair<const char*, int>> ints = {
        {"StepIndex", r.StepIndex},       {"TxInhibit", r.TxInhibit},
        {"Reverse", r.Reverse},           {"BandWidth", r.BandWidth},
        {"Compander", r.Compander},       {"En_CDCSSInvert", r.En_CDCSSInvert},
        {"RadioFlag1", r.RadioFlag1},     {"NoiseReduce", r.NoiseReduce},
        {"OffsetDir", r.OffsetDir},       {"TxPower", r.TxPower},
        {"Talkaround", r.Talkaround},     {"De_CDCSSInvert", r.De_CDCSSInvert},
        {"RadioFlag2", r.RadioFlag2},     {"DCSSet", r.DCSSet},
        {"DTMFCode", r.DTMFCode},         {"ScrambleFre", r.ScrambleFre},
        {"OptSig", r.OptSig},             {"Scramble", r.Scramble},
        {"BusyLock", r.BusyLock},         {"DTMFPttId", r.DTMFPttId},
        {"Tone5PttId", r.Tone5PttId},     {"SquelchMode", r.SquelchMode},
        {"Tone2Code", r.Tone2Code},       {"Tone5Code", r.Tone5Code},
    };
    for (const auto& [n, v] : ints)
        if (name == n)
            return std::to_string(v);
    if (name == "RxFre")
        return r.RxFre.Raw();
    if (name == "OffsetFre")
        return r.OffsetFre.Raw();
    if (name == "FreName")
        return r.FreName.Raw();
    if (name == "De_CDCSS")
        return r.De_CDCSS.Raw();
    if (name == "En_CDCSS")
        return r.En_CDCSS.Raw();
    // An unknown name fails the current test instead of matching nothing silently.
    ADD_FAILURE() << "unknown field " << name;
    return {};
}

// The first field outside the range the program works with, or "".
std::string OutOfRange(const FreDataType& r)
{
    // Each integer field must lie in 0..max. ScanSkip is checked here even though Field cannot
    // show it.
    const struct { const char* name; int value; int max; } ranges[] = {
        {"StepIndex", r.StepIndex, 8},   {"TxInhibit", r.TxInhibit, 1},
        {"Reverse", r.Reverse, 1},       {"BandWidth", r.BandWidth, 1},
        {"Compander", r.Compander, 1},   {"En_CDCSSInvert", r.En_CDCSSInvert, 1},
        {"RadioFlag1", r.RadioFlag1, 1}, {"NoiseReduce", r.NoiseReduce, 1},
        {"OffsetDir", r.OffsetDir, 2},   {"TxPower", r.TxPower, 2},
        {"Talkaround", r.Talkaround, 1}, {"De_CDCSSInvert", r.De_CDCSSInvert, 1},
        {"RadioFlag2", r.RadioFlag2, 1}, {"DCSSet", r.DCSSet, 3},
        {"DTMFCode", r.DTMFCode, 15},    {"ScrambleFre", r.ScrambleFre, 32767},
        {"OptSig", r.OptSig, 3},         {"Scramble", r.Scramble, 12},
        {"BusyLock", r.BusyLock, 2},     {"DTMFPttId", r.DTMFPttId, 3},
        {"Tone5PttId", r.Tone5PttId, 3}, {"SquelchMode", r.SquelchMode, 4},
        {"Tone2Code", r.Tone2Code, 31},  {"Tone5Code", r.Tone5Code, 99},
        {"ScanSkip", r.ScanSkip, 1},
    };
    for (const auto& f : ranges)
        if (f.value < 0 || f.value > f.max)
            return f.name;
    // A frequency must be nine decimal digits with a leading 0, which rules out texts such as
    // "144512500".
    const auto digits = [](const std::string& s) {
        return s.size() == 9 && s[0] == '0'
               && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(r.RxFre.Raw()))
        return "RxFre";
    if (!digits(r.OffsetFre.Raw()))
        return "OffsetFre";
    // Each tone code must be a code IsChannelToneCode accepts for the record's DCS table. Its raw
    // text must also equal its trimmed form, so padding or an embedded NUL counts as out of range.
    for (const FixStr<4>* code : {&r.De_CDCSS, &r.En_CDCSS})
        if (!IsChannelToneCode(static_cast<uint16_t>(HexToLng(code->Raw())), r.DCSSet)
            || code->Raw() != TrimFixStr(*code))
            return "tone code";
    return "";
}

// The stored form of a name read from the radio.
std::string StoredName(const std::string& name)
{
    // A name shorter than eight gets one NUL before the FixStr assignment pads it. By the decode
    // cases, "AB" is stored as "AB", a NUL and five spaces. A name of eight keeps no NUL.
    FixStr<8> f;
    f = name.size() < 8 ? name + '\0' : name;
    return f.Raw();
}

}  // namespace

// Encodes a plain channel with one field changed and compares the bytes at that field's offset.
TEST_F(ChannelCodec, EncodesFieldsAtTheirBytes)
{
    struct Case {
        const char* what;
        std::function<void(FreDataType&)> set;
        int at;
        std::string hex;
    };
    // Layout as these cases fix it. Bytes 0–3 hold the receive frequency: the text drops its
    // leading 0 and each digit pair becomes a byte, so "044512500" gives 44 51 25 00. Bytes 4–7
    // hold the offset. Bytes 9 and 10 hold flags. Byte 11 holds the DTMF code in the high nibble
    // and the DCS table in the low nibble (15, 3 → F3). Bytes 12–13 hold the scrambler frequency,
    // low byte first (1500 = 0x05DC → DC 05). Bytes 14–17 hold the tones. Bytes 19–26 hold the
    // space-padded name, and bytes 27–31 hold single-byte settings.
    const std::vector<Case> cases = {
        {"rx 445.125 MHz", [](FreDataType& r) { r.RxFre = "044512500"; }, 0, "44 51 25 00"},
        {"rx short text", [](FreDataType& r) { r.RxFre = "14602500"; }, 0, "14 60 25 00"},
        {"rx empty", [](FreDataType& r) { r.RxFre = ""; }, 0, "FF FF FF FF"},
        {"rx none", [](FreDataType& r) { r.RxFre = "FFFFFFFFF"; }, 0, "FF FF FF FF"},
        {"offset empty", [](FreDataType& r) { r.OffsetFre = ""; }, 4, "00 00 00 00"},
        {"offset 5 MHz", [](FreDataType& r) { r.OffsetFre = "000500000"; }, 4, "00 50 00 00"},
        {"step", [](FreDataType& r) { r.StepIndex = 8; }, 8, "08"},
        {"tx inhibit", [](FreDataType& r) { r.TxInhibit = 1; }, 9, "01"},
        {"reverse", [](FreDataType& r) { r.Reverse = 1; }, 9, "02"},
        {"narrow", [](FreDataType& r) { r.BandWidth = 1; }, 9, "04"},
        {"compander", [](FreDataType& r) { r.Compander = 1; }, 9, "08"},
        {"tx dcs inverted", [](FreDataType& r) { r.En_CDCSSInvert = 1; }, 9, "10"},
        {"radio flag 1", [](FreDataType& r) { r.RadioFlag1 = 1; }, 9, "20"},
        {"noise reduction", [](FreDataType& r) { r.NoiseReduce = 1; }, 9, "40"},
        {"no shift", [](FreDataType& r) { r.OffsetDir = 0; }, 10, "00"},
        {"minus shift", [](FreDataType& r) { r.OffsetDir = 1; }, 10, "02"},
        {"plus shift", [](FreDataType& r) { r.OffsetDir = 2; }, 10, "03"},
        {"power", [](FreDataType& r) { r.TxPower = 2; }, 10, "08"},
        {"talkaround", [](FreDataType& r) { r.Talkaround = 1; }, 10, "10"},
        {"rx dcs inverted", [](FreDataType& r) { r.De_CDCSSInvert = 1; }, 10, "20"},
        {"radio flag 2", [](FreDataType& r) { r.RadioFlag2 = 1; }, 10, "40"},
        {"dtmf code and dcs table", [](FreDataType& r) { r.DTMFCode = 15; r.DCSSet = 3; }, 11, "F3"},
        {"scrambler frequency", [](FreDataType& r) { r.ScrambleFre = 1500; }, 12, "DC 05"},
        {"rx tone -1", [](FreDataType& r) { r.De_CDCSS = "-1"; }, 14, "FF FF"},
        {"rx tone 0", [](FreDataType& r) { r.De_CDCSS = "0"; }, 14, "FF FF"},
        {"rx tone blank", [](FreDataType& r) { r.De_CDCSS = ""; }, 14, "FF FF"},
        {"rx tone NUL", [](FreDataType& r) { r.De_CDCSS.SetBlank(); }, 14, "FF FF"},
        {"rx user tone", [](FreDataType& r) { r.De_CDCSS = "85E7"; }, 14, "85 E7"},
        {"tx inverted dcs", [](FreDataType& r) { r.En_CDCSS = "3068"; }, 16, "30 68"},
        {"signalling and scrambler", [](FreDataType& r) { r.OptSig = 3; r.Scramble = 12; }, 18, "C3"},
        {"name AB", [](FreDataType& r) { r.FreName = "AB"; }, 19, "41 42 20 20 20 20 20 20"},
        {"name of 8", [](FreDataType& r) { r.FreName = "ABCDEFGH"; }, 19, "41 42 43 44 45 46 47 48"},
        {"empty name", [](FreDataType& r) { r.FreName = ""; }, 19, "00 00 00 00 00 00 00 00"},
        {"blank name", [](FreDataType& r) { r.FreName.SetBlank(); }, 19, "00 00 00 00 00 00 00 00"},
        {"latin-1 name", [](FreDataType& r) { r.FreName = "\xE9"; }, 19, "E9 20 20 20 20 20 20 20"},
        {"busy lock", [](FreDataType& r) { r.BusyLock = 2; }, 27, "02"},
        {"ptt-id modes", [](FreDataType& r) { r.DTMFPttId = 3; r.Tone5PttId = 2; }, 28, "23"},
        {"squelch mode", [](FreDataType& r) { r.SquelchMode = 4; }, 29, "04"},
        {"two-tone code", [](FreDataType& r) { r.Tone2Code = 31; }, 30, "1F"},
        {"five-tone code", [](FreDataType& r) { r.Tone5Code = 99; }, 31, "63"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreDataType r = Chan(1);
        c.set(r);
        ChannelBlock b;
        // Prefilling with 0xAA shows that the compared bytes were written by the encoder and did
        // not come from a zeroed buffer.
        b.fill(0xAA);
        ASSERT_TRUE(EncodeChannelBlock(r, b));
        // Number of bytes in the expected text: "44 51 25 00" has 11 characters, so (11 + 1) / 3 =
        // 4, and "08" gives 1.
        const size_t n = (c.hex.size() + 1) / 3;
        EXPECT_EQ(Hex(b.data() + c.at, n), c.hex);
    }
}

// Decodes a base block with a valid frequency and some bytes patched. It checks the named field,
// and checks that out-of-range bytes still give a record OutOfRange accepts.
TEST_F(ChannelCodec, DecodesBytesIntoFieldsInRange)
{
    struct Case {
        std::vector<std::pair<int, std::string>> bytes;  // patches of the base block
        const char* field;
        std::string expected;
    };
    // A value above a field's range decodes as 0, e.g. step 09, busy lock 03, squelch 05 or
    // five-tone 0x64. An offset that is not decimal or all FF reads as nine zeros. A scrambler
    // word 0x8000 reads as 1500. A tone the chosen table does not allow reads "FFFF", and a DCS
    // table byte of 4 or 5 reads as table 0. A name is cut at its first NUL, then has trailing
    // spaces trimmed, then gets a NUL and space padding.
    const std::vector<Case> cases = {
        {{}, "RxFre", "044512500"},
        {{{4, "00 50 00 00"}}, "OffsetFre", "000500000"},
        {{{4, "0A 00 00 00"}}, "OffsetFre", "000000000"},
        {{{4, "FF FF FF FF"}}, "OffsetFre", "000000000"},
        {{{8, "08"}}, "StepIndex", "8"},
        {{{8, "09"}}, "StepIndex", "0"},
        {{{9, "FF"}}, "NoiseReduce", "1"},
        {{{9, "02"}}, "Reverse", "1"},
        {{{9, "10"}}, "En_CDCSSInvert", "1"},
        {{{10, "01"}}, "OffsetDir", "0"},
        {{{10, "02"}}, "OffsetDir", "1"},
        {{{10, "03"}}, "OffsetDir", "2"},
        {{{10, "08"}}, "TxPower", "2"},
        {{{10, "0C"}}, "TxPower", "0"},
        {{{10, "20"}}, "De_CDCSSInvert", "1"},
        {{{11, "03"}}, "DCSSet", "3"},
        {{{11, "04"}}, "DCSSet", "0"},
        {{{11, "F0"}}, "DTMFCode", "15"},
        {{{12, "DC 05"}}, "ScrambleFre", "1500"},
        {{{12, "FF 7F"}}, "ScrambleFre", "32767"},
        {{{12, "00 80"}}, "ScrambleFre", "1500"},
        // tone codes in the standard table
        {{{14, "00 00"}}, "De_CDCSS", "FFFF"},
        {{{14, "10 32"}}, "De_CDCSS", "1032"},
        {{{14, "10 33"}}, "De_CDCSS", "FFFF"},
        {{{14, "21 FF"}}, "De_CDCSS", "21FF"},
        {{{14, "22 00"}}, "De_CDCSS", "FFFF"},
        {{{16, "30 00"}}, "En_CDCSS", "3000"},
        {{{16, "85 E7"}}, "En_CDCSS", "85E7"},
        {{{16, "82 71"}}, "En_CDCSS", "8271"},
        {{{16, "89 EE"}}, "En_CDCSS", "FFFF"},
        {{{16, "80 00"}}, "En_CDCSS", "FFFF"},
        {{{16, "40 00"}}, "En_CDCSS", "FFFF"},
        {{{16, "00 05"}}, "En_CDCSS", "FFFF"},
        // tone codes in the alternative table
        {{{11, "02"}, {14, "10 31"}}, "De_CDCSS", "1031"},
        {{{11, "02"}, {14, "10 32"}}, "De_CDCSS", "FFFF"},
        {{{11, "02"}, {14, "20 68"}}, "De_CDCSS", "2068"},
        {{{11, "02"}, {14, "20 69"}}, "De_CDCSS", "FFFF"},
        {{{11, "02"}, {16, "30 68"}}, "En_CDCSS", "3068"},
        {{{11, "02"}, {16, "31 FF"}}, "En_CDCSS", "FFFF"},
        // a DCS table out of range reads as the standard one
        {{{11, "05"}, {16, "31 FF"}}, "En_CDCSS", "31FF"},
        {{{18, "03"}}, "OptSig", "3"},
        {{{18, "04"}}, "OptSig", "0"},
        {{{18, "C0"}}, "Scramble", "12"},
        {{{18, "D0"}}, "Scramble", "0"},
        {{{19, "41 42 00 00 00 00 00 00"}}, "FreName", "AB\0     "s},
        {{{19, "41 20 42 20 20 20 20 20"}}, "FreName", "A B\0    "s},
        {{{19, "41 42 43 44 45 46 47 48"}}, "FreName", "ABCDEFGH"},
        {{{19, "00 00 00 00 00 00 00 00"}}, "FreName", "\0       "s},
        {{{27, "02"}}, "BusyLock", "2"},
        {{{27, "03"}}, "BusyLock", "0"},
        {{{28, "32"}}, "Tone5PttId", "3"},
        {{{28, "32"}}, "DTMFPttId", "2"},
        {{{28, "04"}}, "DTMFPttId", "0"},
        {{{28, "40"}}, "Tone5PttId", "0"},
        {{{29, "04"}}, "SquelchMode", "4"},
        {{{29, "05"}}, "SquelchMode", "0"},
        {{{30, "1F"}}, "Tone2Code", "31"},
        {{{30, "20"}}, "Tone2Code", "0"},
        {{{31, "63"}}, "Tone5Code", "99"},
        {{{31, "64"}}, "Tone5Code", "0"},
    };
    for (const Case& c : cases) {
        // Every byte not patched is zero, and a zero byte is in range for every field.
        std::vector<uint8_t> block(32, 0);
        const auto rx = FromHex("44 51 25 00");
        std::copy(rx.begin(), rx.end(), block.begin());
        std::string trace = c.field;
        for (const auto& [at, hex] : c.bytes) {
            const auto bytes = FromHex(hex);
            std::copy(bytes.begin(), bytes.end(), block.begin() + at);
            // The trace names the field and every patch, so a failure shows which case it came
            // from.
            trace += " @" + std::to_string(at) + " " + hex;
        }
        SCOPED_TRACE(trace);
        FreDataType r = Chan(1);
        ASSERT_TRUE(DecodeChannelBlock(block, r));
        EXPECT_EQ(Field(r, c.field), c.expected);
        // Besides the checked field, no other field may decode out of range from the same bytes.
        EXPECT_EQ(OutOfRange(r), "");
    }
}

// A receive frequency of all FF, or with a non-decimal nibble in any position, must make the
// decode report no channel.
TEST_F(ChannelCodec, BlockWithoutReceiveFrequencyIsNoChannel)
{
    const std::vector<std::string> rxBytes = {"FF FF FF FF", "4A 51 25 00", "44 51 25 0F"};
    for (const std::string& hex : rxBytes) {
        SCOPED_TRACE(hex);
        std::vector<uint8_t> block(32, 0);
        const auto rx = FromHex(hex);
        std::copy(rx.begin(), rx.end(), block.begin());
        FreDataType r = Chan(1);
        const FreDataType before = r;
        EXPECT_FALSE(DecodeChannelBlock(block, r));
        // A refused block must leave the record exactly as it was, with no fields half-written.
        EXPECT_EQ(r, before);
    }
    // A short block (one that never arrived) is no channel either.
    FreDataType r = Chan(1);
    EXPECT_FALSE(DecodeChannelBlock(std::vector<uint8_t>(31, 0), r));
    EXPECT_FALSE(DecodeChannelBlock({}, r));
}

// The write sorts the live list by channel number, emits the four bitmap blocks, and then emits
// one block per channel in sorted order.
TEST_F(ChannelCodec, WriteSortsTheListAndAppendsBlocksInChannelOrder)
{
    struct Case {
        std::vector<int> numbers;
        std::vector<int> sorted;
        std::vector<std::string> channelBlocks;  // after the four bitmaps
    };
    // Positions as these cases fix them. Channels 1–200 go to address 0004 at index no − 1, and
    // each further 200 channels move to the next address: 401 → (401 − 1) / 200 = 2 → 0006, index
    // 0. Channels 505 and 506 use addresses 0000 and 0001. The list is sorted as a whole, so
    // channel 506 sorts last yet its block comes from its own address.
    const std::vector<Case> cases = {
        {{3, 1, 505}, {1, 3, 505}, {"0004/0", "0004/2", "0000/0"}},
        {{506, 504, 200, 502, 401, 201, 2, 500},
         {2, 200, 201, 401, 500, 502, 504, 506},
         {"0004/1", "0004/199", "0005/0", "0006/0", "0006/99", "0006/101", "0006/103", "0001/0"}},
        // numbers no radio channel has are never encoded
        {{507, 1, 0, -4}, {-4, 0, 1, 507}, {"0004/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.numbers));
        // Rebuilt for each case because SetUp ran only once for the whole table.
        CommBlocks.BuildBlockList(0);
        std::vector<FreDataType> list;
        for (int n : c.numbers)
            list.push_back(Chan(n));
        SetList(list);

        SetCommDataByFrequency();

        EXPECT_TRUE(WriteDataOK);
        // A valid list must be written without any message box.
        EXPECT_EQ(script_.Count(), 0u);
        EXPECT_EQ(LiveNumbers(), c.sorted);
        std::vector<std::string> expected = {"0002/0", "0002/1", "0003/0", "0003/1"};
        expected.insert(expected.end(), c.channelBlocks.begin(), c.channelBlocks.end());
        EXPECT_EQ(ListPositions(), expected);
        // Every block, bitmaps included, is a level-1 block of 32 bytes.
        for (const BlockRec& b : CommBlocks.BlockList()) {
            EXPECT_EQ(b.Level, 1);
            EXPECT_EQ(b.Length, 32);
        }
    }
}

// Checks where one memory channel sets its bit in the presence and scan bitmaps.
TEST_F(ChannelCodec, BitmapsMarkPresentAndScannedChannels)
{
    struct Case {
        int channel;
        int scanSkip;
        int index;  // block index of the bitmap pair
        int byte;
        uint8_t mask;
    };
    // Channel n sets bit (n − 1) % 8 of byte (n − 1) / 8 within 256-channel halves. Channel 256
    // gives byte 31, mask 0x80. Channel 257 starts block index 1 at byte 0. Channel 504 gives (504
    // − 257) = 247 → byte 30, bit 7 → 0x80.
    const Case cases[] = {
        {1, 1, 0, 0, 0x01},   {1, 0, 0, 0, 0x01},    {9, 0, 0, 1, 0x01},
        {256, 0, 0, 31, 0x80}, {257, 0, 1, 0, 0x01}, {504, 0, 1, 30, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        CommBlocks.BuildBlockList(0);
        FreDataType ch = Chan(c.channel);
        ch.ScanSkip = static_cast<int16_t>(c.scanSkip);
        SetList({ch, Chan(505), Chan(506)});  // the VFOs have no bits
        SetCommDataByFrequency();

        // Only the tested channel's bit is expected; the two VFO channels add none.
        std::vector<uint8_t> bit[2] = {std::vector<uint8_t>(32, 0), std::vector<uint8_t>(32, 0)};
        bit[c.index][static_cast<size_t>(c.byte)] = c.mask;
        const std::vector<uint8_t> none(32, 0);
        EXPECT_EQ(FindBlock(kAddrChanPresent, 0).Data, bit[0]);
        EXPECT_EQ(FindBlock(kAddrChanPresent, 1).Data, bit[1]);
        // The scan bitmap equals the presence bitmap unless the channel skips scanning, in which
        // case it stays all zero.
        EXPECT_EQ(FindBlock(kAddrChanScan, 0).Data, c.scanSkip ? none : bit[0]);
        EXPECT_EQ(FindBlock(kAddrChanScan, 1).Data, c.scanSkip ? none : bit[1]);
    }
}

// A field that cannot be encoded makes EncodeChannelBlock fail, and stops a list write at that
// channel.
TEST_F(ChannelCodec, FieldThatDoesNotFitStopsTheWrite)
{
    struct Case {
        const char* what;
        std::function<void(FreDataType&)> set;
    };
    const std::vector<Case> cases = {
        {"step past a byte", [](FreDataType& r) { r.StepIndex = 256; }},
        {"negative step", [](FreDataType& r) { r.StepIndex = -1; }},
        {"dtmf code 16", [](FreDataType& r) { r.DTMFCode = 16; }},
        {"five-tone code past a byte", [](FreDataType& r) { r.Tone5Code = 300; }},
        {"negative scrambler frequency", [](FreDataType& r) { r.ScrambleFre = -1; }},
        {"rx with a letter", [](FreDataType& r) { r.RxFre = "0445A2500"; }},
        {"rx of 1000 MHz or more", [](FreDataType& r) { r.RxFre = "144512500"; }},
        {"offset not a number", [](FreDataType& r) { r.OffsetFre = "0005000G0"; }},
        {"rx tone not hex", [](FreDataType& r) { r.De_CDCSS = "12G4"; }},
        {"tx tone too short", [](FreDataType& r) { r.En_CDCSS = "FF"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommBlocks.BuildBlockList(0);
        // An earlier case leaves the flag false and a box recorded, so both are reset before each
        // case.
        WriteDataOK = true;
        script_.Clear();
        FreDataType bad = Chan(3);
        c.set(bad);
        ChannelBlock b;
        EXPECT_FALSE(EncodeChannelBlock(bad, b));

        // Channel 3 sorts between 1 and 5, so one channel is written before the failure and one is
        // left unwritten after it.
        SetList({Chan(5), bad, Chan(1)});
        SetCommDataByFrequency();

        EXPECT_FALSE(WriteDataOK);
        ASSERT_EQ(script_.Count(), 1u);
        EXPECT_EQ(script_.LastPrompt(), kEncodeError);
        // The single failure is reported once, in an OK-only box, and the flag is cleared.
        EXPECT_EQ(script_.Asked()[0].style, vbOKOnly);
        // The blocks before the failing channel stay, nothing after it is added.
        EXPECT_EQ(ListPositions(),
                  (std::vector<std::string>{"0002/0", "0002/1", "0003/0", "0003/1", "0004/0"}));
    }
}

// Writes nine channels with varied values and reads them back into an empty list. The result must
// equal the sorted input, apart from how names are stored.
TEST_F(ChannelCodec, WriteThenReadGivesTheSameChannels)
{
    struct Tones {
        int no;
        int dcsSet;
        const char* rx;
        const char* tx;
        const char* name;
    };
    // Every tone kind, in both tone tables; the list is not in channel order.
    const Tones tones[] = {
        {506, 0, "1019", "85E7", "VFO B"},
        {2, 0, "2013", "3000", "ABCDEFGH"},
        {501, 2, "1031", "FFFF", "PL1"},
        {1, 0, "1000", "1032", "CH 1"},
        {500, 2, "2000", "3068", ""},
        {505, 2, "3000", "2068", "\xC4\xFF"},
        {502, 1, "85E7", "8271", "X"},
        {503, 3, "21FF", "31FF", "ABC"},
        {504, 0, "FFFF", "FFFF", "12345678"},
    };
    std::vector<FreDataType> list;
    int k = 0;
    // k runs 0 to 8, so each field below cycles or counts down through different values that stay
    // in range.
    for (const Tones& t : tones) {
        FreDataType r = Chan(t.no);
        r.DCSSet = static_cast<int16_t>(t.dcsSet);
        r.De_CDCSS = t.rx;
        r.En_CDCSS = t.tx;
        r.FreName = t.name;
        r.ScanSkip = static_cast<int16_t>(k % 2);
        // k % 3 is 0 for k = 0, 3 and 6, which use the second frequency; the other channels use
        // the first.
        r.RxFre = k % 3 ? "014602500" : "043987500";
        r.OffsetFre = k % 2 ? "000060000" : "001000000";
        r.StepIndex = static_cast<int16_t>(k % 9);
        r.TxInhibit = static_cast<int16_t>(k & 1);
        r.Reverse = static_cast<int16_t>((k >> 1) & 1);
        r.BandWidth = static_cast<int16_t>((k >> 2) & 1);
        r.Compander = static_cast<int16_t>((k + 1) & 1);
        r.En_CDCSSInvert = static_cast<int16_t>((k >> 1) & 1);
        r.RadioFlag1 = static_cast<int16_t>((k >> 2) & 1);
        r.NoiseReduce = static_cast<int16_t>((k >> 3) & 1);
        r.OffsetDir = static_cast<int16_t>(k % 3);
        r.TxPower = static_cast<int16_t>((k + 1) % 3);
        r.Talkaround = static_cast<int16_t>((k + 1) >> 1 & 1);
        r.De_CDCSSInvert = static_cast<int16_t>((k + 1) >> 2 & 1);
        r.RadioFlag2 = static_cast<int16_t>(k >> 3 & 1);
        // These count down from each field's maximum. DTMFCode goes from 15 to 7, Scramble from 12
        // to 4, Tone2Code from 31 to 23 and Tone5Code from 99 to 11, while ScrambleFre rises from
        // 1300 to 4100.
        r.DTMFCode = static_cast<int16_t>(15 - k);
        r.ScrambleFre = static_cast<int16_t>(1300 + 350 * k);
        r.OptSig = static_cast<int16_t>(k % 4);
        r.Scramble = static_cast<int16_t>(12 - k);
        r.BusyLock = static_cast<int16_t>(k % 3);
        r.DTMFPttId = static_cast<int16_t>(k % 4);
        r.Tone5PttId = static_cast<int16_t>(3 - k % 4);
        r.SquelchMode = static_cast<int16_t>(k % 5);
        r.Tone2Code = static_cast<int16_t>(31 - k);
        r.Tone5Code = static_cast<int16_t>(99 - 11 * k);
        list.push_back(r);
        ++k;
    }
    SetList(list);
    SetCommDataByFrequency();
    ASSERT_TRUE(WriteDataOK);

    std::vector<FreDataType> expected = list;
    // The read returns channels in number order, so the expected list is sorted the same way.
    std::sort(expected.begin(), expected.end(),
              [](const FreDataType& a, const FreDataType& b) { return a.FreNo < b.FreNo; });
    for (FreDataType& e : expected) {
        // A name comes back trimmed and in stored form, e.g. "CH 1" as "CH 1", a NUL and three
        // spaces.
        e.FreName = StoredName(TrimFixStr(e.FreName));
        if (e.FreNo == 505)
            e.ScanSkip = 1;  // VFO1's scan bit lies past the memory channels and is written 0
    }

    // Read into a list that knew none of these channels: they start blank.
    UFreData = FreDataList{};
    UFreDataCount = 0;
    GetCommDataByFrequency();

    // The count must match exactly, so no channel may be lost or added by the read.
    ASSERT_EQ(UFreDataCount, static_cast<int16_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].FreNo);
        EXPECT_EQ(UFreData[i], expected[i]);
        // Besides matching, each read record must also pass the range check.
        EXPECT_EQ(OutOfRange(UFreData[i]), "");
    }
}

// A read overwrites only the fields a block carries. Channels that are new to the list start from
// their defaults.
TEST_F(ChannelCodec, ReadKeepsFieldsTheRadioDoesNotHold)
{
    FreDataType seven = Chan(7);
    seven.CustomCTCSS = 885;
    seven.PttIdCode = "12345";
    seven.En_CTC_Type = 2;
    seven.De_CTCSS = 14;
    seven.ExtraDisplay = 4;
    seven.PttIdOn = 1;
    FreDataType vfo2 = Chan(506);
    vfo2.ScanSkip = 1;  // not carried by the radio
    SetList({seven, Chan(9), vfo2});
    // Channels 7, 9 and 506 are written. The read below restores them to a list that lacks channel
    // 9.
    SetCommDataByFrequency();
    ASSERT_TRUE(WriteDataOK);

    // Before the read the list holds 506 and 7 (in that order), but not 9.
    SetList({vfo2, seven});
    GetCommDataByFrequency();

    // The read list is sorted by number and includes 9, although 9 was not in the list before the
    // read.
    ASSERT_EQ(LiveNumbers(), (std::vector<int>{7, 9, 506}));
    EXPECT_EQ(UFreData[0].CustomCTCSS, 885);
    EXPECT_EQ(UFreData[0].PttIdCode.Raw(), "12345");
    EXPECT_EQ(UFreData[0].En_CTC_Type, 2);
    EXPECT_EQ(UFreData[0].De_CTCSS, 14);
    EXPECT_EQ(UFreData[0].ExtraDisplay, 4);
    EXPECT_EQ(UFreData[0].PttIdOn, 1);
    // Channel 9 was new to the list, so its fields the blocks don't carry must equal the defaults
    // for channel 9.
    const FreDataType blank = GetDefaultFreData(9);
    EXPECT_EQ(UFreData[1].CustomCTCSS, blank.CustomCTCSS);
    EXPECT_EQ(UFreData[1].PttIdCode, blank.PttIdCode);
    EXPECT_EQ(UFreData[1].Used, 1);
    // VFO 506's scan flag, set before the write, survives the read.
    EXPECT_EQ(UFreData[2].ScanSkip, 1);
}

// Reads block lists built directly: the presence bitmap has every bit set, and channel blocks are
// all 0x00 or all 0xFF, or are given only for some channels.
TEST_F(ChannelCodec, ReadOfBlankOrFilledMemoryGivesChannelsInRange)
{
    const std::vector<uint8_t> allSet(32, 0xFF);
    struct Case {
        const char* what;
        uint8_t fill;        // every channel block
        int onlyChannel;     // 0: a block for every channel; else only this one and VFO1
        std::vector<int> numbers;  // channels read
    };
    std::vector<int> everyNumber;
    for (int no = 1; no <= 506; ++no)
        everyNumber.push_back(no);
    // An all-zero block holds a valid frequency, so all 506 channels are read. An all-FF block is
    // no channel, so nothing is read and channels 1 and 2, which were in the list before, are
    // dropped. When blocks are missing, only the channels whose blocks exist are read, whatever
    // the bitmap says.
    const Case cases[] = {
        {"all 0x00 blocks", 0x00, 0, everyNumber},
        {"all 0xFF blocks", 0xFF, 0, {}},
        {"blocks missing", 0x00, 3, {3, 505}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommBlocks.BuildBlockList(0);
        // Channels 1 and 2 are in the list before the read, so the expected numbers show whether
        // the read keeps or drops them.
        SetList({Chan(1), Chan(2)});
        AddBlockWithData(1, kAddrChanPresent, allSet, 0, 32);
        AddBlockWithData(1, kAddrChanPresent, allSet, 1, 32);  // bits 504..511 too
        const std::vector<uint8_t> block(32, c.fill);
        for (int no = 1; no <= 506; ++no) {
            if (c.onlyChannel && no != c.onlyChannel && no != 505)
                continue;
            // Looks up the block position a channel number is written to, so the read finds each
            // block where a write would have put it.
            const auto pos = ChannelBlockPos(no);
            AddBlockWithData(1, pos->Address, block, pos->Index, 32);
        }

        GetCommDataByFrequency();

        EXPECT_EQ(LiveNumbers(), c.numbers);
        for (int i = 0; i < UFreDataCount; ++i) {
            SCOPED_TRACE(UFreData[static_cast<size_t>(i)].FreNo);
            EXPECT_EQ(OutOfRange(UFreData[static_cast<size_t>(i)]), "");
            EXPECT_EQ(UFreData[static_cast<size_t>(i)].Used, 1);
        }
    }

    // A frequency with every other byte 0xFF still reads in range.
    std::vector<uint8_t> filled(32, 0xFF);
    const auto rx = FromHex("14 60 25 00");
    std::copy(rx.begin(), rx.end(), filled.begin());
    FreDataType r = Chan(1);
    // Here FF offset bytes read as nine zeros and FF tone bytes as "FFFF".
    ASSERT_TRUE(DecodeChannelBlock(filled, r));
    EXPECT_EQ(OutOfRange(r), "");
    EXPECT_EQ(r.RxFre.Raw(), "014602500");
    EXPECT_EQ(r.OffsetFre.Raw(), "000000000");
    EXPECT_EQ(r.De_CDCSS.Raw(), "FFFF");
}
