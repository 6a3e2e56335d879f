// The channel blocks of the radio: the channel list to blocks before a write,
// and blocks back to the channel list after a full read.
//
// Radio memory of the channels (all blocks 32 bytes):
//   0x0002 / 0, 1     channel-present bitmaps, channels 1-256 and 257-504
//   0x0003 / 0, 1     scan bitmaps (1 = scanned), same layout
//   0x0004..0x0006    channels 1-504 (ChannelBlockPos)
//   0x0000 / 0        channel 505 "VFO1"
//   0x0001 / 0        channel 506 "VFO2"
// The VFO channels have no present bit: their blocks are always transferred.
// Bits 504-511 belong to no memory channel and are written 0.
//
// Channel block:
//   0-3    receive frequency, 8 packed BCD digits in 10 Hz (FF FF FF FF none)
//   4-7    transmit offset, same packing
//   8      step index
//   9      bit 0 TX inhibit, 1 reverse, 2 narrow, 3 compander,
//          4 TX DCS inverted, 5 radio flag 1, 6 noise reduction
//   10     bits 0-1 shift (0 none, 2 minus, 3 plus; 1 reads as none),
//          bits 2-3 power, 4 talkaround, 5 RX DCS inverted, 6 radio flag 2
//   11     low nibble DCS table, high nibble DTMF code memory
//   12-13  user scrambler frequency, little-endian
//   14-15  receive tone code, big-endian (FF FF off)
//   16-17  transmit tone code
//   18     low nibble optional signalling, high nibble scrambler
//   19-26  name, one byte per character, padded with 0x20; empty = eight 0x00
//   27     busy lock
//   28     low nibble DTMF PTT-ID mode, high nibble five-tone PTT-ID mode
//   29     squelch mode
//   30     two-tone code number
//   31     five-tone code number
#pragma once

#include "core/ChannelList.h"

#include <array>
#include <cstdint>
#include <span>

// The write flag WriteDataOK lives with the codec runners (CommData.h).

inline constexpr int kChannelBlockLength = 32;
using ChannelBlock = std::array<uint8_t, kChannelBlockLength>;

// Sorts the live channel list by channel number (the order stays), then
// appends to CommBlocks at level 1: the present and scan bitmaps (0x0002/0,
// 0x0002/1, 0x0003/0, 0x0003/1) and one block per channel in ascending
// order. A channel numbered outside 1..506 has no block and is skipped. A
// channel that cannot be encoded stops the encoding there: WriteDataOK is
// cleared and "SetCommDataByFrequencyError" is shown; blocks already
// appended stay.
void SetCommDataByFrequency();

// Replaces the live channel list with the channels of a completed full read
// in CommBlocks, in ascending channel number: every channel 1..504 whose
// present bit is set, and both VFO channels, whose block is there and holds a
// receive frequency. A channel starts from the channel of the same number in
// the list before the read (so the fields the radio does not hold stay), or
// from the blank record when there was none. Every value read is kept in the
// range of its field; one outside it reads as the field's default.
void GetCommDataByFrequency();

// The 32 bytes of one channel. False when a field does not fit its place: a
// number outside its byte, a frequency that is not 9 decimal digits below
// 1000 MHz (or "none"), a tone code that is not 4 hex digits (or off).
bool EncodeChannelBlock(const FreDataType& rec, ChannelBlock& out);

// Fills the fields of rec that the block holds (all but FreNo, Used and
// ScanSkip). False, with rec unchanged, when the block holds no receive
// frequency (blank or not BCD) or is shorter than 32 bytes.
bool DecodeChannelBlock(std::span<const uint8_t> data, FreDataType& rec);

// True when Code is a tone code a channel of DCS table DCSSet can hold:
// 0xFFFF (off), a CTCSS tone of its tone table, a normal or inverted DCS code
// of its table, or a user CTCSS tone from 62.5 to 254.1 Hz.
bool IsChannelToneCode(uint16_t Code, int DCSSet);
