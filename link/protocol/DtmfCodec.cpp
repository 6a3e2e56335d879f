// DTMF record <-> settings 0x0201/0, PTT-ID begin 0x0203/0, PTT-ID end
// 0x0204/0 and memories 0x0200/0..15 (16 bytes each). The kill and stun codes
// travel in their own blocks, Ani and SendTime in the option block; PttIdMode
// is not sent.
//
// Settings: 0 Separator (10..15), 1 GroupCode (10..15, 0xFF off),
//   2 DecodeResponse, 3 PreSendDelay, 4 FirstDigitDelay, 5 ResetTime,
//   6 own ID length, 7-12 own ID digits as values 0..9, 13 SideTone,
//   14 PostSendDelay, 15 PauseTime.
// Codes: the stored characters (0-9, A-D, E for *, F for #) as ASCII from
//   byte 0, then 0x00; the code ends at the first byte that is no such digit.
#include "link/protocol/BlockCodecs.h"
#include "link/protocol/CodecHelpers.h"
#include "core/CNumber.h"

#include <string>
#include <vector>

using namespace codec;

namespace {

constexpr int kLen = 16;
constexpr std::size_t kOwnIdAt = 7;
constexpr std::size_t kMaxOwnIdDigits = 5;  // bytes 7..11; byte 12 stays 0

bool AllDigits(const std::string& s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return !s.empty();
}

void PutCode(uint16_t address, uint8_t index, const DTMFCodeType& code)
{
    int n = code.Len;
    if (n < 0 || n > kLen)
        n = 0;
    std::string text = TrimFixStr(code.Code);
    if (static_cast<int>(text.size()) < n)
        text.append(static_cast<std::size_t>(n) - text.size(), '0');
    std::vector<uint8_t> b(kLen, 0);
    for (int j = 0; j < n; ++j)
        b[static_cast<std::size_t>(j)] = static_cast<uint8_t>(text[static_cast<std::size_t>(j)]);
    AppendBlock(address, index, b);
}

void GetCode(uint16_t address, uint8_t index, DTMFCodeType& code)
{
    const BlockBytes b = ReadBlock(address, index);
    std::string text;
    for (std::size_t j = 0; j < kLen && IsHexDigitByte(b[j]); ++j)
        text.push_back(static_cast<char>(b[j]));
    code.Len = static_cast<int16_t>(text.size());
    if (text.size() < kLen)
        text.push_back('\0');
    code.Code = text;
}

}  // namespace

bool IsHexDigitByte(uint8_t b)
{
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F');
}

void SetCommDataByDTMF()
{
    RunEncoder("SetCommDataByDTMF", [] {
        const DTMFType d = DTMFData;
        std::vector<uint8_t> b(kLen, 0);
        b[0] = ToByte((d.Separator >= 10 && d.Separator <= 15) ? d.Separator : 14);
        b[1] = ToByte((d.GroupCode >= 10 && d.GroupCode <= 15) ? d.GroupCode : 0xFF);
        b[2] = ToByte(d.DecodeResponse > 2 ? 0 : d.DecodeResponse);
        b[3] = ToByte(d.PreSendDelay);
        b[4] = ToByte(d.FirstDigitDelay > 250 ? 0 : d.FirstDigitDelay);
        b[5] = ToByte(d.ResetTime);

        // Own ID: a number is completed with "0" to three digits, anything that
        // is no number is sent as "000". A number written with other characters
        // than digits (a sign, a point) cannot be sent.
        std::string own = TrimFixStr(d.OwnID);
        if (ParseDouble(own).has_value()) {
            if (!AllDigits(own))
                throw EncodeError("own ID is not made of digits");
            while (own.size() < 3)
                own.push_back('0');
        } else {
            own = "000";
        }
        b[6] = static_cast<uint8_t>(own.size());
        DTMFData.OwnID = own;
        for (std::size_t i = 0; i < own.size(); ++i)
            b[kOwnIdAt + i] = static_cast<uint8_t>(own[i] - '0');

        b[13] = ToByte(d.SideTone);
        b[14] = ToByte(d.PostSendDelay);
        b[15] = ToByte(d.PauseTime);
        AppendBlock(kAddrDtmfSet, 0, b);

        PutCode(kAddrDtmfPttBegin, 0, d.PttIdBegin);
        PutCode(kAddrDtmfPttEnd, 0, d.PttIdEnd);
        for (std::size_t i = 0; i < d.Memory.size(); ++i)
            PutCode(kAddrDtmfMemory, static_cast<uint8_t>(i), d.Memory[i]);
    });
}

void GetCommDataByDTMF()
{
    DTMFType d = DTMFData;
    const BlockBytes b = ReadBlock(kAddrDtmfSet, 0);
    d.Separator = InRange<int16_t>(b[0], 10, 15, 14);
    d.GroupCode = b[1] == 0xFF ? 255 : InRange<int16_t>(b[1], 10, 15, 10);
    d.DecodeResponse = InRange<int16_t>(b[2], 0, 2, 0);
    d.PreSendDelay = InRange<int16_t>(b[3], 1, 250, 20);
    d.FirstDigitDelay = InRange<int16_t>(b[4], 0, 250, 0);
    d.ResetTime = InRange<int16_t>(b[5], 0, 250, 0);

    std::size_t n = b[6];
    n = n < 3 ? 3 : (n > kMaxOwnIdDigits ? kMaxOwnIdDigits : n);
    std::string own;
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t v = b[kOwnIdAt + i];
        if (v > 9) {
            own = "000";
            break;
        }
        own.push_back(static_cast<char>('0' + v));
    }
    d.OwnID = own;

    d.SideTone = InRange<int16_t>(b[13], 0, 1, 0);
    d.PostSendDelay = InRange<int16_t>(b[14], 1, 250, 20);
    d.PauseTime = b[15] == 0 ? 0 : InRange<int16_t>(b[15], 5, 75, 10);

    GetCode(kAddrDtmfPttBegin, 0, d.PttIdBegin);
    GetCode(kAddrDtmfPttEnd, 0, d.PttIdEnd);
    for (std::size_t i = 0; i < d.Memory.size(); ++i)
        GetCode(kAddrDtmfMemory, static_cast<uint8_t>(i), d.Memory[i]);
    DTMFData = d;
}
