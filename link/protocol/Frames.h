// Frames sent to the radio, the replies it gives, and their checksum.
//
// Every function here is pure: it builds bytes or looks at bytes and changes
// nothing else. Replies are taken as the port delivers them, whole, beginning
// at byte 0. A reply that does not fit its recogniser in every byte (length,
// header, index, checksum) is simply not recognised.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Reply timer intervals of the link: after the handshake, and after every
// other frame.
inline constexpr int kLongWaitMs = 1500;
inline constexpr int kShortWaitMs = 300;

// Reply bytes with a meaning of their own.
inline constexpr uint8_t kAckByte = 0x06;    // acknowledgement
inline constexpr uint8_t kRetryByte = 0x0A;  // the radio asks for the last frame again

// One frame ready to send: its bytes, the number of reply bytes it expects,
// and whether it waits with the long reply timer.
struct Frame {
    Bytes Data;
    int16_t ExpectLen = 0;
    bool LongWait = false;
};

// ---- checksum ------------------------------------------------------------

// Sum of buf[first..last] (inclusive) mod 256.
uint8_t CheckSumOf(std::span<const uint8_t> buf, int first, int last);

// buf[pos] := sum of buf[first..last] mod 256. A range or position outside the
// buffer (or first > last) changes nothing and gives false.
bool SetCheckSum(Bytes& buf, int first, int last, int pos);

// True when buf[pos] equals the sum of buf[first..last] mod 256; false when a
// range or position lies outside the buffer or first > last.
bool IsCheckSumOK(std::span<const uint8_t> buf, int first, int last, int pos);

// ---- frame builders ------------------------------------------------------

// The handshake "PROGRAM"; 1 reply byte, long reply timer.
Frame ProgramFrame();
// The identification request 02; 16 reply bytes.
Frame IdentRequestFrame();
// "R", address high, address low, length, index; length + 6 reply bytes.
Frame ReadBlockFrame(uint16_t address, uint8_t index, uint8_t length);
// "W", address high, address low, length, index, the data bytes, checksum of
// all bytes before it; 1 reply byte. The length byte is the number of data
// bytes; data beyond 255 bytes is not sent.
Frame WriteBlockFrame(uint16_t address, uint8_t index, std::span<const uint8_t> data);
// "END"; 1 reply byte.
Frame EndFrame();

// ---- reply recognisers ---------------------------------------------------

// Exactly one byte 06.
bool IsAckReply(std::span<const uint8_t> reply);
// Exactly one byte 0A.
bool IsRetryReply(std::span<const uint8_t> reply);

// The radio's identity as its identification reply gives it.
struct RadioIdent {
    std::string ModelType;  // normalised (NormalizeModelType)
    int16_t BandNo = 0;     // band variant byte as sent, 0..255
    std::string Version;    // up to 4 characters
};

// Exactly 16 bytes, "I" first and 06 last: fills ident and gives true. Any
// other reply gives false and leaves ident unchanged.
// Model type: bytes 1..7 up to the first 00 or FF, then NormalizeModelType.
// Band: byte 8. Version: bytes 9..12 with every 00 and FF skipped.
// Bytes become characters one to one (Latin-1).
bool ParseIdentReply(std::span<const uint8_t> reply, RadioIdent& ident);

// The reply of the password block (address 0x0800, index 1, 32 bytes):
// exactly 38 bytes, header 57 08 00 20 01, checksum of bytes 0..36 in byte 37.
bool IsPassWordData(std::span<const uint8_t> reply);

// The reply to a read frame for this block: exactly length + 6 bytes, header
// 57 ("W"), address high, address low, length, index, then the data bytes,
// then the checksum of everything before it. An address outside 0..0xFFFF, an
// index outside 0..255 or a length outside 1..255 never matches (pass index
// -1 when no block is current).
bool IsReadReplyOK(std::span<const uint8_t> reply, int32_t address, int32_t index, int32_t length);

// A reply of the length and header a read frame of this block expects, but
// whose checksum is wrong (the reply came damaged).
bool IsReadReplyDamaged(std::span<const uint8_t> reply, int32_t address, int32_t index, int32_t length);

// The bytes are one or more whole replies of the radio back to back
// (acknowledgements, re-send requests, identification and read replies with a
// right checksum) and nothing else: a reply that answers another frame, or
// one that came late and joined the next.
bool IsRunOfReplies(std::span<const uint8_t> bytes);

// The data bytes of a read reply (bytes 5 .. size - 2); empty for a reply
// shorter than 6 bytes. Use it only on a reply a recogniser has accepted.
Bytes ReadReplyData(std::span<const uint8_t> reply);

// ---- model type ------------------------------------------------------------

// The model type as the identification tests compare it: trailing blanks
// removed, cut at the first NUL, and "VQ_68_V" read as "VQ_68SV". Every other
// text is returned as it is.
std::string NormalizeModelType(const std::string& text);
