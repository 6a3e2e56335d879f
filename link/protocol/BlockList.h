// The block list: the map of the radio's memory that one transfer walks.
//
// The radio's memory is reached in blocks, each named by a 16-bit address and
// an 8-bit index and holding 1 to 32 data bytes. A transfer builds the list of
// every block it reads or writes, in transfer order, and walks it level by
// level: level 4 first, level 1 last (levels 3 and 2 stay empty). The frame
// layer names the current block in its frames and stores read data into it;
// the block codecs fill the list before a write and look blocks up after a
// read.
//
// Memory map (all blocks of a full read are at level 1 unless noted):
//
//   0x0800 / 1        32  level 4  embedded information block 1; bytes 28-31 hold
//                                  the radio's password (read first in read and write)
//   0x0002 / 0, 1     32  level 4  channel-present bitmaps (channels 1-256, 257-504)
//   0x0000 / 0        32           channel 505 "VFO1"
//   0x0001 / 0        32           channel 506 "VFO2"
//   0x0003 / 0, 1     32           scan bitmaps
//   0x0100 / 0        32           function options
//   0x0200 / 0-15     16           DTMF code memories 1-16
//   0x0201 / 0        16           DTMF settings
//   0x0203 / 0        16           DTMF PTT-ID begin code
//   0x0204 / 0        16           DTMF PTT-ID end code
//   0x0205 / 0        16           five-tone PTT-ID begin code
//   0x0206 / 0        16           five-tone PTT-ID end code
//   0x0207 / 0        16           remote kill code
//   0x0208 / 0        16           remote stun code
//   0x0300 / 0        16           emergency alert
//   0x0301 / 0        16           scan
//   0x0302 / 0        16           two option texts
//   0x0400 / 0-127     5           communication book call IDs  } read as pairs
//   0x0401 / 0-127     8           communication book names     } 0x0400/i, 0x0401/i
//   0x0500 / 0-31     16           two-tone codes
//   0x0501 / 0        32           two-tone settings
//   0x0502 / 0        16           two-tone empty-code bitmap
//   0x0600 / 0-99     32           five-tone codes
//   0x0601 / 0        32           five-tone settings
//   0x0602 / 0        16           five-tone empty-code bitmap
//   0x0603 / 0-7      32           five-tone information codes
//   0x0004 / 0-199    32           channels 1-200      } a read adds these last,
//   0x0005 / 0-199    32           channels 201-400    } only for the channels the
//   0x0006 / 0-103    32           channels 401-504    } present bitmaps mark
//   0x0800 / 0-7      32           embedded information (embedded-information read)
//
// Address 0x0202 is not used.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

// Block addresses of the memory map.
inline constexpr uint16_t kAddrVfo1 = 0x0000;
inline constexpr uint16_t kAddrVfo2 = 0x0001;
inline constexpr uint16_t kAddrChanPresent = 0x0002;
inline constexpr uint16_t kAddrChanScan = 0x0003;
inline constexpr uint16_t kAddrChannels = 0x0004;  // 0x0004..0x0006, 200 channels each
inline constexpr uint16_t kAddrOption = 0x0100;
inline constexpr uint16_t kAddrDtmfMemory = 0x0200;
inline constexpr uint16_t kAddrDtmfSet = 0x0201;
inline constexpr uint16_t kAddrDtmfPttBegin = 0x0203;
inline constexpr uint16_t kAddrDtmfPttEnd = 0x0204;
inline constexpr uint16_t kAddrTone5PttBegin = 0x0205;
inline constexpr uint16_t kAddrTone5PttEnd = 0x0206;
inline constexpr uint16_t kAddrKillCode = 0x0207;
inline constexpr uint16_t kAddrStunCode = 0x0208;
inline constexpr uint16_t kAddrAlert = 0x0300;
inline constexpr uint16_t kAddrScan = 0x0301;
inline constexpr uint16_t kAddrOptionText = 0x0302;
inline constexpr uint16_t kAddrBookId = 0x0400;
inline constexpr uint16_t kAddrBookName = 0x0401;
inline constexpr uint16_t kAddrTone2Code = 0x0500;
inline constexpr uint16_t kAddrTone2Set = 0x0501;
inline constexpr uint16_t kAddrTone2Empty = 0x0502;
inline constexpr uint16_t kAddrTone5Code = 0x0600;
inline constexpr uint16_t kAddrTone5Set = 0x0601;
inline constexpr uint16_t kAddrTone5Empty = 0x0602;
inline constexpr uint16_t kAddrTone5Info = 0x0603;
inline constexpr uint16_t kAddrEmbedded = 0x0800;  // index 1 carries the password

inline constexpr int16_t kMaxBlockLength = 32;

// Number of fixed blocks of a full read (before the channel blocks).
inline constexpr int32_t kReadFixedBlocks = 434;

// One block of the radio's memory.
struct BlockRec {
    int16_t Level = 0;           // walking level, 4 first .. 1 last
    uint16_t Address = 0;        // block address
    uint8_t Index = 0;           // block index within the address
    int16_t Length = 0;          // number of data bytes, 1..32 (0 in the empty record)
    std::vector<uint8_t> Data;   // exactly Length bytes

    friend bool operator==(const BlockRec&, const BlockRec&) = default;
};

// Address and index of a block.
struct BlockPos {
    uint16_t Address = 0;
    uint8_t Index = 0;
    friend bool operator==(const BlockPos&, const BlockPos&) = default;
};

// Where a channel's bit lies in a pair of 32-byte channel bitmaps (present or
// scan): block index 0 or 1 of the pair, byte 0..31 within it, bit mask.
struct BitmapPos {
    uint8_t Index = 0;
    uint8_t Byte = 0;
    uint8_t Mask = 0;
    friend bool operator==(const BitmapPos&, const BitmapPos&) = default;
};

// The block of channel FreNo: 1..504 at 0x0004 + (FreNo-1)/200, index
// (FreNo-1)%200; 505 at 0x0000/0; 506 at 0x0001/0. Any other number has no
// block and yields nothing.
std::optional<BlockPos> ChannelBlockPos(int32_t FreNo);

// The bit of bit position Pos (channel number - 1) in a channel bitmap pair:
// block index Pos/256, byte (Pos/8)%32, bit Pos%8 (bit 0 = least significant).
// Pos 0..511; anything else yields nothing.
std::optional<BitmapPos> ChannelBitmapPos(int32_t Pos);

// The bit at Pos in the bitmap pair Map0 (index 0) / Map1 (index 1), as read
// from the radio. A position outside 0..511 or a byte the block does not
// hold (a missing or short block) reads as 0.
bool ChannelBitmapBit(const BlockRec& Map0, const BlockRec& Map1, int32_t Pos);

// The list of one transfer and the walk through it.
class BlockListState {
public:
    // Empties the list and fills it for transfer mode 1 (read all), 2 (write
    // all) or 3 (embedded information); any other mode leaves it empty. The
    // walk starts at level 4 with no block current. Mode 2 adds the password
    // block for reading and then runs FillWrite, whose encoders append their
    // blocks at level 1.
    void BuildBlockList(int32_t Mode, const std::function<void()>& FillWrite = {});

    // Makes the next block current; false when the list is exhausted. When
    // the walk of a full-read list enters level 1, the channel blocks the
    // radio marks present are added first.
    bool NextBlock();

    // Drops to the next lower level with no block current. The level stops
    // at 0 (exhausted).
    void NextLevel();

    // Appends a level-1 read block for every channel 1..504 whose bit is set
    // in the channel-present bitmaps already in the list, in ascending order.
    void AddChannelBlocks();

    // Appends a block of Length zero bytes. Returns the new BlockCount, or
    // -1 (nothing added) when Level is not 1..4, Address not 0..0xFFFF,
    // Index not 0..255 or Length not 1..32.
    int32_t AddBlock(int32_t Level, int32_t Address, int32_t Index, int32_t Length);

    // Appends a block whose bytes are the first Length bytes of Data (note:
    // the data comes between address and index). Returns the new BlockCount,
    // or -1 (nothing added) when Data holds fewer than Length bytes or a
    // field is out of range as for AddBlock.
    int32_t AddBlockWithData(int32_t Level, int32_t Address, std::span<const uint8_t> Data,
                             int32_t Index, int32_t Length);

    // A copy of the last block in the list with this address and index, or
    // the empty record (all numbers 0, no data) when there is none.
    BlockRec FindBlock(int32_t Address, int32_t Index) const;

    // Position in the list of the block FindBlock would return, or -1.
    int32_t FindBlockIndex(int32_t Address, int32_t Index) const;

    // Stores read data into the current block and its list entry: byte i of
    // the block := Data[i] for i < Length. False (nothing stored) when no
    // block is current or Data holds fewer than Length bytes.
    bool StoreCurBlockData(std::span<const uint8_t> Data);

    const std::vector<BlockRec>& BlockList() const { return list_; }
    int32_t BlockCount() const { return static_cast<int32_t>(list_.size()); }
    // Copy of the block being transferred (the empty record when none is).
    const BlockRec& CurBlock() const { return cur_; }
    // Position of CurBlock in the list; -1 before the first block of a level.
    int32_t CurBlockIndex() const { return curIndex_; }
    // Level being walked, 4 down to 1; 0 when the list is exhausted.
    int16_t CurLevel() const { return curLevel_; }
    // The transfer mode the list was last built for.
    int32_t Mode() const { return mode_; }

private:
    void Clear();
    int32_t Append(BlockRec&& rec);

    std::vector<BlockRec> list_;
    std::unordered_map<uint32_t, int32_t> last_;  // (address << 8 | index) -> last position
    BlockRec cur_;
    int32_t curIndex_ = -1;
    int16_t curLevel_ = 0;
    int32_t mode_ = 0;
};

// The block list of the program's transfers. The functions below act on it;
// the block codecs append to it and look blocks up in it.
extern BlockListState CommBlocks;

void BuildBlockList(int32_t Mode, const std::function<void()>& FillWrite = {});
bool NextBlock();
void NextLevel();
void AddChannelBlocks();
int32_t AddBlock(int32_t Level, int32_t Address, int32_t Index, int32_t Length);
int32_t AddBlockWithData(int32_t Level, int32_t Address, std::span<const uint8_t> Data,
                         int32_t Index, int32_t Length);
BlockRec FindBlock(int32_t Address, int32_t Index);
