// A simulated radio for testing the programming link.
//
// It knows the radio's side of the line on its own (it shares no code with
// the program): the frames the radio takes, the replies it gives, the
// checksum, and a memory of blocks named by address and index. Faults can be
// injected per kind of frame. Time is given by the caller in milliseconds, so
// the same core serves a pseudo-terminal (PtyRadio.h) and tests that drive it
// directly.
//
// Frames it takes (from the program) and its replies:
//   "PROGRAM"                      -> 06 (starts a session)
//   02                             -> "I", model (7), band, version (4), 00 00, 06
//   "R" aH aL len idx              -> "W" aH aL len idx, len data bytes, checksum
//   "W" aH aL len idx data.. sum   -> 06 (stored), or 0A when the checksum is wrong
//   "END"                          -> 06 (ends the session)
// The checksum is the sum of all bytes before it, mod 256. Frames other than
// "PROGRAM" outside a session get no reply. Bytes that start no frame are
// dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace radiosim {

using Bytes = std::vector<uint8_t>;

enum class Kind { Program, Ident, Read, Write, End, Any };

const char* KindName(Kind k);
bool ParseKind(const std::string& text, Kind& out);

struct Fault {
    enum Type {
        Silent,       // no reply
        Late,         // reply Value ms late
        Split,        // reply in Value chunks, Value2 ms apart
        Extra,        // Value extra bytes (00) after the reply
        Cut,          // only the first Value bytes of the reply
        BadIndex,     // read reply names index + 1
        BadChecksum,  // reply checksum off by one
        Nak,          // 0A instead of the reply
    };
    Type type = Silent;
    Kind kind = Kind::Any;
    int count = -1;  // the first `count` frames of the kind; -1: every one
    int value = 0;
    int value2 = 0;
};

inline Bytes TextBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

struct Config {
    Bytes model = TextBytes("VQ_68UV");  // 7 bytes, padded with 00
    uint8_t band = 0;
    Bytes version = TextBytes("V200");  // 4 bytes, padded with 00
    bool setPassword = false;              // write `password` into block 0x0800/1 bytes 28..31
    Bytes password;                        // up to 4 bytes; shorter ones end with 00
    uint8_t fill = 0x00;                   // bytes of a block the memory does not hold
    std::vector<Fault> faults;
    bool pace = false;            // the line runs at 115200 baud both ways (86.8 us a byte)
    int latencyMs = 0;            // the adapter's latency timer (LineClock.h); 0: none
    std::string memoryFile;       // loaded at start, saved after "END" and at exit
    std::string logFile;          // "-" or empty: standard error
    bool quiet = false;           // no log
};

// One scheduled chunk of reply: `bytes` go on the line `delayMs` after the
// frame that caused them arrived.
struct Output {
    double delayMs = 0;
    Bytes bytes;
};

struct Frame {
    Kind kind;
    Bytes bytes;
    double atMs;
};

using Key = std::pair<uint16_t, uint8_t>;  // address, index
using Memory = std::map<Key, Bytes>;

class RadioSim {
public:
    explicit RadioSim(Config config = {});

    // Bytes from the program at time nowMs. Returns the replies to every frame
    // they complete, in order.
    std::vector<Output> Receive(std::span<const uint8_t> data, double nowMs);

    // Memory.
    Bytes Block(uint16_t address, uint8_t index, uint8_t length) const;  // filled to length
    void SetBlock(uint16_t address, uint8_t index, Bytes data);
    bool HasBlock(uint16_t address, uint8_t index) const;
    const Memory& Mem() const { return memory_; }
    bool LoadMemory(const std::string& path, std::string& error);
    bool SaveMemory(const std::string& path, std::string& error) const;

    // Every complete frame received, in order.
    const std::vector<Frame>& Frames() const { return frames_; }
    int Count(Kind k) const;
    bool InSession() const { return session_; }

    Config& Settings() { return config_; }
    // Called with every log line as it is made.
    std::function<void(const std::string&)> OnLog;
    const std::vector<std::string>& LogLines() const { return log_; }

private:
    std::vector<Output> Answer(Kind kind, const Bytes& frame, double nowMs);
    bool Applies(const Fault& f, Kind kind) const;
    void Log(double ms, const std::string& line);
    void ApplyPassword();

    Config config_;
    Memory memory_;
    Bytes input_;
    double lastInputMs_ = 0;
    bool session_ = false;
    int counts_[5] = {0, 0, 0, 0, 0};
    std::vector<Frame> frames_;
    std::vector<std::string> log_;
};

// "\x41BC" style text to bytes: \xHH gives one byte, \\ a backslash; every
// other character gives its own byte. False on a bad escape.
bool DecodeText(const std::string& text, Bytes& out);
std::string HexOf(std::span<const uint8_t> bytes);

// Command line of the simulator. False with a message on a bad option;
// `help` is set for --help.
bool ParseArgs(const std::vector<std::string>& args, Config& config, bool& help, std::string& error);
const char* Usage();

}  // namespace radiosim
