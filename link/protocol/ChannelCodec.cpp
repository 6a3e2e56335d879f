/*
 * Converts the channel records in UFreData (UFreDataCount live entries) to and from 32-byte
 * channel blocks of the block list. For a write, SetCommDataByFrequency sorts the live records by
 * channel number, appends the present and scan bitmap pairs, then appends one block per channel
 * built by EncodeChannelBlock; any refusal or exception clears WriteDataOK and shows a message.
 * After a read, GetCommDataByFrequency finds the bitmaps and channel blocks with FindBlock and
 * decodes each present channel over its existing or default record. The results replace the front
 * of UFreData. Block bytes: 0-3 receive frequency, 4-7 offset, 8-11 options, 12-13 scramble
 * frequency, 14-17 tone codes, 18 scramble and signal, 19-26 name, 27-31 single-byte fields.
 */
#include "link/protocol/ChannelCodec.h"
#include "link/protocol/CommData.h"

#include "core/Helpers.h"
#include "core/MsgBox.h"
#include "link/protocol/BlockList.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kEncodeError = "SetCommDataByFrequencyError";

constexpr int kPresentChannels = 504;  // channels 1..504 have bitmap bits
// Channel 505 is the last channel that takes its skip flag from the scan bitmap when reading.
constexpr int kVfo1 = 505;

// Largest values the channel fields take (lists of the channel dialog).
constexpr int kMaxStepIndex = 8;
constexpr int kMaxTxPower = 2;
constexpr int kMaxDCSSet = 3;
constexpr int kMaxOptSig = 3;
constexpr int kMaxScramble = 12;  // 1..11 presets, 12 the user frequency
constexpr int kMaxPttId = 3;
constexpr int kMaxSquelchMode = 4;
constexpr int kMaxBusyLock = 2;
constexpr int kMaxTone2Code = 31;
constexpr int kMaxTone5Code = 99;
// Read in place of a stored scramble frequency above 0x7FFF.
constexpr int16_t kDefaultScrambleFre = 1500;

// Tone code ranges: CTCSS tones and DCS codes of the two tone tables.
constexpr int kStandardCtcss = 51;
constexpr int kAlternativeCtcss = 50;
constexpr int kStandardDcs = 512;
constexpr int kAlternativeDcs = 105;
// User CTCSS codes carry 0x8000 plus the frequency in tenths of a hertz.
constexpr int kUserCtcssMin = 625;   // 62.5 Hz in tenths
constexpr int kUserCtcssMax = 2541;  // 254.1 Hz

using Bitmap = std::array<uint8_t, 2 * kChannelBlockLength>;

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }

// A value that must fit one byte.
bool PutByte(ChannelBlock& out, int pos, int value)
{
    // A value outside a byte refuses the channel instead of being truncated.
    if (value < 0 || value > 255)
        return false;
    out[static_cast<size_t>(pos)] = static_cast<uint8_t>(value);
    return true;
}

// Stored frequency text -> 4 BCD bytes at pos. The text is completed with
// leading zeros to 9 digits and its last 8 are packed; the first must be 0
// (the radio holds no frequency of 1000 MHz or more). Eight F digits mean
// none (FF FF FF FF).
bool PutFrequency(ChannelBlock& out, int pos, std::string text)
{
    // For example, "14550000" becomes "014550000", whose last eight digits pack to 14 55 00 00.
    if (text.size() < 9)
        text.insert(0, 9 - text.size(), '0');
    const std::string_view digits = std::string_view(text).substr(1, 8);
    // An empty receive frequency arrives here as nine F digits and is stored as FF FF FF FF.
    if (std::all_of(digits.begin(), digits.end(), [](char c) { return c == 'F' || c == 'f'; })) {
        std::fill_n(out.begin() + pos, 4, uint8_t{0xFF});
        return true;
    }
    // A ninth, leading digit other than 0, or any non-decimal digit, refuses the channel.
    if (text[0] != '0' || !std::all_of(digits.begin(), digits.end(), IsDecimal))
        return false;
    for (int k = 0; k < 4; ++k) {
        const int hi = digits[static_cast<size_t>(2 * k)] - '0';
        const int lo = digits[static_cast<size_t>(2 * k + 1)] - '0';
        // The earlier digit goes in the high nibble: '4','3' gives 0x43.
        out[static_cast<size_t>(pos + k)] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
}

// Tone code field -> 2 bytes at pos, big-endian. "-1", "0" and blank are off.
bool PutToneCode(ChannelBlock& out, int pos, const FixStr<4>& field)
{
    std::string code = field.Raw();
    const auto first = code.find_first_not_of(' ');
    if (first == std::string::npos)
        code.clear();
    else
        code = code.substr(first, code.find_last_not_of(' ') - first + 1);
    // Spaces are trimmed first, so " -1 " also counts as off; off is stored as FF FF.
    if (code == "-1" || code == "0" || TrimFixStr(field).empty())
        code = "FFFF";
    // Any other code must be exactly four hex digits; for example, "1012" gives bytes 10 12.
    if (code.size() != 4)
        return false;
    int value = 0;
    for (char c : code) {
        const int d = HexDigitValue(c);
        // A negative value from HexDigitValue marks a non-hex character and refuses the channel.
        if (d < 0)
            return false;
        value = value * 16 + d;
    }
    out[static_cast<size_t>(pos)] = static_cast<uint8_t>(value >> 8);
    out[static_cast<size_t>(pos + 1)] = static_cast<uint8_t>(value & 0xFF);
    return true;
}

// Packed BCD bytes -> 8 digits; nothing when a nibble is not a decimal digit.
std::optional<std::string> BcdDigits(std::span<const uint8_t> bytes)
{
    std::string text;
    for (uint8_t b : bytes) {
        // Each byte gives two digits, high nibble first, so FF FF FF FF yields "FFFFFFFF" and
        // fails the decimal test.
        text += ByteToHex2(b);
    }
    if (!std::all_of(text.begin(), text.end(), IsDecimal))
        return std::nullopt;
    return text;
}

// A value read from the radio, or Default when it lies outside 0..Max.
int16_t InRange(int value, int Max, int16_t Default = 0)
{
    // For example, a step byte of 9 with Max 8 reads as 0.
    return value >= 0 && value <= Max ? static_cast<int16_t>(value) : Default;
}

int16_t Bit(uint8_t byte, int bit) { return static_cast<int16_t>((byte >> bit) & 1); }

// The tone code of two bytes (big-endian): 00 00 and any code the channel's
// tone table does not hold read as off.
std::string ToneCodeText(uint8_t hi, uint8_t lo, int DCSSet)
{
    const auto code = static_cast<uint16_t>((hi << 8) | lo);
    // Codes are checked against the table chosen by the channel's own DCSSet, so the caller must
    // decode DCSSet first.
    if (code == 0 || !IsChannelToneCode(code, DCSSet))
        return "FFFF";
    return ByteToHex2(hi) + ByteToHex2(lo);
}

void SetBit(Bitmap& map, int pos)
{
    // Positions outside 0..511 are ignored. The array offset is the block index times the block
    // length plus the byte.
    if (const auto at = ChannelBitmapPos(pos))
        map[static_cast<size_t>(at->Index) * kChannelBlockLength + at->Byte] |= at->Mask;
}

int LiveCount()
{
    // Clamped so a negative count walks nothing and no loop runs past kMaxChannels records.
    return std::clamp<int>(UFreDataCount, 0, kMaxChannels);
}

// The encoding proper; false when a channel cannot be encoded.
bool EncodeChannels()
{
    // The sort below swaps UFreData in place, so the live list stays in ascending channel order
    // after the write.
    const int n = LiveCount();

    // Ascending channel number; the live list keeps this order.
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (UFreData[static_cast<size_t>(i)].FreNo > UFreData[static_cast<size_t>(j)].FreNo)
                std::swap(UFreData[static_cast<size_t>(i)], UFreData[static_cast<size_t>(j)]);

    Bitmap present{};
    Bitmap scan{};
    for (int i = 0; i < n; ++i) {
        const FreDataType& rec = UFreData[static_cast<size_t>(i)];
        // Only channels 1..504 have bitmap bits; VFO channels 505 and 506 still get blocks below.
        if (rec.FreNo < 1 || rec.FreNo > kPresentChannels)
            continue;
        // The present bit is set for each live channel, but the scan bit only when ScanSkip is 0.
        SetBit(present, rec.FreNo - 1);
        if (rec.ScanSkip == 0)
            SetBit(scan, rec.FreNo - 1);
    }
    const std::span<const uint8_t> p(present);
    const std::span<const uint8_t> s(scan);
    // Each map splits into index 0, its first block-length bytes (channels 1-256), and index 1,
    // its last (channels 257-512). All are level 1, like every block written.
    AddBlockWithData(1, kAddrChanPresent, p.first(kChannelBlockLength), 0, kChannelBlockLength);
    AddBlockWithData(1, kAddrChanPresent, p.last(kChannelBlockLength), 1, kChannelBlockLength);
    AddBlockWithData(1, kAddrChanScan, s.first(kChannelBlockLength), 0, kChannelBlockLength);
    AddBlockWithData(1, kAddrChanScan, s.last(kChannelBlockLength), 1, kChannelBlockLength);

    for (int i = 0; i < n; ++i) {
        const FreDataType& rec = UFreData[static_cast<size_t>(i)];
        // A FreNo outside 1..506 has no block.
        const auto pos = ChannelBlockPos(rec.FreNo);
        if (!pos)
            continue;  // no such channel on the radio
        ChannelBlock block{};
        // One refused channel stops the whole encoding.
        if (!EncodeChannelBlock(rec, block))
            return false;
        AddBlockWithData(1, pos->Address, block, pos->Index, kChannelBlockLength);
    }
    return true;
}

}  // namespace

bool IsChannelToneCode(uint16_t Code, int DCSSet)
{
    // 0xFFFF is the off code and always passes.
    if (Code == 0xFFFF)
        return true;
    if (Code >= 0x8000) {
        // For example, 0x8375 gives 885, that is 88.5 Hz, inside 62.5..254.1 Hz.
        const int tenths = Code - 0x8000;
        return tenths >= kUserCtcssMin && tenths <= kUserCtcssMax;
    }
    // DCSSet 2 selects the alternative tables; every other value selects the standard ones.
    const bool alternative = DCSSet == 2;
    const int n = Code & 0x0FFF;
    // Top nibble 1 is a CTCSS index and 2 or 3 a DCS index, both in the low 12 bits. 0x1032 has
    // index 50, valid in the standard table (< 51) but not in the alternative one (< 50).
    switch (Code >> 12) {
    case 1:
        return n < (alternative ? kAlternativeCtcss : kStandardCtcss);
    case 2:
    case 3:
        return n < (alternative ? kAlternativeDcs : kStandardDcs);
    default:
        return false;
    }
}

bool EncodeChannelBlock(const FreDataType& rec, ChannelBlock& out)
{
    // Bytes not written below stay 0.
    out.fill(0);

    std::string rx = TrimFixStr(rec.RxFre);
    if (rx.empty())
        rx = "FFFFFFFFF";
    if (!PutFrequency(out, 0, rx) || !PutFrequency(out, 4, TrimFixStr(rec.OffsetFre)))
        return false;

    // OffsetDir 0 or negative stores 0, 1 stores 2 and 2 stores 3; DecodeChannelBlock maps 0 and 1
    // back to 0.
    const int shift = rec.OffsetDir <= 0 ? 0 : rec.OffsetDir + 1;
    // Each packed byte is checked only as a whole sum against 0..255, and the chain stops at the
    // first refusal. ScrambleFre is stored low byte first: 1500 = 0x05DC gives DC 05, and a
    // negative value refuses.
    const bool numbers =
        PutByte(out, 8, rec.StepIndex)
        && PutByte(out, 9,
                   rec.TxInhibit + 2 * rec.Reverse + 4 * rec.BandWidth + 8 * rec.Compander
                       + 16 * rec.En_CDCSSInvert + 32 * rec.RadioFlag1 + 64 * rec.NoiseReduce)
        && PutByte(out, 10,
                   shift + 4 * rec.TxPower + 16 * rec.Talkaround + 32 * rec.De_CDCSSInvert
                       + 64 * rec.RadioFlag2)
        && PutByte(out, 11, 16 * rec.DTMFCode + rec.DCSSet)
        && rec.ScrambleFre >= 0 && PutByte(out, 12, rec.ScrambleFre & 0xFF)
        && PutByte(out, 13, rec.ScrambleFre / 256)
        && PutByte(out, 18, 16 * rec.Scramble + (rec.OptSig & 15))
        && PutByte(out, 27, rec.BusyLock)
        && PutByte(out, 28, 16 * rec.Tone5PttId + rec.DTMFPttId)
        && PutByte(out, 29, rec.SquelchMode)
        && PutByte(out, 30, rec.Tone2Code)
        && PutByte(out, 31, rec.Tone5Code);
    if (!numbers)
        return false;

    // Bytes 14-15 take the decode tone and 16-17 the encode tone.
    if (!PutToneCode(out, 14, rec.De_CDCSS) || !PutToneCode(out, 16, rec.En_CDCSS))
        return false;

    // Name: bytes as they are stored, padded with blanks; empty = all zero.
    const std::string name = TrimFixStr(rec.FreName);
    // Names are cut to eight bytes and shorter ones padded with 0x20, but an empty name stays all
    // 0x00.
    for (size_t k = 0; k < 8; ++k) {
        if (name.empty())
            out[19 + k] = 0x00;
        else
            out[19 + k] = k < name.size() ? static_cast<uint8_t>(name[k]) : uint8_t{0x20};
    }
    return true;
}

bool DecodeChannelBlock(std::span<const uint8_t> data, FreDataType& rec)
{
    // Shorter data, such as the empty record FindBlock returns for a block never read, is refused.
    if (data.size() < static_cast<size_t>(kChannelBlockLength))
        return false;
    const auto rx = BcdDigits(data.subspan(0, 4));
    // A receive frequency with a non-decimal nibble, such as the FF FF FF FF of no frequency,
    // makes the block unreadable.
    if (!rx)
        return false;
    // An unreadable offset falls back to zero.
    const std::string offset = BcdDigits(data.subspan(4, 4)).value_or("00000000");

    // The leading 0 restores the nine digits that PutFrequency expects.
    rec.RxFre = "0" + *rx;
    rec.OffsetFre = "0" + offset;
    rec.StepIndex = InRange(data[8], kMaxStepIndex);

    const uint8_t b9 = data[9];
    rec.TxInhibit = Bit(b9, 0);
    rec.Reverse = Bit(b9, 1);
    rec.BandWidth = Bit(b9, 2);
    rec.Compander = Bit(b9, 3);
    rec.En_CDCSSInvert = Bit(b9, 4);
    rec.RadioFlag1 = Bit(b9, 5);
    rec.NoiseReduce = Bit(b9, 6);

    const uint8_t b10 = data[10];
    const int shift = b10 & 3;
    // Shift 0 and 1 read as no offset; 2 and 3 read as OffsetDir 1 and 2.
    rec.OffsetDir = static_cast<int16_t>(shift <= 1 ? 0 : shift - 1);
    rec.TxPower = InRange((b10 >> 2) & 3, kMaxTxPower);
    rec.Talkaround = Bit(b10, 4);
    rec.De_CDCSSInvert = Bit(b10, 5);
    rec.RadioFlag2 = Bit(b10, 6);

    rec.DCSSet = InRange(data[11] & 0x0F, kMaxDCSSet);
    // The high nibble is taken whole, any value 0..15.
    rec.DTMFCode = static_cast<int16_t>(data[11] >> 4);

    const int scrambleFre = data[12] + 256 * data[13];
    // Bytes 12-13 are little-endian. Values above 0x7FFF, which would not fit int16_t as positive,
    // read as 1500.
    rec.ScrambleFre = scrambleFre <= 0x7FFF ? static_cast<int16_t>(scrambleFre) : kDefaultScrambleFre;

    // The tone checks use the DCSSet decoded just above.
    rec.De_CDCSS = ToneCodeText(data[14], data[15], rec.DCSSet);
    rec.En_CDCSS = ToneCodeText(data[16], data[17], rec.DCSSet);

    rec.OptSig = InRange(data[18] & 0x0F, kMaxOptSig);
    rec.Scramble = InRange(data[18] >> 4, kMaxScramble);

    std::string name(data.begin() + 19, data.begin() + 27);
    name = TrimFixStr(name);
    // The eight raw name bytes are trimmed, and a NUL character is appended when fewer than eight
    // remain.
    if (name.size() < 8)
        name.push_back('\0');
    rec.FreName = name;

    rec.BusyLock = InRange(data[27], kMaxBusyLock);
    rec.DTMFPttId = InRange(data[28] & 0x0F, kMaxPttId);
    rec.Tone5PttId = InRange(data[28] >> 4, kMaxPttId);
    rec.SquelchMode = InRange(data[29], kMaxSquelchMode);
    rec.Tone2Code = InRange(data[30], kMaxTone2Code);
    rec.Tone5Code = InRange(data[31], kMaxTone5Code);
    return true;
}

void SetCommDataByFrequency()
{
    bool ok = false;
    // Any exception thrown while encoding is treated like a refusal.
    try {
        ok = EncodeChannels();
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        // WriteDataOK is cleared and a one-button message is shown.
        WriteDataOK = false;
        MsgBox(kEncodeError, vbOKOnly);
    }
}

void GetCommDataByFrequency()
{
    // The bitmaps are copied once. A bitmap missing from the list reads as all zero, so no channel
    // 1..504 is read.
    const BlockRec present0 = FindBlock(kAddrChanPresent, 0);
    const BlockRec present1 = FindBlock(kAddrChanPresent, 1);
    const BlockRec scan0 = FindBlock(kAddrChanScan, 0);
    const BlockRec scan1 = FindBlock(kAddrChanScan, 1);

    std::vector<FreDataType> read;
    read.reserve(kMaxChannels);
    for (int i = 0; i < kMaxChannels; ++i) {
        const int chNo = i + 1;
        // Channels 1..504 are skipped unless their present bit is set; higher numbers are always
        // looked up.
        if (chNo <= kPresentChannels && !ChannelBitmapBit(present0, present1, i))
            continue;
        const auto pos = ChannelBlockPos(chNo);
        const BlockRec block = FindBlock(pos->Address, pos->Index);

        const int before = GetFreDataIndex(chNo);
        // Starting from the existing record or the default keeps any field the block does not
        // carry.
        FreDataType rec = before >= 0 ? UFreData[static_cast<size_t>(before)] : GetDefaultFreData(chNo);
        rec.FreNo = static_cast<int16_t>(chNo);
        rec.Used = 1;
        // Channel 505 reads bit position 504 (block 1, byte 31, mask 0x01); channel 506 keeps its
        // previous ScanSkip.
        if (chNo <= kVfo1)
            rec.ScanSkip = ChannelBitmapBit(scan0, scan1, i) ? 0 : 1;
        // A missing or unreadable block drops the channel from the result.
        if (!DecodeChannelBlock(block.Data, rec))
            continue;
        read.push_back(rec);
    }

    // The read channels, in ascending order, overwrite the front of UFreData; entries beyond the
    // new count keep their old contents.
    std::copy(read.begin(), read.end(), UFreData.begin());
    UFreDataCount = static_cast<int16_t>(read.size());
}
