// Function options <-> block 0x0100/0.
//
//  byte  field                          byte  field
//   0    DisplayMode                     16   bits: 0 MoniKeyFun, 2 FullBand,
//   1    DisplayStyle1                          3 DTMF Ani, 4 RadioFMOn, 5 MainSel,
//   2    DisplayStyle2                          6 AlarmOn, 7 VoicePrompt (bit 1: 0)
//   3    SquelchLevel2                   17   KeyLock
//   4-5  MemChannel1 (little-endian)     18   TotTime
//   6-7  MemChannel2 (little-endian)     19   PF2Fun
//   8    SquelchLevel1                   20   AutoPowerOff
//   9    ScanTime                        21   BusyLock
//  10    FunKeyTime                      22   DTMF SendTime
//  11    Backlight                       23   PowerSave
//  12    BacklightColor                  24   ToneBurst
//  13    SubDisplayMode                  25   VoxLevel
//  14    0                               26   VoxDelay
//  15    PF1Fun                          27   TailElimMode
//                                        28   bits: 0 FunOperate, 1 InnerFunOperate,
//                                                   3 InitKeyOn (others 0)
//                                        29   0
//                                        30   OptionByte30
//                                        31   TailElim
#include "link/protocol/BlockCodecs.h"
#include "link/protocol/CodecHelpers.h"

#include <vector>

using namespace codec;

namespace {
// The block is 32 bytes. Bytes 14 and 29 are never assigned, so they stay at the vector's initial
// 0.
constexpr int kLen = 32;

// Returns 0 or 1. For example, byte 0x28 gives 1 for bit 3 and for bit 5, and 0 for every other
// bit.
uint8_t Bit(uint8_t byte, int bit)
{
    return static_cast<uint8_t>((byte >> bit) & 1);
}
}  // namespace

void SetCommDataByOption()
{
    RunEncoder("SetCommDataByOption", [] {
        // The block is built from local copies of OptionData and DTMFData taken here, so it
        // reflects the values as they stood when encoding began.
        const OptionDataType o = OptionData;
        const DTMFType d = DTMFData;
        std::vector<uint8_t> b(kLen, 0);
        b[0] = ToByte(o.DisplayMode);
        b[1] = ToByte(o.DisplayStyle1);
        b[2] = ToByte(o.DisplayStyle2);
        b[3] = ToByte(o.SquelchLevel2);
        // Little-endian: the low byte comes from the mask and the high byte from dividing by 256.
        // For example, 300 gives b[4] = 44 and b[5] = 1.
        b[4] = static_cast<uint8_t>(o.MemChannel1 & 0xFF);
        b[5] = ToByte(o.MemChannel1 / 256);
        b[6] = static_cast<uint8_t>(o.MemChannel2 & 0xFF);
        b[7] = ToByte(o.MemChannel2 / 256);
        b[8] = ToByte(o.SquelchLevel1);
        b[9] = ToByte(o.ScanTime);
        b[10] = ToByte(o.FunKeyTime);
        b[11] = ToByte(o.Backlight);
        b[12] = ToByte(o.BacklightColor);
        b[13] = ToByte(o.SubDisplayMode);
        // The FileData bytes (PF1Fun, PF2Fun, OptionByte30) go out as stored, without passing
        // through ToByte.
        b[15] = FileData.PF1Fun;
        // Each flag's ToBit result is shifted to its own bit, and bit 1 stays 0. If only
        // MoniKeyFun and VoicePrompt give 1, the byte is 0x81.
        b[16] = static_cast<uint8_t>(ToBit(o.MoniKeyFun) | ToBit(o.FullBand) << 2
                                     | ToBit(d.Ani) << 3 | ToBit(FileData.RadioFMOn) << 4
                                     | ToBit(o.MainSel) << 5 | ToBit(o.AlarmOn) << 6
                                     | ToBit(o.VoicePrompt) << 7);
        b[17] = ToByte(o.KeyLock);
        b[18] = ToByte(o.TotTime);
        b[19] = FileData.PF2Fun;
        b[20] = ToByte(o.AutoPowerOff);
        b[21] = ToByte(o.BusyLock);
        b[22] = ToByte(d.SendTime);
        b[23] = ToByte(o.PowerSave);
        b[24] = ToByte(o.ToneBurst);
        b[25] = ToByte(o.VoxLevel);
        b[26] = ToByte(o.VoxDelay);
        b[27] = ToByte(o.TailElimMode);
        // Bit 2 and bits 4 to 7 of byte 28 stay 0.
        b[28] = static_cast<uint8_t>(ToBit(o.FunOperate) | ToBit(o.InnerFunOperate) << 1
                                     | ToBit(o.InitKeyOn) << 3);
        b[30] = FileData.OptionByte30;
        b[31] = ToByte(o.TailElim);
        AppendBlock(kAddrOption, 0, b);
    });
}

void GetCommDataByOption()
{
    const BlockBytes b = ReadBlock(kAddrOption, 0);
    // This is a reference, so OptionData is overwritten field by field in place, unlike the
    // encoder, which works from a copy.
    OptionDataType& o = OptionData;
    // Each byte passes through InRange with its own bounds and fallback. Most fallbacks are 0, but
    // DTMF SendTime uses 1. Bytes 14 and 29 are not read.
    o.DisplayMode = InRange<int16_t>(b[0], 0, 2, 0);
    o.DisplayStyle1 = InRange<int16_t>(b[1], 0, 1, 0);
    o.DisplayStyle2 = InRange<int16_t>(b[2], 0, 1, 0);
    o.SquelchLevel2 = InRange<int16_t>(b[3], 0, 9, 0);
    // The memory channels are rebuilt from the low/high byte pairs at 4-5 and 6-7 that the encoder
    // wrote.
    o.MemChannel1 = ChannelRefFromBytes(b[4], b[5]);
    o.MemChannel2 = ChannelRefFromBytes(b[6], b[7]);
    o.SquelchLevel1 = InRange<int16_t>(b[8], 0, 9, 0);
    o.ScanTime = InRange<int16_t>(b[9], 0, 3, 0);
    o.FunKeyTime = InRange<int16_t>(b[10], 0, 4, 0);
    o.Backlight = InRange<int16_t>(b[11], 0, 4, 0);
    o.BacklightColor = InRange<int16_t>(b[12], 0, 2, 0);
    o.SubDisplayMode = InRange<int16_t>(b[13], 0, 2, 0);
    FileData.PF1Fun = InRange<uint8_t>(b[15], 0, 5, 0);
    // The bits are read back from the same positions the encoder packed them into. Bit 1 of byte
    // 16 and bit 2 of byte 28 are ignored.
    o.MoniKeyFun = Bit(b[16], 0);
    o.FullBand = Bit(b[16], 2);
    // Decoding also writes into DTMFData and FileData (Ani, SendTime, RadioFMOn, PF1Fun, PF2Fun
    // and OptionByte30), so reading this block changes those records too.
    DTMFData.Ani = Bit(b[16], 3);
    FileData.RadioFMOn = Bit(b[16], 4);
    o.MainSel = Bit(b[16], 5);
    o.AlarmOn = Bit(b[16], 6);
    o.VoicePrompt = Bit(b[16], 7);
    o.KeyLock = InRange<int16_t>(b[17], 0, 1, 0);
    o.TotTime = InRange<int16_t>(b[18], 0, 30, 0);
    FileData.PF2Fun = InRange<uint8_t>(b[19], 0, 5, 0);
    o.AutoPowerOff = InRange<int16_t>(b[20], 0, 3, 0);
    o.BusyLock = InRange<int16_t>(b[21], 0, 2, 0);
    DTMFData.SendTime = InRange<int16_t>(b[22], 0, 4, 1);
    o.PowerSave = InRange<int16_t>(b[23], 0, 2, 0);
    o.ToneBurst = InRange<int16_t>(b[24], 0, 4, 0);
    o.VoxLevel = InRange<int16_t>(b[25], 0, 9, 0);
    o.VoxDelay = InRange<int16_t>(b[26], 0, 25, 0);
    o.TailElimMode = InRange<int16_t>(b[27], 0, 4, 0);
    o.FunOperate = Bit(b[28], 0);
    o.InnerFunOperate = Bit(b[28], 1);
    o.InitKeyOn = Bit(b[28], 3);
    FileData.OptionByte30 = InRange<uint8_t>(b[30], 0, 1, 0);
    o.TailElim = InRange<int16_t>(b[31], 0, 2, 0);
}
