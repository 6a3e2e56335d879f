/*
 * Tests BlockListState, the ordered list of blocks a transfer reads or writes. BuildBlockList sets
 * up the list for a mode, NextBlock walks it from level 4 downward, and StoreCurBlockData puts a
 * reply into the current block. AddChannelBlocks appends channel blocks for the bits set in the
 * two channel-present bitmaps. The free functions BuildBlockList, NextBlock and FindBlock are
 * exercised on the shared CommBlocks list. The tests also check how channel numbers and bit
 * positions map to blocks and bitmap bytes, with Runs and Show turning a list into readable text
 * so that a mismatch prints clearly.
 */
#include "link/protocol/BlockList.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// A stretch of blocks that share level, address and length, with indexes running from first to
// last without a gap.
struct BlockRun {
    int level;
    int address;
    int first;
    int last;
    int length;
};

// Groups a block list into runs of consecutive indexes at one level, address and length.
std::vector<BlockRun> Runs(const std::vector<BlockRec>& list)
{
    std::vector<BlockRun> out;
    for (const auto& b : list) {
        if (!out.empty()) {
            BlockRun& r = out.back();
            // A block joins the last run only if level, address and length match and its index is
            // one above the run's last. Otherwise it opens a run of its own, so interleaved
            // addresses give one run per block.
            if (r.level == b.Level && r.address == b.Address && r.length == b.Length
                && r.last + 1 == b.Index) {
                r.last = b.Index;
                continue;
            }
        }
        out.push_back({b.Level, b.Address, b.Index, b.Index, b.Length});
    }
    return out;
}

std::string Show(const std::vector<BlockRun>& runs)
{
    std::string s;
    char buf[64];
    for (const auto& r : runs) {
        // A run prints as, for example, L1 0200/0-15 x16: level, four-digit hex address, index
        // range and block length.
        std::snprintf(buf, sizeof buf, "L%d %04X/%d-%d x%d\n", r.level, r.address, r.first,
                      r.last, r.length);
        s += buf;
    }
    return s;
}

// The fixed part of a full read in transfer order.
std::vector<BlockRun> ExpectedReadRuns()
{
    // The runs add up to 434 blocks: 34 in this part, 256 from the loop and 144 in the tail.
    std::vector<BlockRun> r = {
        {4, 0x0800, 1, 1, 32},  {4, 0x0002, 0, 1, 32},  {1, 0x0000, 0, 0, 32},
        {1, 0x0001, 0, 0, 32},  {1, 0x0003, 0, 1, 32},  {1, 0x0100, 0, 0, 32},
        {1, 0x0200, 0, 15, 16}, {1, 0x0201, 0, 0, 16},  {1, 0x0203, 0, 0, 16},
        {1, 0x0204, 0, 0, 16},  {1, 0x0205, 0, 0, 16},  {1, 0x0206, 0, 0, 16},
        {1, 0x0207, 0, 0, 16},  {1, 0x0208, 0, 0, 16},  {1, 0x0300, 0, 0, 16},
        {1, 0x0301, 0, 0, 16},  {1, 0x0302, 0, 0, 16},
    };
    // The 0x0400 and 0x0401 blocks alternate index by index, so each block forms its own run and
    // they are pushed one at a time.
    for (int i = 0; i < 128; ++i) {
        r.push_back({1, 0x0400, i, i, 5});
        r.push_back({1, 0x0401, i, i, 8});
    }
    const std::vector<BlockRun> tail = {
        {1, 0x0500, 0, 31, 16}, {1, 0x0501, 0, 0, 32},  {1, 0x0502, 0, 0, 16},
        {1, 0x0600, 0, 99, 32}, {1, 0x0601, 0, 0, 32},  {1, 0x0602, 0, 0, 16},
        {1, 0x0603, 0, 7, 32},
    };
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
}

using Bitmap = std::array<uint8_t, 32>;

// Walks a full-read list as the transfer does, answering the two present
// bitmaps with the given bytes; returns the blocks visited in order.
std::vector<BlockPos> WalkRead(BlockListState& bl, const Bitmap& p0, const Bitmap& p1)
{
    std::vector<BlockPos> seen;
    while (bl.NextBlock()) {
        const BlockRec& cur = bl.CurBlock();
        seen.push_back({cur.Address, cur.Index});
        // Only the present-bitmap blocks get a reply, index 0 from p0 and the other from p1. The
        // channel blocks this adds are appended while the walk runs, so they are visited after the
        // fixed blocks.
        if (cur.Address == kAddrChanPresent) {
            EXPECT_TRUE(bl.StoreCurBlockData(cur.Index == 0 ? p0 : p1));
        }
    }
    return seen;
}

// Address and index of each entry from position from onward.
std::vector<BlockPos> Positions(const std::vector<BlockRec>& list, size_t from = 0)
{
    std::vector<BlockPos> out;
    for (size_t i = from; i < list.size(); ++i)
        out.push_back({list[i].Address, list[i].Index});
    return out;
}

}  // namespace

TEST(BlockList, FullReadFixedBlocksInTransferOrder)
{
    BlockListState bl;
    bl.BuildBlockList(1);
    // Mode 1 lists only the fixed blocks until the bitmaps are stored.
    EXPECT_EQ(bl.BlockCount(), 434);
    EXPECT_EQ(bl.BlockCount(), kReadFixedBlocks);
    EXPECT_EQ(Show(Runs(bl.BlockList())), Show(ExpectedReadRuns()));
    // Every block is created zero-filled to its own length.
    for (const auto& b : bl.BlockList()) {
        ASSERT_EQ(b.Data.size(), static_cast<size_t>(b.Length));
        ASSERT_EQ(b.Data, std::vector<uint8_t>(b.Data.size(), 0));
    }
    // Building leaves the walk unstarted: level 4 and no current block.
    EXPECT_EQ(bl.CurLevel(), 4);
    EXPECT_EQ(bl.CurBlockIndex(), -1);
}

TEST(BlockList, EmbeddedReadAndEmptyModes)
{
    struct Case {
        int mode;
        std::vector<BlockRun> runs;
    };
    // Only mode 3 lists anything: eight 32-byte level-1 blocks 0x0800/0 to 7. Modes 0, 4 and -1
    // give an empty list.
    const Case cases[] = {
        {3, {{1, 0x0800, 0, 7, 32}}},
        {0, {}},
        {4, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        BlockListState bl;
        bl.BuildBlockList(1);  // a previous transfer's entries must go
        bl.BuildBlockList(c.mode);
        EXPECT_EQ(Show(Runs(bl.BlockList())), Show(c.runs));
        // An entry from the earlier mode-1 list is not found.
        EXPECT_EQ(bl.FindBlock(0x0603, 7), BlockRec{});
        int walked = 0;
        while (bl.NextBlock()) {
            // Levels 4..2 are passed empty; the first block is 0x0800/0.
            EXPECT_EQ(bl.CurBlock().Index, walked);
            EXPECT_EQ(bl.CurBlockIndex(), walked);
            ++walked;
        }
        // The walk visits each block once and ends at level 0, even for an empty list.
        EXPECT_EQ(walked, bl.BlockCount());
        EXPECT_EQ(bl.CurLevel(), 0);
    }
}

TEST(BlockList, ExhaustedWalkStaysExhausted)
{
    BlockListState bl;
    bl.BuildBlockList(3);
    // Runs the walk to its end before calling on.
    while (bl.NextBlock()) {
    }
    // The level never wraps round to a positive value and starts the walk again.
    for (int i = 0; i < 70000; ++i)
        ASSERT_FALSE(bl.NextBlock());
    // 70000 further calls reach beyond 65535, yet the level stays 0. With no current block,
    // storing is refused.
    EXPECT_EQ(bl.CurLevel(), 0);
    EXPECT_FALSE(bl.StoreCurBlockData(std::vector<uint8_t>(32, 1)));
}

TEST(BlockList, WriteListReadsPasswordThenSendsEncoderBlocksInOrder)
{
    const std::vector<uint8_t> opt(32, 0xA5);
    const std::vector<uint8_t> book = {'1', '2', '3', '4', '5', 0xEE};
    // A read list is built first so that the test can show the write list replaces it.
    BuildBlockList(1);
    // Mode 2 runs the callback to add the blocks to write.
    BuildBlockList(2, [&] {
        AddBlockWithData(1, 0x0100, opt, 0, 32);
        // book holds six bytes but the block is five long, so only '1' to '5' are copied and 0xEE
        // is dropped.
        AddBlockWithData(1, 0x0400, book, 3, 5);
        AddBlockWithData(1, 0x0002, opt, 0, 32);
    });
    const auto& list = CommBlocks.BlockList();
    ASSERT_EQ(CommBlocks.BlockCount(), 4);
    // The password block is a level-4, 32-byte block of zeros, listed ahead of the blocks written.
    EXPECT_EQ(list[0], (BlockRec{4, 0x0800, 1, 32, std::vector<uint8_t>(32, 0)}));
    EXPECT_EQ(list[2], (BlockRec{1, 0x0400, 3, 5, {'1', '2', '3', '4', '5'}}));
    // Nothing of the earlier read list is left.
    EXPECT_EQ(FindBlock(0x0603, 7), BlockRec{});

    // The password block first, then the encoders' blocks in their order;
    // no channel blocks are added to a write list.
    std::vector<BlockPos> seen;
    while (NextBlock())
        seen.push_back({CommBlocks.CurBlock().Address, CommBlocks.CurBlock().Index});
    EXPECT_EQ(seen, (std::vector<BlockPos>{{0x0800, 1}, {0x0100, 0}, {0x0400, 3}, {0x0002, 0}}));
    EXPECT_EQ(CommBlocks.BlockCount(), 4);
}

TEST(BlockList, ReadAddsPresentChannelsLast)
{
    struct Case {
        const char* name;
        std::vector<int> bits;  // bit positions set (channel number - 1)
        std::vector<BlockPos> channels;
    };
    std::vector<BlockPos> all;
    // Expected blocks for every channel 1 to 504. Bit e maps to address 4 + e / 200 and index e %
    // 200, so 0x0004 holds bits 0-199, 0x0005 bits 200-399 and 0x0006 bits 400-503.
    for (int e = 0; e < 504; ++e)
        all.push_back({static_cast<uint16_t>(4 + e / 200), static_cast<uint8_t>(e % 200)});
    std::vector<int> allBits;
    // Bits 504 to 511 are set too but give no channel block.
    for (int e = 0; e < 512; ++e)
        allBits.push_back(e);

    // The scattered bits are given out of order, but the blocks follow channel number. Bits 504
    // and 507 add no block, and neither does bit 511 on its own.
    const Case cases[] = {
        {"none", {}, {}},
        {"first byte 05", {0, 2}, {{0x0004, 0}, {0x0004, 2}}},
        {"bit 511 only", {511}, {}},
        {"channel 504 PH2", {503}, {{0x0006, 103}}},
        {"scattered",
         {500, 199, 200, 255, 256, 399, 400, 499, 504, 507},
         {{0x0004, 199}, {0x0005, 0}, {0x0005, 55}, {0x0005, 56}, {0x0005, 199},
          {0x0006, 0}, {0x0006, 99}, {0x0006, 100}}},
        {"every bit", allBits, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap p0{}, p1{};
        for (int e : c.bits)
            (e < 256 ? p0 : p1)[(e / 8) % 32] |= static_cast<uint8_t>(1 << (e % 8));

        BlockListState bl;
        bl.BuildBlockList(1);
        const auto seen = WalkRead(bl, p0, p1);

        const auto& list = bl.BlockList();
        // The 434 fixed blocks stay in front, ending with 0x0603/7. The channel blocks follow,
        // each at level 1 and 32 bytes long.
        ASSERT_EQ(bl.BlockCount(), 434 + static_cast<int>(c.channels.size()));
        EXPECT_EQ(Positions(list, 434), c.channels);
        EXPECT_EQ(list[433].Address, 0x0603);
        EXPECT_EQ(list[433].Index, 7);
        for (size_t i = 434; i < list.size(); ++i) {
            EXPECT_EQ(list[i].Level, 1);
            EXPECT_EQ(list[i].Length, 32);
        }
        // Every block is visited once, in list order, the channel blocks last.
        EXPECT_EQ(seen, Positions(list));
        EXPECT_EQ(bl.CurLevel(), 0);
        // The VFO blocks are fixed blocks, read once whatever the bitmaps say.
        EXPECT_EQ(bl.FindBlockIndex(0x0000, 0), 3);
        EXPECT_EQ(bl.FindBlockIndex(0x0001, 0), 4);
    }
}

TEST(BlockList, ChannelBlocksFromShortOrMissingBitmaps)
{
    // A bitmap block that holds fewer bytes, or none at all, marks no
    // channel beyond its bytes.
    BlockListState bl;
    bl.BuildBlockList(0);
    const std::vector<uint8_t> ff(4, 0xFF);
    // Mode 0 starts empty. AddBlockWithData returns the new count. Four 0xFF bytes set 32 bits,
    // which give channel blocks 0x0004/0 to 31.
    ASSERT_EQ(bl.AddBlockWithData(4, 0x0002, ff, 0, 4), 1);
    bl.AddChannelBlocks();
    ASSERT_EQ(bl.BlockCount(), 1 + 32);
    EXPECT_EQ(bl.BlockList().back().Index, 31);

    BlockListState none;
    // Mode 3 has no bitmap blocks, so AddChannelBlocks adds nothing to its eight.
    none.BuildBlockList(3);
    none.AddChannelBlocks();
    EXPECT_EQ(none.BlockCount(), 8);
}

TEST(BlockList, FindBlockHitsMissesAndLastWins)
{
    BlockListState bl;
    bl.BuildBlockList(1);
    const std::vector<uint8_t> a(16, 0x11), b(16, 0x22);
    // Two entries share address and index. Lookups return the later one, 0x22, and FindBlockIndex
    // gives its position, the list's last.
    bl.AddBlockWithData(1, 0x0005, a, 0, 16);
    bl.AddBlockWithData(1, 0x0005, b, 0, 16);

    struct Case {
        int address, index;
        int level, length;
        uint8_t firstByte;
    };
    const Case cases[] = {
        {0x0800, 1, 4, 32, 0},     // first entry
        {0x0603, 7, 1, 32, 0},     // last fixed entry
        {0x0401, 127, 1, 8, 0},
        {0x0005, 0, 1, 16, 0x22},  // the later of two entries
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const BlockRec r = bl.FindBlock(c.address, c.index);
        EXPECT_EQ(r.Address, c.address);
        EXPECT_EQ(r.Index, c.index);
        EXPECT_EQ(r.Level, c.level);
        EXPECT_EQ(r.Length, c.length);
        ASSERT_EQ(r.Data.size(), static_cast<size_t>(c.length));
        EXPECT_EQ(r.Data[0], c.firstByte);
    }
    EXPECT_EQ(bl.FindBlockIndex(0x0005, 0), bl.BlockCount() - 1);

    // Misses: never listed, unused address, and numbers out of range that
    // must not alias a listed block (0x0004/256 is not 0x0005/0).
    const std::pair<int, int> misses[] = {
        {0x0202, 0}, {0x0200, 16}, {0x0004, 0}, {0x0004, 256}, {0x10005, 0}, {-1, 0}, {5, -256},
    };
    // Each miss returns an empty BlockRec and index -1. 0x0202 is absent from the read list, and
    // 0x0200 only has indexes 0 to 15. Channel blocks such as 0x0004/0 exist only after a walk.
    // 0x10005, -1 and -256 lie outside the address and index ranges.
    for (const auto& [address, index] : misses) {
        SCOPED_TRACE(address);
        EXPECT_EQ(bl.FindBlock(address, index), BlockRec{});
        EXPECT_EQ(bl.FindBlockIndex(address, index), -1);
    }

    // The result is a copy.
    BlockRec copy = bl.FindBlock(0x0005, 0);
    // Changing the copy leaves the listed block at 0x22.
    copy.Data[0] = 0x99;
    EXPECT_EQ(bl.FindBlock(0x0005, 0).Data[0], 0x22);
}

TEST(BlockList, AddBlockRefusesWhatDoesNotFit)
{
    std::vector<uint8_t> data(40);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i);

    BlockListState bl;
    bl.BuildBlockList(0);
    // The upper limits are accepted: address 0xFFFF, index 255 and length 32, keeping only the
    // first 32 of the 40 bytes. AddBlock returns the new count, 2, for level 4, address 0, index 0
    // and length 1.
    EXPECT_EQ(bl.AddBlockWithData(1, 0xFFFF, data, 255, 32), 1);
    EXPECT_EQ(bl.BlockList()[0].Data, std::vector<uint8_t>(data.begin(), data.begin() + 32));
    EXPECT_EQ(bl.AddBlock(4, 0, 0, 1), 2);

    struct Case {
        int level, address, index, length;
        size_t dataSize;
    };
    // The refusals mark the accepted ranges: level 1 to 4, address 0 to 0xFFFF, index 0 to 255,
    // length 1 to 32, and data at least as long as the block.
    const Case refused[] = {
        {1, 0x0100, 0, 32, 31},  // data shorter than the block
        {1, 0x0100, 0, 5, 0},
        {0, 0x0100, 0, 32, 32},  {5, 0x0100, 0, 32, 32},  {1, -1, 0, 32, 32},
        {1, 0x10000, 0, 32, 32}, {1, 0x0100, -1, 32, 32}, {1, 0x0100, 256, 32, 32},
        {1, 0x0100, 0, 0, 32},   {1, 0x0100, 0, 33, 40},  {1, 0x0100, 0, -1, 32},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << c.level << ' ' << c.address << ' ' << c.index << ' '
                                        << c.length << ' ' << c.dataSize);
        EXPECT_EQ(bl.AddBlockWithData(c.level, c.address,
                                      std::span<const uint8_t>(data.data(), c.dataSize), c.index,
                                      c.length),
                  -1);
        // AddBlock takes no data, so it is checked only in the cases whose refusal does not depend
        // on the data size.
        if (c.dataSize >= 32) {
            EXPECT_EQ(bl.AddBlock(c.level, c.address, c.index, c.length), -1);
        }
    }
    // No refused call added an entry.
    EXPECT_EQ(bl.BlockCount(), 2);
}

TEST(BlockList, StoredReadDataReachesCurrentBlockAndList)
{
    BlockListState bl;
    bl.BuildBlockList(3);
    const std::vector<uint8_t> reply(32, 0x5A);
    // Mode 3 lists 0x0800/0 to 7, and before the first NextBlock there is no current block to
    // store into.
    EXPECT_FALSE(bl.StoreCurBlockData(reply));  // no block current yet
    ASSERT_TRUE(bl.NextBlock());
    ASSERT_TRUE(bl.NextBlock());
    // The second step made 0x0800/1 current. A 31-byte reply is refused for this 32-byte block,
    // and the listed data stays zero.
    EXPECT_FALSE(bl.StoreCurBlockData(std::vector<uint8_t>(31, 1)));
    EXPECT_EQ(bl.FindBlock(0x0800, 1).Data, std::vector<uint8_t>(32, 0));
    // An accepted reply reaches both the current block and its list entry, and no other entry.
    ASSERT_TRUE(bl.StoreCurBlockData(reply));
    EXPECT_EQ(bl.CurBlock().Data, reply);
    EXPECT_EQ(bl.FindBlock(0x0800, 1).Data, reply);
    EXPECT_EQ(bl.FindBlock(0x0800, 0).Data, std::vector<uint8_t>(32, 0));
}

TEST(ChannelMap, ChannelNumberToBlock)
{
    struct Case {
        int freNo;
        std::optional<BlockPos> pos;
    };
    // Channels 1-200 map to 0x0004, 201-400 to 0x0005 and 401-504 to 0x0006, each at index (n - 1)
    // % 200. 505 and 506 map to 0x0000 and 0x0001, and numbers below 1 or above 506 have no block.
    const Case cases[] = {
        {1, BlockPos{0x0004, 0}},     {200, BlockPos{0x0004, 199}}, {201, BlockPos{0x0005, 0}},
        {400, BlockPos{0x0005, 199}}, {401, BlockPos{0x0006, 0}},   {500, BlockPos{0x0006, 99}},
        {501, BlockPos{0x0006, 100}}, {504, BlockPos{0x0006, 103}}, {505, BlockPos{0x0000, 0}},
        {506, BlockPos{0x0001, 0}},   {0, std::nullopt},            {-1, std::nullopt},
        {507, std::nullopt},          {605, std::nullopt},          {100000, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freNo);
        EXPECT_EQ(ChannelBlockPos(c.freNo), c.pos);
    }
}

TEST(ChannelMap, BitmapPositions)
{
    struct Case {
        int pos;
        std::optional<BitmapPos> at;
    };
    // A bit position p maps to bitmap block p / 256, byte (p % 256) / 8 and mask 1 << (p % 8), so
    // 503 gives block 1, byte 30, mask 0x80. Positions outside 0 to 511 have no entry.
    const Case cases[] = {
        {0, BitmapPos{0, 0, 0x01}},   {7, BitmapPos{0, 0, 0x80}},   {255, BitmapPos{0, 31, 0x80}},
        {256, BitmapPos{1, 0, 0x01}}, {503, BitmapPos{1, 30, 0x80}}, {504, BitmapPos{1, 31, 0x01}},
        {511, BitmapPos{1, 31, 0x80}}, {512, std::nullopt},          {-1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        EXPECT_EQ(ChannelBitmapPos(c.pos), c.at);
    }

    BlockRec m0{1, 0x0003, 0, 32, std::vector<uint8_t>(32, 0)};
    BlockRec m1{1, 0x0003, 1, 32, std::vector<uint8_t>(32, 0)};
    m1.Data[31] = 0x01;  // position 504: VFO1's scan bit
    // ChannelBitmapBit reads a position's bit from the two bitmap blocks. 512 is out of range and
    // reads false.
    EXPECT_TRUE(ChannelBitmapBit(m0, m1, 504));
    EXPECT_FALSE(ChannelBitmapBit(m0, m1, 503));
    EXPECT_FALSE(ChannelBitmapBit(m0, m1, 512));
    EXPECT_FALSE(ChannelBitmapBit(m0, BlockRec{}, 504));  // missing block reads as 0
}
