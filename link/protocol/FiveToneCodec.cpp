// Five-tone record <-> settings 0x0601/0 (32 bytes), PTT-ID codes 0x0205/0 and
// 0x0206/0 (16), information codes 0x0603/0..7 (32), empty-code bitmap
// 0x0602/0 (16) and list codes 0x0600/0..99 (32).
//
// Settings: 0 HeaderByte, 1 DecodeResponse, 2 Standard, 3 SelfIDLen,
//   4 ToneLength, 5-9 self-ID digits as values 0..9 (0 past SelfIDLen), 10 0,
//   11 Time1, 12 Time2, 13 Time3, 14 ResetTime, 15 FirstDigitDelay,
//   16 SideTone, 17 Separator, 18 PauseDigit, 19 PauseTime,
//   20 FileData.Tone5DecodeTime, 21-31 0.
// PTT-ID and list code: 0 0, 1 Standard, 2 CodeLen, 3 ToneLength (3..10, other
//   values go out as 7), from 4 the digits packed two per byte, first digit in
//   the high nibble (PTT-ID: bytes 4-15, at most 24 digits; list: bytes 4-23,
//   at most 40), list only: 24-30 name, 31 0.
//   Before packing, the code is extended with the digit E to CodeLen digits
//   and cut there; an odd count gets one more E.
// Information code: 0 DecodeFunction, 1 DecodeResponse, 2 CodeLen (0..12),
//   from 3 one digit value per byte, 17-23 name.
// Names: the trimmed name, then spaces to 7 bytes; seven 0x00 for no name.
// Bitmap: bit e % 8 of byte e / 8 is the Empty flag of list code e + 1.
#include "link/protocol/BlockCodecs.h"
#include "link/protocol/CodecHelpers.h"

#include <string>
#include <vector>

using namespace codec;

namespace {

constexpr int kSetLen = 32;
constexpr int kPttLen = 16;
constexpr int kInfoLen = 32;
constexpr int kBitmapLen = 16;
constexpr int kListLen = 32;
constexpr int kNameLen = 7;

constexpr int kMaxSelfIdDigits = 5;
constexpr int kMaxPttDigits = 24;
constexpr int kMaxListDigits = 40;
constexpr int kMaxInfoDigits = 12;
constexpr int kMaxStandard = 13;
constexpr int kInfoNameAt = 17;
constexpr int kListNameAt = 24;

// The code text fitted to n digits: trimmed, extended with E and cut; with
// PadOdd an odd count gets one more E.
std::string FitCode(const std::string& trimmed, int n, bool padOdd)
{
    std::string t = trimmed;
    if (static_cast<int>(t.size()) < n)
        t.append(static_cast<std::size_t>(n) - t.size(), 'E');
    t.resize(static_cast<std::size_t>(n));
    if (padOdd && n % 2 != 0)
        t.push_back('E');
    return t;
}

// Packs the code of Entry two digits per byte from byte at.
void PutPackedCode(std::vector<uint8_t>& b, std::size_t at, const Tone5CodeType& entry, int maxDigits)
{
    const int n = entry.CodeLen;
    if (n > maxDigits)
        throw EncodeError("five-tone code too long for its block");
    const std::string t = FitCode(TrimFixStr(entry.Code), n, true);
    for (std::size_t i = 0; i + 1 < t.size(); i += 2)
        b[at + i / 2] = static_cast<uint8_t>(HexDigitOrThrow(t[i]) << 4 | HexDigitOrThrow(t[i + 1]));
}

void FixToneLength(Tone5CodeType& entry)
{
    if (entry.ToneLength < 3 || entry.ToneLength > 10)
        entry.ToneLength = 7;
}

// The first n digits of the bytes from at, two per byte.
std::string UnpackCode(const BlockBytes& b, std::size_t at, int n)
{
    std::string t;
    for (int i = 0; i < (n + 1) / 2; ++i)
        t += ByteToHex2(b[at + static_cast<std::size_t>(i)]);
    t.resize(static_cast<std::size_t>(n));
    return t;
}

uint8_t Standard(uint8_t v)
{
    return InRange<uint8_t>(v, 0, kMaxStandard, 0);
}

uint8_t ToneLength(uint8_t v)
{
    return InRange<uint8_t>(v, 3, 10, 7);
}

}  // namespace

void SetCommData5TonePttId(Tone5CodeType& Entry, int32_t Address, int16_t /*NameFlag*/)
{
    FixToneLength(Entry);
    std::vector<uint8_t> b(kPttLen, 0);
    b[1] = Entry.Standard;
    b[2] = Entry.CodeLen;
    b[3] = Entry.ToneLength;
    PutPackedCode(b, 4, Entry, kMaxPttDigits);
    AppendBlock(static_cast<uint16_t>(Address), 0, b);
}

void SetCommData5ToneInfo()
{
    for (std::size_t i = 0; i < Tone5Data.Info.size(); ++i) {
        const Tone5InfoType& info = Tone5Data.Info[i];
        if (info.CodeLen > kMaxInfoDigits)
            throw EncodeError("information code too long");
        std::vector<uint8_t> b(kInfoLen, 0);
        b[0] = info.DecodeFunction;
        b[1] = info.DecodeResponse;
        b[2] = info.CodeLen;
        const std::string t = FitCode(TrimFixStr(info.Code), info.CodeLen, false);
        for (std::size_t k = 0; k < t.size(); ++k)
            b[3 + k] = HexDigitOrThrow(t[k]);
        PutName(b, kInfoNameAt, info.Name);
        AppendBlock(kAddrTone5Info, static_cast<uint8_t>(i), b);
    }
}

void SetCommData5ToneList(int16_t NameFlag)
{
    for (std::size_t e = 0; e < Tone5Data.Code.size(); ++e) {
        Tone5CodeType entry = Tone5Data.Code[e];
        FixToneLength(entry);
        std::vector<uint8_t> b(kListLen, 0);
        b[1] = entry.Standard;
        b[2] = entry.CodeLen;
        b[3] = entry.ToneLength;
        PutPackedCode(b, 4, entry, kMaxListDigits);
        if (NameFlag != 0)
            PutName(b, kListNameAt, entry.Name);
        AppendBlock(kAddrTone5Code, static_cast<uint8_t>(e), b);
    }
}

void SetCommDataBy5Tone()
{
    RunEncoder("SetCommDataBy5Tone", [] {
        Tone5Type t = Tone5Data;
        std::vector<uint8_t> s(kSetLen, 0);
        s[0] = t.HeaderByte;
        s[1] = t.DecodeResponse;
        s[2] = t.Standard;
        s[3] = t.SelfIDLen;
        s[4] = t.ToneLength;
        for (int i = 0; i < kMaxSelfIdDigits && i < t.SelfIDLen; ++i) {
            const char c = t.SelfID[static_cast<std::size_t>(i)];
            if (c < '0' || c > '9')
                throw EncodeError("self ID digit expected");
            s[5 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(c - '0');
        }
        s[11] = t.Time1;
        s[12] = t.Time2;
        s[13] = t.Time3;
        s[14] = t.ResetTime;
        s[15] = ToByte(t.FirstDigitDelay);
        s[16] = ToByte(t.SideTone);
        s[17] = ToByte(t.Separator);
        s[18] = ToByte(t.PauseDigit);
        s[19] = ToByte(t.PauseTime);
        s[20] = FileData.Tone5DecodeTime;
        AppendBlock(kAddrTone5Set, 0, s);

        SetCommData5TonePttId(t.PttIdBegin, kAddrTone5PttBegin, 0);
        SetCommData5TonePttId(t.PttIdEnd, kAddrTone5PttEnd, 0);
        SetCommData5ToneInfo();

        std::vector<uint8_t> bitmap(kBitmapLen, 0);
        for (std::size_t e = 0; e < t.Code.size(); ++e)
            if (t.Code[e].Empty != 0)  // any non-zero flag marks a free entry
                bitmap[e / 8] |= static_cast<uint8_t>(1u << (e % 8));
        AppendBlock(kAddrTone5Empty, 0, bitmap);

        SetCommData5ToneList(1);
    });
}

void Get5TonePttId(Tone5CodeType& Entry, int32_t Address, int16_t Base, int16_t /*NameFlag*/)
{
    const BlockBytes b = ReadBlock(static_cast<uint16_t>(Address), 0);
    const std::size_t at = Base < 0 ? 0 : static_cast<std::size_t>(Base);
    Entry.Standard = Standard(b[at + 1]);
    Entry.CodeLen = InRange<uint8_t>(b[at + 2], 0, kMaxPttDigits, 0);
    Entry.ToneLength = ToneLength(b[at + 3]);
    Entry.Code = UnpackCode(b, at + 4, Entry.CodeLen);
}

void Get5ToneInfo(Tone5InfoType& Entry, const BlockRec& Block, int16_t NameBase, int16_t Base)
{
    const BlockBytes b(Block);
    const std::size_t at = Base < 0 ? 0 : static_cast<std::size_t>(Base);
    const std::size_t nameAt = (NameBase < 0 ? 0 : static_cast<std::size_t>(NameBase)) + kInfoNameAt;
    Entry.DecodeFunction = InRange<uint8_t>(b[at], 0, 6, 0);
    Entry.DecodeResponse = InRange<uint8_t>(b[at + 1], 0, 2, 0);
    Entry.CodeLen = InRange<uint8_t>(b[at + 2], 0, kMaxInfoDigits, 0);
    std::string code;
    for (std::size_t k = 0; k < Entry.CodeLen; ++k) {
        const uint8_t v = b[at + 3 + k];
        if (v >= 0x10)
            code.push_back(HexChar(v >> 4));
        code.push_back(HexChar(v));
    }
    code.resize(Entry.CodeLen);
    Entry.Code = code;
    std::string name;
    for (std::size_t k = 0; k < kNameLen; ++k) {
        const uint8_t c = b[nameAt + k];
        if (c == 0x00 || c == 0xFF)
            break;
        name.push_back(static_cast<char>(c));
    }
    Entry.Name = name;
}

void Get5ToneListCode(Tone5CodeType& Entry, const BlockRec& Block, int16_t NameBase, int16_t Base,
                      int16_t NameFlag)
{
    const BlockBytes b(Block);
    const std::size_t at = Base < 0 ? 0 : static_cast<std::size_t>(Base);
    Entry.Standard = Standard(b[at + 1]);
    Entry.CodeLen = b[at + 2] > kMaxListDigits ? kMaxListDigits : b[at + 2];
    Entry.ToneLength = ToneLength(b[at + 3]);
    Entry.Code = UnpackCode(b, at + 4, Entry.CodeLen);
    if (NameFlag == 0)
        return;
    const std::size_t nameAt = (NameBase < 0 ? 0 : static_cast<std::size_t>(NameBase)) + kListNameAt;
    Entry.Name = TextAt<kNameLen>(b, nameAt);
}

void GetCommDataBy5Tone()
{
    Tone5Type t = Tone5Data;
    const BlockBytes s = ReadBlock(kAddrTone5Set, 0);
    t.HeaderByte = s[0];
    t.DecodeResponse = InRange<uint8_t>(s[1], 0, 2, 0);
    t.Standard = Standard(s[2]);
    t.ToneLength = ToneLength(s[4]);

    // Self ID: SelfIDLen digits from byte 5. A count beyond the five digit
    // bytes or a byte that is no digit means no self ID.
    std::string self;
    int len = s[3];
    if (len > kMaxSelfIdDigits)
        len = 0;
    for (int i = 0; i < len; ++i) {
        const uint8_t v = s[5 + static_cast<std::size_t>(i)];
        if (v > 9) {
            self.clear();
            len = 0;
            break;
        }
        self.push_back(static_cast<char>('0' + v));
    }
    t.SelfIDLen = static_cast<uint8_t>(len);
    t.SelfID = self + std::string(1, '\0');

    t.Time1 = InRange<uint8_t>(s[11], 1, 255, 20);
    t.Time2 = InRange<uint8_t>(s[12], 1, 255, 20);
    t.Time3 = s[13] == 0 ? 0 : InRange<uint8_t>(s[13], 5, 75, 10);
    t.ResetTime = InRange<uint8_t>(s[14], 0, 250, 0);
    t.FirstDigitDelay = InRange<int16_t>(s[15], 1, 255, 20);
    t.SideTone = InRange<int16_t>(s[16], 0, 1, 0);
    t.Separator = s[17] == 0 ? 0 : InRange<int16_t>(s[17], 10, 15, 13);
    t.PauseDigit = OneOf<int16_t>(s[18], {0, 11, 12, 13, 15}, 0);
    t.PauseTime = s[19];
    FileData.Tone5DecodeTime = InRange<uint8_t>(s[20], 0, 200, 2);

    Get5TonePttId(t.PttIdBegin, kAddrTone5PttBegin, 0, 0);
    Get5TonePttId(t.PttIdEnd, kAddrTone5PttEnd, 0, 0);
    for (std::size_t i = 0; i < t.Info.size(); ++i)
        Get5ToneInfo(t.Info[i], FindBlock(kAddrTone5Info, static_cast<int32_t>(i)), 0, 0);

    const BlockBytes bitmap = ReadBlock(kAddrTone5Empty, 0);
    for (std::size_t e = 0; e < t.Code.size(); ++e) {
        t.Code[e].Empty = static_cast<int16_t>((bitmap[e / 8] >> (e % 8)) & 1);
        Get5ToneListCode(t.Code[e], FindBlock(kAddrTone5Code, static_cast<int32_t>(e)), 0, 0, 1);
    }
    Tone5Data = t;
}
