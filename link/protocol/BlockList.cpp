/*
 * Builds and walks the ordered list of memory blocks for one transfer, held in the global
 * CommBlocks that the free functions at the end forward to. BuildBlockList clears the list and
 * appends blocks through AddBlock or AddBlockWithData, both of which end in Append. Append also
 * records each block's latest position in a map keyed by address and index, so FindBlock is a hash
 * lookup. NextBlock walks the list from level 4 down to level 1 and copies each block into the
 * current record, and StoreCurBlockData writes read bytes back into both that record and its list
 * entry. In a full read the channel blocks are appended only when the walk reaches level 1.
 */
#include "link/protocol/BlockList.h"

#include <algorithm>

BlockListState CommBlocks;

namespace {

// Bitmap positions 0..503 map to channels 1..504; channels 505 and 506 have blocks but no present
// bit.
constexpr int32_t kPresentChannels = 504;  // channels 1..504 have a present bit

uint32_t Key(uint32_t address, uint32_t index)
{
    // Packs address and index into one map key. Callers limit index to 0..0xFF first, so distinct
    // pairs never collide; for example, 0x0400 / 5 gives 0x040005.
    return (address << 8) | index;
}

bool ValidBlock(int32_t level, int32_t address, int32_t index, int32_t length)
{
    // Limits each field to the width it is cast to in BlockRec and the length to
    // 1..kMaxBlockLength; a rejected call appends nothing.
    return level >= 1 && level <= 4 && address >= 0 && address <= 0xFFFF && index >= 0
           && index <= 0xFF && length >= 1 && length <= kMaxBlockLength;
}

}  // namespace

std::optional<BlockPos> ChannelBlockPos(int32_t FreNo)
{
    if (FreNo >= 1 && FreNo <= kPresentChannels) {
        // Channels fill 200 indices per address. Channel 201 gives e = 200, address 0x0004 + 1 =
        // 0x0005, index 0; channel 504 gives 0x0006, index 103.
        const int32_t e = FreNo - 1;
        return BlockPos{static_cast<uint16_t>(kAddrChannels + e / 200),
                        static_cast<uint8_t>(e % 200)};
    }
    if (FreNo == 505)
        return BlockPos{kAddrVfo1, 0};
    if (FreNo == 506)
        return BlockPos{kAddrVfo2, 0};
    return std::nullopt;
}

std::optional<BitmapPos> ChannelBitmapPos(int32_t Pos)
{
    if (Pos < 0 || Pos > 511)
        return std::nullopt;
    // Each 32-byte block covers 256 positions. Pos 300 gives block index 1, byte 37 % 32 = 5, mask
    // 1 << 4 = 0x10.
    return BitmapPos{static_cast<uint8_t>(Pos / 256), static_cast<uint8_t>((Pos / 8) % 32),
                     static_cast<uint8_t>(1u << (Pos % 8))};
}

bool ChannelBitmapBit(const BlockRec& Map0, const BlockRec& Map1, int32_t Pos)
{
    const auto at = ChannelBitmapPos(Pos);
    if (!at)
        return false;
    const BlockRec& map = at->Index == 0 ? Map0 : Map1;
    // The empty record that FindBlock returns for an absent bitmap has no bytes, so every bit of
    // it reads as 0.
    if (at->Byte >= map.Data.size())
        return false;
    return (map.Data[at->Byte] & at->Mask) != 0;
}

// ---- BlockListState -------------------------------------------------------------

void BlockListState::Clear()
{
    list_.clear();
    last_.clear();
    cur_ = BlockRec{};
    // No block is current and the walk starts at level 4. The -1 makes NextBlock's first scan
    // begin at position 0.
    curIndex_ = -1;
    curLevel_ = 4;
}

int32_t BlockListState::Append(BlockRec&& rec)
{
    const auto pos = static_cast<int32_t>(list_.size());
    // The position is taken before push_back, so it is the index the record lands at. A later
    // block with the same address and index replaces the map entry, so lookups see the newest one.
    last_[Key(rec.Address, rec.Index)] = pos;
    list_.push_back(std::move(rec));
    // The returned count equals the new block's position plus one.
    return BlockCount();
}

void BlockListState::BuildBlockList(int32_t Mode, const std::function<void()>& FillWrite)
{
    Clear();
    mode_ = Mode;
    // A full read holds the 434 fixed blocks plus at most one block for each of the 504 present
    // channels, so this reserve covers the whole read; other modes reserve nothing.
    list_.reserve(Mode == 1 ? kReadFixedBlocks + kPresentChannels : 0);

    // Appends indices 0..count-1 at one address, all with the same level and length.
    const auto run = [this](int32_t level, int32_t address, int32_t count, int32_t length) {
        for (int32_t i = 0; i < count; ++i)
            AddBlock(level, address, i, length);
    };

    switch (Mode) {
    case 1:
        // Level 4: the password block, then the channel-present bitmaps, so the
        // bitmaps hold the radio's bytes before the channel blocks are chosen.
        AddBlock(4, kAddrEmbedded, 1, 32);
        run(4, kAddrChanPresent, 2, 32);
        // Level 1: the fixed blocks in read order.
        run(1, kAddrVfo1, 1, 32);
        run(1, kAddrVfo2, 1, 32);
        run(1, kAddrChanScan, 2, 32);
        run(1, kAddrOption, 1, 32);
        run(1, kAddrDtmfMemory, 16, 16);
        run(1, kAddrDtmfSet, 1, 16);
        run(1, kAddrDtmfPttBegin, 1, 16);
        run(1, kAddrDtmfPttEnd, 1, 16);
        run(1, kAddrTone5PttBegin, 1, 16);
        run(1, kAddrTone5PttEnd, 1, 16);
        run(1, kAddrKillCode, 1, 16);
        run(1, kAddrStunCode, 1, 16);
        run(1, kAddrAlert, 1, 16);
        run(1, kAddrScan, 1, 16);
        run(1, kAddrOptionText, 1, 16);
        for (int32_t i = 0; i < 128; ++i) {
            AddBlock(1, kAddrBookId, i, 5);
            AddBlock(1, kAddrBookName, i, 8);
        }
        run(1, kAddrTone2Code, 32, 16);
        run(1, kAddrTone2Set, 1, 32);
        run(1, kAddrTone2Empty, 1, 16);
        run(1, kAddrTone5Code, 100, 32);
        run(1, kAddrTone5Set, 1, 32);
        run(1, kAddrTone5Empty, 1, 16);
        run(1, kAddrTone5Info, 8, 32);
        // The channel blocks follow when the walk reaches level 1.
        break;
    case 2:
        // The password block is read first; every encoder block is written.
        AddBlock(4, kAddrEmbedded, 1, 32);
        // The encoders append through the free functions, which act on CommBlocks; an empty
        // FillWrite leaves only the password block.
        if (FillWrite)
            FillWrite();
        break;
    case 3:
        // Eight level-1 blocks 0x0800 / 0..7. Levels 4 to 2 are empty, so the walk drops straight
        // through to level 1.
        run(1, kAddrEmbedded, 8, 32);
        break;
    default:
        break;
    }
}

bool BlockListState::NextBlock()
{
    // Each pass scans forward from the current position for the next block at the current level.
    // When none is left, the level drops and the scan restarts from the head of the list.
    while (curLevel_ > 0) {
        // The size is reread on each pass because AddChannelBlocks may have grown the list.
        const auto n = static_cast<int32_t>(list_.size());
        for (int32_t i = curIndex_ + 1; i < n; ++i) {
            if (list_[static_cast<size_t>(i)].Level == curLevel_) {
                curIndex_ = i;
                cur_ = list_[static_cast<size_t>(i)];
                return true;
            }
        }
        NextLevel();
        if (curLevel_ <= 0)
            return false;
        // Channel blocks land after all fixed level-1 blocks, so they are transferred last. By
        // this point the level-4 bitmaps already hold the radio's bytes through StoreCurBlockData.
        if (curLevel_ == 1 && mode_ == 1)
            AddChannelBlocks();
    }
    return false;
}

void BlockListState::NextLevel()
{
    // The -1 makes the next scan start at the head of the list.
    curIndex_ = -1;
    if (curLevel_ > 0)
        --curLevel_;
}

void BlockListState::AddChannelBlocks()
{
    // Copies: the list grows below.
    const BlockRec p0 = FindBlock(kAddrChanPresent, 0);
    const BlockRec p1 = FindBlock(kAddrChanPresent, 1);
    // Ascending bit order gives ascending channel numbers. Positions 0..503 always have a block
    // position, so pos is set.
    for (int32_t e = 0; e < kPresentChannels; ++e) {
        if (!ChannelBitmapBit(p0, p1, e))
            continue;
        const auto pos = ChannelBlockPos(e + 1);
        AddBlock(1, pos->Address, pos->Index, 32);
    }
}

int32_t BlockListState::AddBlock(int32_t Level, int32_t Address, int32_t Index, int32_t Length)
{
    if (!ValidBlock(Level, Address, Index, Length))
        return -1;
    BlockRec rec;
    rec.Level = static_cast<int16_t>(Level);
    rec.Address = static_cast<uint16_t>(Address);
    rec.Index = static_cast<uint8_t>(Index);
    rec.Length = static_cast<int16_t>(Length);
    // Data is zero-filled to Length so that StoreCurBlockData can copy a read block into it.
    rec.Data.assign(static_cast<size_t>(Length), 0);
    return Append(std::move(rec));
}

int32_t BlockListState::AddBlockWithData(int32_t Level, int32_t Address,
                                         std::span<const uint8_t> Data, int32_t Index,
                                         int32_t Length)
{
    // Data longer than Length is accepted; only its first Length bytes are kept.
    if (!ValidBlock(Level, Address, Index, Length) || Data.size() < static_cast<size_t>(Length))
        return -1;
    BlockRec rec;
    rec.Level = static_cast<int16_t>(Level);
    rec.Address = static_cast<uint16_t>(Address);
    rec.Index = static_cast<uint8_t>(Index);
    rec.Length = static_cast<int16_t>(Length);
    rec.Data.assign(Data.begin(), Data.begin() + Length);
    return Append(std::move(rec));
}

int32_t BlockListState::FindBlockIndex(int32_t Address, int32_t Index) const
{
    // Out-of-range values are refused before packing because they would alias another key: address
    // 1, index 0x100 packs to 0x100, the same as address 1, index 0.
    if (Address < 0 || Address > 0xFFFF || Index < 0 || Index > 0xFF)
        return -1;
    const auto it = last_.find(Key(static_cast<uint32_t>(Address), static_cast<uint32_t>(Index)));
    return it == last_.end() ? -1 : it->second;
}

BlockRec BlockListState::FindBlock(int32_t Address, int32_t Index) const
{
    const int32_t i = FindBlockIndex(Address, Index);
    return i < 0 ? BlockRec{} : list_[static_cast<size_t>(i)];
}

bool BlockListState::StoreCurBlockData(std::span<const uint8_t> Data)
{
    // Before the first NextBlock or after Clear, curIndex_ is -1 and nothing is stored.
    if (curIndex_ < 0 || curIndex_ >= BlockCount())
        return false;
    const auto n = static_cast<size_t>(cur_.Length);
    if (Data.size() < n)
        return false;
    std::copy_n(Data.begin(), n, cur_.Data.begin());
    // The list entry is updated too, so FindBlock and AddChannelBlocks see the read bytes after
    // the walk has moved on.
    list_[static_cast<size_t>(curIndex_)].Data = cur_.Data;
    return true;
}

// ---- the program's block list ---------------------------------------------------

void BuildBlockList(int32_t Mode, const std::function<void()>& FillWrite)
{
    // These free functions forward to CommBlocks, the one list shared by the codecs.
    CommBlocks.BuildBlockList(Mode, FillWrite);
}

bool NextBlock()
{
    return CommBlocks.NextBlock();
}

void NextLevel()
{
    CommBlocks.NextLevel();
}

void AddChannelBlocks()
{
    CommBlocks.AddChannelBlocks();
}

int32_t AddBlock(int32_t Level, int32_t Address, int32_t Index, int32_t Length)
{
    return CommBlocks.AddBlock(Level, Address, Index, Length);
}

int32_t AddBlockWithData(int32_t Level, int32_t Address, std::span<const uint8_t> Data,
                         int32_t Index, int32_t Length)
{
    return CommBlocks.AddBlockWithData(Level, Address, Data, Index, Length);
}

BlockRec FindBlock(int32_t Address, int32_t Index)
{
    return CommBlocks.FindBlock(Address, Index);
}
