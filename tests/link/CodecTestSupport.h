// Shared set-up of the block codec tests: a fresh default document, an empty
// block list, and byte helpers for writing blocks as hexadecimal text.
#pragma once

#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/Records.h"
#include "link/protocol/BlockCodecs.h"
#include "link/protocol/BlockList.h"
#include "link/protocol/CommData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace codec_test {

using Bytes = std::vector<uint8_t>;

// "2B 01 FF" -> {0x2B, 0x01, 0xFF}.
inline Bytes Hex(const std::string& text)
{
    Bytes out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok)
        out.push_back(static_cast<uint8_t>(std::stoul(tok, nullptr, 16)));
    return out;
}

// Shows bytes as "2B 01 FF" for failure messages.
inline std::string ShowHex(const Bytes& b)
{
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (uint8_t v : b) {
        if (!s.empty())
            s.push_back(' ');
        s.push_back(digits[v >> 4]);
        s.push_back(digits[v & 15]);
    }
    return s;
}

// Data of the block the list holds at address/index (empty when none).
inline Bytes BlockData(int address, int index)
{
    return FindBlock(address, index).Data;
}

// Bytes [from, from + count) of a block.
inline Bytes BlockSlice(int address, int index, std::size_t from, std::size_t count)
{
    const Bytes d = BlockData(address, index);
    if (from + count > d.size())
        return {};
    return Bytes(d.begin() + static_cast<long>(from), d.begin() + static_cast<long>(from + count));
}

// Appends a level-1 block holding the given bytes.
inline void PutBlock(int address, int index, const Bytes& data)
{
    ASSERT_GT(AddBlockWithData(1, address, data, index, static_cast<int32_t>(data.size())), 0);
}

// A block of length n filled with fill, with the given bytes set.
inline Bytes BlockOf(std::size_t n, std::initializer_list<std::pair<std::size_t, uint8_t>> set,
                     uint8_t fill = 0)
{
    Bytes b(n, fill);
    for (auto [at, v] : set)
        b.at(at) = v;
    return b;
}

// s followed by one NUL, padded with spaces (or cut) to width.
inline std::string WithNul(const std::string& s, std::size_t width)
{
    std::string r = s;
    r.push_back('\0');
    if (r.size() < width)
        r.append(width - r.size(), ' ');
    r.resize(width);
    return r;
}

// s padded with spaces (or cut) to width.
inline std::string Padded(const std::string& s, std::size_t width)
{
    std::string r = s;
    if (r.size() < width)
        r.append(width - r.size(), ' ');
    r.resize(width);
    return r;
}

// A fresh default document, an empty block list and scripted message boxes.
class CodecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileData = FileDataType{};
        SetAllDefault();
        SetFMDefault();
        ChanRefs = ChanRefsType{};
        EmbeddedMessage = EmbeddedMessageType{};
        BuildBlockList(0);
        WriteDataOK = true;
    }

    MsgScript boxes;
};

}  // namespace codec_test
