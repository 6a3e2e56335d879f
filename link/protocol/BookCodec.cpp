// Remote kill and stun codes <-> 0x0207/0 and 0x0208/0; communication book
// <-> 0x0400/i (call IDs) and 0x0401/i (names), i = 0..127.
//
// Kill / stun (16 bytes): bytes 0-6 up to 14 digits, two per byte, the earlier
// digit in the high nibble (an odd count leaves the last low nibble 0); byte 7
// the digit count 0..14; bytes 8-15 zero. A longer code refuses the write.
// Call ID (5 bytes): ASCII digits, then 0x00; five 0x00 for no valid ID.
// Name (8 bytes): up to 6 characters, then 0x00 up to byte 7.
#include "link/protocol/BlockCodecs.h"
#include "link/protocol/CodecHelpers.h"
#include "core/RecordDefaults.h"

#include <string>
#include <vector>

using namespace codec;

namespace {

constexpr int kCodeLen = 16;
constexpr int kMaxKillDigits = 14;
constexpr int kIdLen = 5;
constexpr int kNameLen = 8;

void PutKillStunCode(uint16_t address, const DTMFCodeType& code)
{
    // A longer code (from a data file) does not fit the block: the write is refused.
    const int n = code.Len;
    if (n < 0 || n > kMaxKillDigits)
        throw EncodeError("kill or stun code longer than 14 digits");
    std::string text = TrimFixStr(code.Code);
    // Digits the text lacks are sent as 0, as for the other DTMF codes.
    if (static_cast<int>(text.size()) < n)
        text.append(static_cast<std::size_t>(n) - text.size(), '0');
    std::vector<uint8_t> b(kCodeLen, 0);
    b[7] = static_cast<uint8_t>(n);
    for (int i = 0; i < n; ++i) {
        const uint8_t digit = HexDigitOrThrow(text[static_cast<std::size_t>(i)]);
        b[static_cast<std::size_t>(i / 2)] |= static_cast<uint8_t>(i % 2 == 0 ? digit << 4 : digit);
    }
    AppendBlock(address, 0, b);
}

void GetKillStunCode(uint16_t address, DTMFCodeType& code)
{
    const BlockBytes b = ReadBlock(address, 0);
    int n = b[7];
    if (n > kMaxKillDigits)
        n = 0;
    std::string text;
    for (int i = 0; i < (n + 1) / 2; ++i)
        text += ByteToHex2(b[static_cast<std::size_t>(i)]);
    text.resize(static_cast<std::size_t>(n));
    if (text.size() <= 13)
        text.push_back('\0');
    code.Len = static_cast<int16_t>(n);
    code.Code = text;
}

bool AllDigits(const std::string& s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

void SetCommDataByKillStunCode()
{
    RunEncoder("SetCommDataByKillStunCode", [] {
        PutKillStunCode(kAddrKillCode, DTMFData.KillCode);
        PutKillStunCode(kAddrStunCode, DTMFData.StunCode);
    });
}

void GetCommDataByKillStunCode()
{
    DTMFType d = DTMFData;
    GetKillStunCode(kAddrKillCode, d.KillCode);
    GetKillStunCode(kAddrStunCode, d.StunCode);
    DTMFData = d;
}

void SetCommDataByDTMFCommuBook()
{
    RunEncoder("SetCommDataByDTMFCommuBook", [] {
        SortBookData();
        for (int i = 0; i < kBookEntryCount; ++i) {
            const BookEntryType& e = BookData[static_cast<std::size_t>(i)];
            const auto index = static_cast<uint8_t>(i);

            std::vector<uint8_t> id(kIdLen, 0);
            const std::string callId = TrimFixStr(e.CallID);
            if (!callId.empty() && AllDigits(callId))
                for (std::size_t k = 0; k < callId.size() && k < kIdLen; ++k)
                    id[k] = static_cast<uint8_t>(callId[k]);

            std::vector<uint8_t> name(kNameLen, 0);
            const std::string text = TrimFixStr(e.Name);
            for (std::size_t k = 0; k < text.size() && k < kNameLen - 1; ++k)
                name[k] = static_cast<uint8_t>(text[k]);

            AppendBlock(kAddrBookId, index, id);
            AppendBlock(kAddrBookName, index, name);
        }
    });
}

void GetCommDataByDTMFCommuBook()
{
    for (int i = 0; i < kBookEntryCount; ++i) {
        const auto index = static_cast<uint8_t>(i);
        const BlockBytes idBytes = ReadBlock(kAddrBookId, index);
        const BlockBytes nameBytes = ReadBlock(kAddrBookName, index);

        std::string id;
        for (std::size_t k = 0; k < kIdLen; ++k) {
            const uint8_t c = idBytes[k];
            if (c < '0' || c > '9') {
                id.push_back('\0');
                break;
            }
            id.push_back(static_cast<char>(c));
        }

        std::string raw;
        for (std::size_t k = 0; k < kNameLen; ++k) {
            const uint8_t c = nameBytes[k];
            if (c == 0xFF) {
                raw.push_back('\0');
                break;
            }
            raw.push_back(static_cast<char>(c));
        }
        std::string name = TrimFixStr(raw);
        if (name.size() <= 7)
            name.push_back('\0');

        BookEntryType e;
        e.Index = static_cast<int16_t>(i);
        e.CallID = id;
        e.Name = name;
        BookData[static_cast<std::size_t>(i)] = e;
    }
}
