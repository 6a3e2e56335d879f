// Two-tone record <-> settings 0x0501/0 (32 bytes), empty-code bitmap
// 0x0502/0 (16) and code entries 0x0500/0..31 (16). Tones are 0.1 Hz units;
// every 16-bit value goes out low byte first.
//
// Settings: 3-4 third tone, 8-9 fourth tone, 10-12 decode coefficients of the
//   first sequence tone (whole, half, third), 13-14 first sequence tone,
//   15-17 coefficients of the second, 18-19 second sequence tone,
//   20 DecodeResponse, 21-24 Time1..Time4, 25 ResetTime, 26 SideTone,
//   27 Sequence; every other byte 0.
// Bitmap: bit e % 8 of byte e / 8 is the Empty flag of entry e + 1.
// Code entry: 0-1 counter of tone 1, 2-3 counter of tone 2, 4-5 tone 1,
//   6-7 tone 2, 8-14 name (spaces after it; seven 0x00 for no name), 15 0.
#include "link/protocol/BlockCodecs.h"
#include "link/protocol/CodecHelpers.h"
#include "core/CNumber.h"

#include <cmath>
#include <string>
#include <vector>

using namespace codec;

namespace {

constexpr int kSetLen = 32;
constexpr int kBitmapLen = 16;
constexpr int kCodeLen = 16;
constexpr int kNameLen = 7;
constexpr int32_t kMaxCounter = 65535;
constexpr int kMaxSequence = 14;

int32_t Tone(uint8_t hi, uint8_t lo)
{
    return hi * 256 + lo;
}

void SplitCounter(int32_t counter, uint8_t& hi, uint8_t& lo)
{
    if (counter < 0 || counter > kMaxCounter)
        throw EncodeError("two-tone counter does not fit two bytes");
    hi = static_cast<uint8_t>(counter / 256);
    lo = static_cast<uint8_t>(counter % 256);
}

// Settings bytes 3-19, carried as they are; bytes 20-27 are checked on
// reading and stay with the encoder and the decoder.
template <class IO, RecordOf<Tone2Type> R>
void SettingsTones(IO& io, R& t)
{
    io.Byte(3, t.Freq3Lo);
    io.Byte(4, t.Freq3Hi);
    io.Byte(8, t.Freq4Lo);
    io.Byte(9, t.Freq4Hi);
    io.Byte(10, t.Coef1);
    io.Byte(11, t.Coef1Half);
    io.Byte(12, t.Coef1Third);
    io.Byte(13, t.Freq1Lo);
    io.Byte(14, t.Freq1Hi);
    io.Byte(15, t.Coef2);
    io.Byte(16, t.Coef2Half);
    io.Byte(17, t.Coef2Third);
    io.Byte(18, t.Freq2Lo);
    io.Byte(19, t.Freq2Hi);
}

// Code entry bytes 0-7, carried as they are.
template <class IO, RecordOf<Tone2CodeType> R>
void CodeTones(IO& io, R& c)
{
    io.Byte(0, c.Count1Lo);
    io.Byte(1, c.Count1Hi);
    io.Byte(2, c.Count2Lo);
    io.Byte(3, c.Count2Hi);
    io.Byte(4, c.Tone1Lo);
    io.Byte(5, c.Tone1Hi);
    io.Byte(6, c.Tone2Lo);
    io.Byte(7, c.Tone2Hi);
}

// A sequence tone as the radio's detector takes it: a 16-bit signed value, so
// 3276.8 Hz or more cannot be sent.
int32_t SequenceTone(uint8_t hi, uint8_t lo)
{
    const int32_t f = Tone(hi, lo);
    if (f > 32767)
        throw EncodeError("two-tone sequence tone too high");
    return f;
}

}  // namespace

int32_t Get2ToneCount(int32_t F)
{
    if (F <= 0)
        return 0;
    return static_cast<int32_t>(RoundHalfEvenToInt(36000000.0 / (F * 0.2)));
}

int32_t Get2ToneCodeCount(int32_t F)
{
    if (F <= 0)
        return 0;
    return static_cast<int32_t>(RoundHalfEvenToInt(36000000.0 / (F * 1.6)));
}

int16_t Get2ToneCoef(int32_t F, int Divisor)
{
    if (Divisor < 1)
        Divisor = 1;
    const double f = F * 0.1;
    const double x = f * 254.0 / (6500000.0 / 256.0 / 3.0);
    const double k = RoundHalfEven(x / Divisor);
    const auto c = static_cast<int>(RoundHalfEvenToInt(std::cos(k * 6.28 / 254.0) * 128.0));
    return static_cast<int16_t>(c < 0 ? c + 256 : c);
}

void Set2ToneCount()
{
    Tone2Type t = Tone2Data;
    SplitCounter(Get2ToneCount(Tone(t.Freq1Hi, t.Freq1Lo)), t.Count1Hi, t.Count1Lo);
    const int32_t f2 = Tone(t.Freq2Hi, t.Freq2Lo);
    SplitCounter(f2 > 0 ? Get2ToneCount(f2) : 0, t.Count2Hi, t.Count2Lo);
    for (Tone2CodeType& c : t.Code) {
        if (c.Empty != 0)
            continue;
        SplitCounter(Get2ToneCodeCount(Tone(c.Tone1Hi, c.Tone1Lo)), c.Count1Hi, c.Count1Lo);
        SplitCounter(Get2ToneCodeCount(Tone(c.Tone2Hi, c.Tone2Lo)), c.Count2Hi, c.Count2Lo);
    }
    Tone2Data = t;
}

void SetCommDataBy2Tone()
{
    RunEncoder("SetCommDataBy2Tone", [] {
        Set2ToneCount();
        Tone2Type t = Tone2Data;
        const int32_t f1 = SequenceTone(t.Freq1Hi, t.Freq1Lo);
        const int32_t f2 = SequenceTone(t.Freq2Hi, t.Freq2Lo);
        t.Coef1 = Get2ToneCoef(f1, 1);
        t.Coef1Half = Get2ToneCoef(f1, 2);
        t.Coef1Third = Get2ToneCoef(f1, 3);
        t.Coef2 = Get2ToneCoef(f2, 1);
        t.Coef2Half = Get2ToneCoef(f2, 2);
        t.Coef2Third = Get2ToneCoef(f2, 3);

        std::vector<uint8_t> s(kSetLen, 0);
        BlockOut settings(s);
        SettingsTones(settings, t);
        s[20] = t.DecodeResponse;
        s[21] = t.Time1;
        s[22] = t.Time2;
        s[23] = t.Time3;
        s[24] = t.Time4;
        s[25] = t.ResetTime;
        s[26] = t.SideTone;
        s[27] = t.Sequence;
        AppendBlock(kAddrTone2Set, 0, s);

        std::vector<uint8_t> bitmap(kBitmapLen, 0);
        for (std::size_t e = 0; e < t.Code.size(); ++e)
            if (t.Code[e].Empty != 0)  // any non-zero flag marks a free entry
                bitmap[e / 8] |= static_cast<uint8_t>(1u << (e % 8));
        AppendBlock(kAddrTone2Empty, 0, bitmap);

        for (std::size_t e = 0; e < t.Code.size(); ++e) {
            const Tone2CodeType& c = t.Code[e];
            std::vector<uint8_t> b(kCodeLen, 0);
            BlockOut tones(b);
            CodeTones(tones, c);
            PutName(b, 8, c.Name);
            AppendBlock(kAddrTone2Code, static_cast<uint8_t>(e), b);
        }
    });
}

void GetCommDataBy2Tone()
{
    Tone2Type t;  // every byte 0, every name of NUL characters
    const BlockBytes s = ReadBlock(kAddrTone2Set, 0);
    BlockIn settings(s);
    SettingsTones(settings, t);
    t.DecodeResponse = InRange<uint8_t>(s[20], 0, 2, 0);
    t.Time1 = InRange<uint8_t>(s[21], 5, 100, 5);
    t.Time2 = InRange<uint8_t>(s[22], 5, 100, 5);
    t.Time3 = InRange<uint8_t>(s[23], 5, 100, 10);
    t.Time4 = InRange<uint8_t>(s[24], 0, 20, 0);
    t.ResetTime = InRange<uint8_t>(s[25], 0, 250, 0);
    t.SideTone = InRange<uint8_t>(s[26], 0, 1, 0);
    t.Sequence = InRange<uint8_t>(s[27], 0, kMaxSequence, 0);

    const BlockBytes bitmap = ReadBlock(kAddrTone2Empty, 0);
    for (std::size_t e = 0; e < t.Code.size(); ++e)
        t.Code[e].Empty = static_cast<int16_t>((bitmap[e / 8] >> (e % 8)) & 1);

    for (std::size_t e = 0; e < t.Code.size(); ++e) {
        Tone2CodeType& c = t.Code[e];
        const BlockBytes b = ReadBlock(kAddrTone2Code, static_cast<uint8_t>(e));
        BlockIn tones(b);
        CodeTones(tones, c);
        c.Name = TextAt<kNameLen>(b, 8);
    }
    Tone2Data = t;
}
