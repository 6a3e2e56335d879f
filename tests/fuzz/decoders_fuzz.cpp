// Fuzz target of the block decoders: arbitrary bytes fill every block of a full
// read and of an embedded-information read, some blocks are then replaced by
// shorter ones, every decoder runs, and the decoded settings must lie in their
// ranges. The encoders then run over what was decoded.
//
// Input: byte 0 selects how many short blocks follow the normal ones; the rest
// is a stream of block bytes, read round and round when it runs out.
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/Records.h"
#include "link/protocol/BlockCodecs.h"
#include "link/protocol/BlockList.h"
#include "link/protocol/CommData.h"
#include "tests/link/RecordRanges.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class Stream {
public:
    Stream(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Next()
    {
        if (size_ == 0)
            return 0xFF;
        const uint8_t v = data_[pos_ % size_];
        ++pos_;
        return v;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

void FillWalkedBlocks(Stream& in)
{
    std::vector<uint8_t> buf(kMaxBlockLength);
    while (NextBlock()) {
        const int n = CommBlocks.CurBlock().Length;
        for (int i = 0; i < n; ++i)
            buf[static_cast<size_t>(i)] = in.Next();
        CommBlocks.StoreCurBlockData(std::span<const uint8_t>(buf.data(), static_cast<size_t>(n)));
    }
}

// Blocks the decoders read; a short block replaces one of them.
constexpr uint16_t kDecodedAddresses[] = {
    kAddrOption,   kAddrDtmfMemory, kAddrDtmfSet,    kAddrDtmfPttBegin, kAddrDtmfPttEnd,
    kAddrTone5PttBegin, kAddrTone5PttEnd, kAddrKillCode, kAddrStunCode, kAddrAlert,
    kAddrScan,     kAddrOptionText, kAddrBookId,     kAddrBookName,    kAddrTone2Code,
    kAddrTone2Set, kAddrTone2Empty, kAddrTone5Code,  kAddrTone5Set,    kAddrTone5Empty,
    kAddrTone5Info, kAddrEmbedded,
};

void AddShortBlocks(Stream& in, int count)
{
    for (int k = 0; k < count; ++k) {
        const uint16_t address = kDecodedAddresses[in.Next() % std::size(kDecodedAddresses)];
        const uint8_t index = in.Next();
        const int length = 1 + in.Next() % kMaxBlockLength;
        std::vector<uint8_t> data(static_cast<size_t>(length));
        for (uint8_t& b : data)
            b = in.Next();
        AddBlockWithData(1, address, data, index, length);
    }
}

void CheckRanges(const char* after)
{
    const std::vector<std::string> bad = record_ranges::OutOfRange();
    if (bad.empty())
        return;
    std::fprintf(stderr, "out of range after %s: %s\n", after, bad.front().c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FileData = FileDataType{};
    SetAllDefault();
    SetFMDefault();
    ChanRefs = ChanRefsType{};
    EmbeddedMessage = EmbeddedMessageType{};

    const int shortBlocks = size > 0 ? data[0] % 8 : 0;
    Stream in(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);

    BuildBlockList(1);
    FillWalkedBlocks(in);
    AddShortBlocks(in, shortBlocks);
    GetAllCommData();
    CheckRanges("a full read");

    BuildBlockList(3);
    FillWalkedBlocks(in);
    AddShortBlocks(in, shortBlocks);
    GetCommDataByEmbeddedMessage();
    CheckRanges("an embedded-information read");

    BuildBlockList(2, SetAllCommData);
    return 0;
}
