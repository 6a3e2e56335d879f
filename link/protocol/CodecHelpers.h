// Small tools shared by the block codecs: byte conversions that report a
// value that does not fit, bounded access to the bytes of a looked-up block,
// range checks for decoded values and the fixed-text helpers the codecs need.
//
// Internal to link/protocol; nothing outside the codecs includes it.
#pragma once

#include "core/ByteIO.h"
#include "core/FixStr.h"
#include "core/Helpers.h"
#include "core/MsgBox.h"
#include "link/protocol/BlockList.h"
#include "link/protocol/CommData.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace codec {

// An encoder met a value it cannot put into its block. The encoders that
// guard their work catch it, report it under their own name and refuse the
// write.
struct EncodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs the work of the encoder Name. Any failure (an EncodeError, or anything
// else thrown) ends the work: the write is refused (WriteDataOK := false) and
// a message box shows Name followed by "Error", with an OK button. Blocks the
// work appended before the failure stay in the list.
template <typename Work>
void RunEncoder(const char* Name, Work&& work)
{
    try {
        work();
    } catch (...) {
        WriteDataOK = false;
        MsgBox(std::string(Name) + "Error", vbOKOnly);
    }
}

// Value as one byte; EncodeError outside 0..255.
inline uint8_t ToByte(long v)
{
    if (v < 0 || v > 255)
        throw EncodeError("value does not fit a byte");
    return static_cast<uint8_t>(v);
}

// Value as one bit; EncodeError outside 0..1.
inline uint8_t ToBit(long v)
{
    if (v < 0 || v > 1)
        throw EncodeError("value does not fit a bit");
    return static_cast<uint8_t>(v);
}

// Value of a hexadecimal digit; EncodeError for any other character.
inline uint8_t HexDigitOrThrow(char c)
{
    const int v = HexDigitValue(c);
    if (v < 0)
        throw EncodeError("not a hexadecimal digit");
    return static_cast<uint8_t>(v);
}

// Upper-case hexadecimal digit of a value 0..15.
inline char HexChar(unsigned v)
{
    return "0123456789ABCDEF"[v & 0x0F];
}

// ---- Block access ---------------------------------------------------------------

// The bytes of one block as found in the block list. A byte the block does
// not hold (a missing or short block) reads as 0, so a decoder never reads
// past a block whatever the list holds.
class BlockBytes {
public:
    explicit BlockBytes(BlockRec rec) : rec_(std::move(rec)) {}
    uint8_t operator[](std::size_t i) const { return i < rec_.Data.size() ? rec_.Data[i] : 0; }
    std::size_t size() const { return rec_.Data.size(); }

private:
    BlockRec rec_;
};

inline BlockBytes ReadBlock(uint16_t address, uint8_t index)
{
    return BlockBytes(FindBlock(address, index));
}

// Appends a level-1 block whose bytes are the whole of data.
inline void AppendBlock(uint16_t address, uint8_t index, const std::vector<uint8_t>& data)
{
    const auto n = static_cast<int32_t>(data.size());
    if (AddBlockWithData(1, address, data, index, n) < 0)
        throw EncodeError("block not accepted by the block list");
}

// ---- Block field lists ----------------------------------------------------------

// Where a block carries fields as they are, byte for byte, its layout is one
// field list naming each field with its offset,
//
//     template <class IO, RecordOf<Tone2CodeType> R>
//     void Tones(IO& io, R& c) { io.Byte(0, c.Count1Lo); ... }
//
// walked by BlockOut to fill a block and by BlockIn to read one back.

// Puts each field at its offset; EncodeError for a value that does not fit a byte.
class BlockOut {
public:
    explicit BlockOut(std::vector<uint8_t>& b) : b_(b) {}
    template <typename T>
    void Byte(std::size_t at, const T& v) { b_[at] = ToByte(v); }

private:
    std::vector<uint8_t>& b_;
};

// Takes each field from its offset.
class BlockIn {
public:
    explicit BlockIn(const BlockBytes& b) : b_(b) {}
    template <typename T>
    void Byte(std::size_t at, T& v) { v = static_cast<T>(b_[at]); }

private:
    const BlockBytes& b_;
};

// ---- Names and texts in blocks --------------------------------------------------

// A name as the two-tone and five-tone blocks carry it: the trimmed text,
// then spaces to N bytes; no name leaves the N bytes at 0x00.
template <std::size_t N>
void PutName(std::vector<uint8_t>& b, std::size_t at, const FixStr<N>& field)
{
    const std::string name = TrimFixStr(field);
    if (name.empty())
        return;
    for (std::size_t k = 0; k < N; ++k)
        b[at + k] = k < name.size() ? static_cast<uint8_t>(name[k]) : 0x20;
}

// The text of the N bytes from at; a 0x00 or 0xFF byte ends it and is kept
// as one NUL character.
template <std::size_t N>
FixStr<N> TextAt(const BlockBytes& b, std::size_t at)
{
    std::string t;
    for (std::size_t k = 0; k < N; ++k) {
        const uint8_t c = b[at + k];
        if (c == 0x00 || c == 0xFF) {
            t.push_back('\0');
            break;
        }
        t.push_back(static_cast<char>(c));
    }
    return FixStr<N>(t);
}

// ---- Range checks of decoded values ---------------------------------------------

// v when lo <= v <= hi, otherwise def.
template <typename T>
T InRange(long v, long lo, long hi, T def)
{
    return (v >= lo && v <= hi) ? static_cast<T>(v) : def;
}

// v when it is one of the allowed values, otherwise def.
template <typename T>
T OneOf(long v, std::initializer_list<long> allowed, T def)
{
    for (long a : allowed)
        if (v == a)
            return static_cast<T>(v);
    return def;
}

// Highest channel reference (channel number - 1) a decoder keeps: the memory
// channels 1..500 and the four special channels 501..504 that the option,
// scan and alert lists can name.
inline constexpr long kMaxChannelRef = 503;

// A channel reference from its low and high byte; anything that names no
// such channel reads as 0 (channel 1).
inline int16_t ChannelRefFromBytes(uint8_t lo, uint8_t hi)
{
    return InRange<int16_t>(lo + 256L * hi, 0, kMaxChannelRef, 0);
}

// Low byte, then high byte of a channel reference (value divided by 256 with
// truncation toward zero); EncodeError when the high byte does not fit.
inline void PutChannelRef(std::vector<uint8_t>& buf, std::size_t at, int16_t ref)
{
    buf[at] = static_cast<uint8_t>(ref & 0xFF);
    buf[at + 1] = ToByte(ref / 256);
}

}  // namespace codec
