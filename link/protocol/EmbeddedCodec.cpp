// Embedded information blocks 0x0800/0..6 (32 bytes each) -> EmbeddedMessage.
//
//  block  bytes   field
//    0     7      BandIndex
//    0     9-12   AreaCode (ends at 0x00 or 0xFF)
//    0    16-31   SerialNo
//    1     0-15   ProductDate
//    1    16-23   ManufactureCode
//    1    24-27   UserCode          (bytes 28-31: the radio's password)
//    2     0-15   MaintainDate
//    2    16-31   DealerCode
//    3     0-15   StockDate
//    3    16-31   SellDate
//    4     0-15   Seller
//    4    16-31   Description 1-16  }
//    5     0-31   Description 17-48 } one text of 64 bytes
//    6     0-15   Description 49-64 }
// A text ends at its first 0x00 byte or at the end of its bytes.
#include "link/protocol/BlockCodecs.h"
#include "link/protocol/CodecHelpers.h"

#include <array>
#include <string>

using namespace codec;

namespace {

constexpr int kBandVariants = 18;

// The text of bytes [from, from + count) of b, ended by the first 0x00,
// trimmed, followed by one NUL.
std::string TextOf(const BlockBytes& b, std::size_t from, std::size_t count)
{
    std::string raw;
    for (std::size_t i = from; i < from + count; ++i) {
        if (b[i] == 0x00)
            break;
        raw.push_back(static_cast<char>(b[i]));
    }
    return TrimFixStr(raw) + std::string(1, '\0');
}

}  // namespace

void GetCommDataByEmbeddedMessage()
{
    std::array<BlockBytes, 7> blk{ReadBlock(kAddrEmbedded, 0), ReadBlock(kAddrEmbedded, 1),
                                  ReadBlock(kAddrEmbedded, 2), ReadBlock(kAddrEmbedded, 3),
                                  ReadBlock(kAddrEmbedded, 4), ReadBlock(kAddrEmbedded, 5),
                                  ReadBlock(kAddrEmbedded, 6)};
    EmbeddedMessageType& m = EmbeddedMessage;

    m.BandIndex = InRange<int16_t>(blk[0][7], 0, kBandVariants - 1, 0);

    std::string area;
    for (std::size_t i = 9; i <= 12; ++i) {
        const uint8_t c = blk[0][i];
        if (c == 0x00 || c == 0xFF)
            break;
        area.push_back(static_cast<char>(c));
    }
    m.AreaCode = area + std::string(1, '\0');

    m.SerialNo = TextOf(blk[0], 16, 16);
    m.ProductDate = TextOf(blk[1], 0, 16);
    m.ManufactureCode = TextOf(blk[1], 16, 8);
    m.UserCode = TextOf(blk[1], 24, 4);
    m.MaintainDate = TextOf(blk[2], 0, 16);
    m.DealerCode = TextOf(blk[2], 16, 16);
    m.StockDate = TextOf(blk[3], 0, 16);
    m.SellDate = TextOf(blk[3], 16, 16);
    m.Seller = TextOf(blk[4], 0, 16);

    std::string description;
    const auto append = [&description](const BlockBytes& b, std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            description.push_back(static_cast<char>(b[i]));
    };
    append(blk[4], 16, 16);
    append(blk[5], 0, 32);
    append(blk[6], 0, 16);
    const std::size_t end = description.find('\0');
    if (end != std::string::npos)
        description.resize(end);
    m.Description = TrimFixStr(description) + std::string(1, '\0');
}
