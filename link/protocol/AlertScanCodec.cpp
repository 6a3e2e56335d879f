// Emergency alert <-> 0x0300/0, scan <-> 0x0301/0, the two 8-character option
// texts <-> 0x0302/0 (16 bytes each).
//
// Alert: 0 AlarmMode, 1 IdCodeType, 2 IdCode, 3 AlarmTime, 4 TxTime, 5 RxTime,
//        6 ChannelSelect, 7 always 0, 8-9 AlertChannel (little-endian),
//        10 Cycles, 11 LoneWorkerOn, 12 PreAlertTime, 13 LoneWorkerTime, 14-15 0.
// Scan:  0 ScanMode, 1 PriorityMode, 2 RevertChannel, 3 ScanBackTimeA,
//        4 ScanBackTimeB, 5 RxResumeDelay, 6 TxResumeDelay, 7 ScanType,
//        8 ScanEntryTone, 9 WaitTime, 10-11 PriorityChannel1,
//        12-13 PriorityChannel2, 14-15 0.
// Texts: 0-7 OptionText8A, 8-15 OptionText8B, padded with spaces; on reading
//        a 0x00 or 0xFF byte ends a text.
#include "link/protocol/BlockCodecs.h"
#include "link/protocol/CodecHelpers.h"

#include <string>
#include <vector>

using namespace codec;

namespace {

// Every block here is 16 bytes; encoders start from zeros, so bytes they never set (alert byte 7,
// bytes 14-15) go out as 0.
constexpr int kLen = 16;

// Highest ID code of each ID code type: none (0), DTMF memory M1..M16 (1),
// five-tone list code 1..100 (2).
long MaxIdCode(uint8_t idCodeType)
{
    // An unknown type allows only 0, so a decoded ID code survives only under type 1 or 2: type 1
    // with byte 20 lies outside 0..15 and reads as 0.
    switch (idCodeType) {
    case 1: return 15;
    case 2: return 99;
    default: return 0;
    }
}

// Writes the trimmed text into 8 bytes at `at`, cutting it after 8 characters and filling the rest
// with spaces: "AB" gives 'A', 'B' and six 0x20 bytes.
void PutText8(std::vector<uint8_t>& b, std::size_t at, const FixStr<8>& field)
{
    const std::string t = TrimFixStr(field);
    for (std::size_t k = 0; k < 8; ++k)
        b[at + k] = k < t.size() ? static_cast<uint8_t>(t[k]) : 0x20;
}

}  // namespace

void SetCommDataByAlert()
{
    // The block is appended only when the lambda gets to AppendBlock.
    RunEncoder("SetCommDataByAlert", [] {
        const AlertDataType& a = AlertData;
        std::vector<uint8_t> b(kLen, 0);
        b[0] = a.AlarmMode;
        b[1] = a.IdCodeType;
        b[2] = a.IdCode;
        b[3] = a.AlarmTime;
        b[4] = a.TxTime;
        b[5] = a.RxTime;
        b[6] = a.ChannelSelect;
        // Fills bytes 8-9; byte 7 keeps its zero.
        PutChannelRef(b, 8, ChanRefs.AlertChannel);
        b[10] = a.Cycles;
        b[11] = a.LoneWorkerOn;
        b[12] = a.PreAlertTime;
        b[13] = a.LoneWorkerTime;
        AppendBlock(kAddrAlert, 0, b);
    });
}

void GetCommDataByAlert()
{
    // A missing or short block reads as zeros, so the range checks below give defaults: byte 13
    // read as 0 makes LoneWorkerTime 5.
    const BlockBytes b = ReadBlock(kAddrAlert, 0);
    AlertDataType& a = AlertData;
    a.AlarmMode = InRange<uint8_t>(b[0], 0, 3, 0);
    a.IdCodeType = InRange<uint8_t>(b[1], 0, 2, 0);
    // Must follow the IdCodeType line, since the bound comes from the type already checked rather
    // than from the raw byte.
    a.IdCode = InRange<uint8_t>(b[2], 0, MaxIdCode(a.IdCodeType), 0);
    // The timing bytes take any value 0..255 and are stored as read.
    a.AlarmTime = b[3];
    a.TxTime = b[4];
    a.RxTime = b[5];
    a.ChannelSelect = InRange<uint8_t>(b[6], 0, 1, 0);
    ChanRefs.AlertChannel = ChannelRefFromBytes(b[8], b[9]);
    a.Cycles = b[10];
    a.LoneWorkerOn = InRange<uint8_t>(b[11], 0, 1, 0);
    // Both ends are excluded: 0 or 255 becomes 1.
    a.PreAlertTime = InRange<uint8_t>(b[12], 1, 254, 1);
    a.LoneWorkerTime = InRange<uint8_t>(b[13], 5, 255, 5);
}

void SetCommDataByScan()
{
    RunEncoder("SetCommDataByScan", [] {
        const ScanDataType& s = ScanData;
        std::vector<uint8_t> b(kLen, 0);
        b[0] = s.ScanMode;
        b[1] = s.PriorityMode;
        b[2] = s.RevertChannel;
        b[3] = s.ScanBackTimeA;
        b[4] = s.ScanBackTimeB;
        b[5] = s.RxResumeDelay;
        b[6] = s.TxResumeDelay;
        b[7] = s.ScanType;
        b[8] = s.ScanEntryTone;
        b[9] = s.WaitTime;
        PutChannelRef(b, 10, ChanRefs.PriorityChannel1);
        PutChannelRef(b, 12, ChanRefs.PriorityChannel2);
        AppendBlock(kAddrScan, 0, b);
    });
}

void GetCommDataByScan()
{
    const BlockBytes b = ReadBlock(kAddrScan, 0);
    ScanDataType& s = ScanData;
    s.ScanMode = InRange<uint8_t>(b[0], 0, 1, 0);
    s.PriorityMode = InRange<uint8_t>(b[1], 0, 3, 0);
    // RevertChannel is kept only in 0..7; any other byte becomes 0.
    s.RevertChannel = InRange<uint8_t>(b[2], 0, 7, 0);
    // Outside 0..45 gives 5, not 0: 46 reads as 5.
    s.ScanBackTimeA = InRange<uint8_t>(b[3], 0, 45, 5);
    s.ScanBackTimeB = InRange<uint8_t>(b[4], 0, 45, 5);
    s.RxResumeDelay = InRange<uint8_t>(b[5], 0, 49, 0);
    s.TxResumeDelay = InRange<uint8_t>(b[6], 0, 49, 0);
    s.ScanType = InRange<uint8_t>(b[7], 0, 3, 0);
    s.ScanEntryTone = InRange<uint8_t>(b[8], 0, 1, 0);
    // WaitTime is not checked and keeps any byte.
    s.WaitTime = b[9];
    // Each priority channel is built from two bytes, low byte first.
    ChanRefs.PriorityChannel1 = ChannelRefFromBytes(b[10], b[11]);
    ChanRefs.PriorityChannel2 = ChannelRefFromBytes(b[12], b[13]);
}

void SetCommDataByOptionText()
{
    RunEncoder("SetCommDataByOptionText", [] {
        std::vector<uint8_t> b(kLen, 0);
        // The two texts sit side by side, at bytes 0-7 and 8-15.
        PutText8(b, 0, OptionData.OptionText8A);
        PutText8(b, 8, OptionData.OptionText8B);
        AppendBlock(kAddrOptionText, 0, b);
    });
}

void GetCommDataByOptionText()
{
    const BlockBytes b = ReadBlock(kAddrOptionText, 0);
    // Each text starts at its own offset (0, then 8) within the same 16 bytes.
    OptionData.OptionText8A = TextAt<8>(b, 0);
    OptionData.OptionText8B = TextAt<8>(b, 8);
}
