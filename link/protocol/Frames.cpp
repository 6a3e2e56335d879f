/*
 * Builds the byte frames sent to the radio and checks its replies against the frame that asked for
 * them, with no state shared between calls. Outgoing write frames and incoming read replies both
 * carry a checksum, which is the sum of every byte before it mod 256. A read request goes out as
 * an "R" frame, and its answer comes back under a "W" header. IsReadReplyOK and IsReadReplyDamaged
 * tell a good copy of that answer from a damaged one, and ReadReplyData then strips the header and
 * checksum. IsRunOfReplies walks a buffer reply by reply, using the same per-reply shapes.
 */
#include "link/protocol/Frames.h"

#include "core/Helpers.h"

#include <algorithm>

namespace {

// Accepts only an ordered, non-empty range that lies fully inside the buffer, plus a position
// inside it. For example, size 38 with first 0, last 36 and pos 37 passes, but last 38 fails.
bool RangeInside(std::size_t size, int first, int last, int pos)
{
    return first >= 0 && first <= last && static_cast<std::size_t>(last) < size && pos >= 0 &&
           static_cast<std::size_t>(pos) < size;
}

Frame TextFrame(const char* text, int16_t expectLen, bool longWait)
{
    Frame f;
    // Copies the characters up to, but not including, the terminating NUL, so "PROGRAM" becomes 7
    // bytes.
    for (const char* p = text; *p; ++p)
        f.Data.push_back(static_cast<uint8_t>(*p));
    f.ExpectLen = expectLen;
    f.LongWait = longWait;
    return f;
}

}  // namespace

uint8_t CheckSumOf(std::span<const uint8_t> buf, int first, int last)
{
    unsigned sum = 0;
    // The start is clamped to 0 and the loop stops at the buffer end, so range parts outside the
    // buffer add nothing. The total is reduced mod 256 only at the end. For example, 0xFF plus
    // 0x02 gives 0x101, which becomes 0x01.
    for (int i = std::max(first, 0); i <= last && static_cast<std::size_t>(i) < buf.size(); ++i)
        sum += buf[static_cast<std::size_t>(i)];
    return static_cast<uint8_t>(sum & 0xFF);
}

bool SetCheckSum(Bytes& buf, int first, int last, int pos)
{
    if (!RangeInside(buf.size(), first, last, pos))
        return false;
    buf[static_cast<std::size_t>(pos)] = CheckSumOf(buf, first, last);
    return true;
}

bool IsCheckSumOK(std::span<const uint8_t> buf, int first, int last, int pos)
{
    if (!RangeInside(buf.size(), first, last, pos))
        return false;
    return buf[static_cast<std::size_t>(pos)] == CheckSumOf(buf, first, last);
}

Frame ProgramFrame() { return TextFrame("PROGRAM", 1, true); }

Frame IdentRequestFrame()
{
    Frame f;
    f.Data = {0x02};
    f.ExpectLen = 16;
    return f;
}

Frame ReadBlockFrame(uint16_t address, uint8_t index, uint8_t length)
{
    Frame f;
    // The length byte comes before the index. The reply is expected to be 5 header bytes, then
    // length data bytes, then 1 checksum, so length 32 expects 38 bytes.
    f.Data = {0x52, static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address & 0xFF), length, index};
    f.ExpectLen = static_cast<int16_t>(length + 6);
    return f;
}

Frame WriteBlockFrame(uint16_t address, uint8_t index, std::span<const uint8_t> data)
{
    // The length travels in a single byte, so at most 255 data bytes are sent.
    const std::size_t n = std::min<std::size_t>(data.size(), 255);
    Frame f;
    f.Data.reserve(n + 6);
    f.Data = {0x57, static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address & 0xFF),
              static_cast<uint8_t>(n), index};
    for (std::size_t i = 0; i < n; ++i)
        f.Data.push_back(data[i]);
    // Holds the checksum's place. The frame has n + 6 bytes, so the range 0..n+4 and position n+5
    // always fit and SetCheckSum cannot refuse them. For example, with n = 16, bytes 0..20 are
    // summed into byte 21.
    f.Data.push_back(0);
    const int len = static_cast<int>(n);
    SetCheckSum(f.Data, 0, len + 4, len + 5);
    f.ExpectLen = 1;
    return f;
}

Frame EndFrame() { return TextFrame("END", 1, false); }

bool IsAckReply(std::span<const uint8_t> reply) { return reply.size() == 1 && reply[0] == kAckByte; }

bool IsRetryReply(std::span<const uint8_t> reply) { return reply.size() == 1 && reply[0] == kRetryByte; }

bool ParseIdentReply(std::span<const uint8_t> reply, RadioIdent& ident)
{
    if (reply.size() != 16 || reply[0] != 0x49 || reply[15] != kAckByte)
        return false;
    std::string model;
    // The model name stops at the first 00 or FF. The version, by contrast, skips such bytes and
    // keeps reading, so '1', 00, '2', FF gives "12".
    for (std::size_t i = 1; i <= 7; ++i) {
        if (reply[i] == 0x00 || reply[i] == 0xFF)
            break;
        model.push_back(static_cast<char>(reply[i]));
    }
    std::string version;
    for (std::size_t i = 9; i <= 12; ++i) {
        if (reply[i] != 0x00 && reply[i] != 0xFF)
            version.push_back(static_cast<char>(reply[i]));
    }
    ident.ModelType = NormalizeModelType(model);
    ident.BandNo = reply[8];
    ident.Version = version;
    return true;
}

bool IsPassWordData(std::span<const uint8_t> reply)
{
    // 57 08 00 20 01 is a read reply header: address 0x0800, length 0x20 (32) and index 1. That
    // makes 32 + 6 = 38 bytes.
    static constexpr uint8_t kHeader[5] = {0x57, 0x08, 0x00, 0x20, 0x01};
    return reply.size() == 38 && std::equal(std::begin(kHeader), std::end(kHeader), reply.begin()) &&
           IsCheckSumOK(reply, 0, 36, 37);
}

bool IsReadReplyOK(std::span<const uint8_t> reply, int32_t address, int32_t index, int32_t length)
{
    // Bounding the arguments first means each one fits the single byte it is compared with. For
    // example, address >> 8 stays within 0..255.
    if (address < 0 || address > 0xFFFF || index < 0 || index > 255 || length < 1 || length > 255)
        return false;
    const std::size_t size = static_cast<std::size_t>(length) + 6;
    if (reply.size() != size)
        return false;
    if (reply[0] != 0x57 || reply[1] != (address >> 8) || reply[2] != (address & 0xFF) || reply[3] != length ||
        reply[4] != index)
        return false;
    const int last = static_cast<int>(size) - 1;
    return IsCheckSumOK(reply, 0, last - 1, last);
}

bool IsReadReplyDamaged(std::span<const uint8_t> reply, int32_t address, int32_t index, int32_t length)
{
    if (address < 0 || address > 0xFFFF || index < 0 || index > 255 || length < 1 || length > 255)
        return false;
    const std::size_t size = static_cast<std::size_t>(length) + 6;
    if (reply.size() != size || reply[0] != 0x57 || reply[1] != (address >> 8) || reply[2] != (address & 0xFF) ||
        reply[3] != length || reply[4] != index)
        return false;
    const int last = static_cast<int>(size) - 1;
    // Apart from this negated checksum test, the checks match IsReadReplyOK, so a reply of the
    // right shape satisfies exactly one of the two.
    return !IsCheckSumOK(reply, 0, last - 1, last);
}

bool IsRunOfReplies(std::span<const uint8_t> bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::span<const uint8_t> rest = bytes.subspan(pos);
        std::size_t n = 0;
        // Each pass recognises one reply at the front of what remains and steps over its length. A
        // read reply's size comes from its length byte plus 6, and a zero length or a bad checksum
        // ends the walk with false. For example, 06 followed by a 38-byte read reply ends at pos
        // 39.
        if (rest[0] == kAckByte || rest[0] == kRetryByte) {
            n = 1;
        } else if (rest[0] == 0x49 && rest.size() >= 16 && rest[15] == kAckByte) {
            n = 16;
        } else if (rest[0] == 0x57 && rest.size() >= 6) {
            const std::size_t size = static_cast<std::size_t>(rest[3]) + 6;
            if (rest[3] == 0 || rest.size() < size || !IsCheckSumOK(rest, 0, static_cast<int>(size) - 2,
                                                                     static_cast<int>(size) - 1))
                return false;
            n = size;
        } else {
            return false;
        }
        pos += n;
    }
    // An empty buffer gives false.
    return pos > 0;
}

Bytes ReadReplyData(std::span<const uint8_t> reply)
{
    if (reply.size() < 6)
        return {};
    // Drops the 5 header bytes and the final checksum, so a 6-byte reply yields no data.
    return Bytes(reply.begin() + 5, reply.end() - 1);
}

std::string NormalizeModelType(const std::string& text)
{
    std::string t = TrimFixStr(text);
    if (t == "VQ_68_V")
        return "VQ_68SV";
    return t;
}
