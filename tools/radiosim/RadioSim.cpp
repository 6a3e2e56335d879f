/*
 * Plays the radio's end of a programming exchange and reads the simulator's options. Receive
 * gathers incoming bytes and cuts them into frames by their first byte. It passes each whole frame
 * to Answer, which counts and logs it and builds the reply from a block memory keyed by address
 * and index. The configured faults then bend that reply into zero or more delayed Outputs. Until a
 * PROGRAM frame opens a session, every other frame is counted but gets no reply; END closes the
 * session and saves the memory file. The memory is read from and written to text lines of hex, and
 * ParseArgs fills the Config the constructor takes.
 */
#include "tools/radiosim/RadioSim.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace radiosim {

namespace {

constexpr uint8_t kAck = 0x06;
constexpr uint8_t kNak = 0x0A;
constexpr double kStaleInputMs = 100;  // an unfinished frame older than this is dropped

// Sums bytes first through last inclusive, dropping indexes past the end, and keeps the low 8
// bits. For example, 0x80 + 0x90 = 0x110 gives 0x10.
uint8_t SumOf(const Bytes& b, std::size_t first, std::size_t last)
{
    unsigned s = 0;
    for (std::size_t i = first; i <= last && i < b.size(); ++i)
        s += b[i];
    return static_cast<uint8_t>(s);
}

// Compares only as far as the input goes. A partial "PRO" passes so Receive waits for the rest,
// while "PX" fails at once and becomes noise.
bool StartsLike(const Bytes& in, const char* word, std::size_t len)
{
    const std::size_t n = std::min(in.size(), len);
    for (std::size_t i = 0; i < n; ++i)
        if (in[i] != static_cast<uint8_t>(word[i]))
            return false;
    return true;
}

// Milliseconds as text with three decimals, independent of any locale.
std::string MsText(double ms)
{
    // Rounds to the nearest microsecond. For example, 1.2345 ms gives 1234.5 + 0.5, which
    // truncates to 1235 us and prints as "1.235" right-aligned in nine places.
    const long long us = static_cast<long long>(ms * 1000.0 + (ms >= 0 ? 0.5 : -0.5));
    const long long whole = us / 1000;
    const long long frac = (us < 0 ? -us : us) % 1000;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%9lld.%03lld", whole, frac);
    return buf;
}

// The whole string must be the number, so "12x" and "" both fail. from_chars takes no "0x" prefix
// but does accept a leading minus, which is why callers check for negative values.
bool ParseNumber(const std::string& s, int& out, int base = 10)
{
    if (s.empty())
        return false;
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out, base);
    return ec == std::errc() && p == e;
}

// "read:3" gives {"read", "3"} and "a::b" gives {"a", "", "b"}. An empty string still yields one
// empty part.
std::vector<std::string> SplitColon(const std::string& s)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == ':') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(cur);
    return parts;
}

// Pads with zero bytes to n, and a longer input is cut to n.
Bytes Padded(Bytes b, std::size_t n)
{
    b.resize(n, 0x00);
    return b;
}

}  // namespace

const char* KindName(Kind k)
{
    switch (k) {
    case Kind::Program: return "program";
    case Kind::Ident: return "ident";
    case Kind::Read: return "read";
    case Kind::Write: return "write";
    case Kind::End: return "end";
    case Kind::Any: return "any";
    }
    return "?";
}

// The reverse of KindName, so "any" is accepted as a kind too.
bool ParseKind(const std::string& text, Kind& out)
{
    for (Kind k : {Kind::Program, Kind::Ident, Kind::Read, Kind::Write, Kind::End, Kind::Any})
        if (text == KindName(k)) {
            out = k;
            return true;
        }
    return false;
}

// Upper-case hex with a space between bytes, for example {0x06, 0xAB} gives "06 AB".
std::string HexOf(std::span<const uint8_t> bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            s.push_back(' ');
        s.push_back(digits[bytes[i] >> 4]);
        s.push_back(digits[bytes[i] & 0xF]);
    }
    return s;
}

// "\\" gives one backslash and "\x41" gives the byte 0x41. Any other backslash, or an escape with
// fewer than two hex digits left, fails the whole text.
bool DecodeText(const std::string& text, Bytes& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(static_cast<uint8_t>(text[i]));
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out.push_back('\\');
            ++i;
            continue;
        }
        int v = 0;
        if (i + 3 >= text.size() || text[i + 1] != 'x' || !ParseNumber(text.substr(i + 2, 2), v, 16) || v < 0)
            return false;
        out.push_back(static_cast<uint8_t>(v));
        i += 3;
    }
    return true;
}

// A memory file that cannot be opened is no error: the radio starts with an empty memory. The
// password is applied after loading, so it overrides those bytes of a loaded block.
RadioSim::RadioSim(Config config) : config_(std::move(config))
{
    if (!config_.memoryFile.empty()) {
        std::ifstream probe(config_.memoryFile);
        if (probe) {
            std::string error;
            if (!LoadMemory(config_.memoryFile, error))
                Log(0, "memory file not loaded: " + error);
        }
    }
    ApplyPassword();
}

void RadioSim::ApplyPassword()
{
    if (!config_.setPassword)
        return;
    // Block supplies 32 bytes, filling any that are not stored, so only bytes 28..31 change.
    Bytes block = Block(0x0800, 1, 32);
    const Bytes pw = Padded(config_.password, 4);
    std::copy(pw.begin(), pw.begin() + 4, block.begin() + 28);
    SetBlock(0x0800, 1, block);
}

// Returns exactly length bytes: the stored bytes up to length, then the fill byte. A stored 4-byte
// block read at length 16 gives its 4 bytes plus 12 of fill, and a longer stored block is cut.
Bytes RadioSim::Block(uint16_t address, uint8_t index, uint8_t length) const
{
    Bytes out(length, config_.fill);
    const auto it = memory_.find({address, index});
    if (it != memory_.end())
        std::copy_n(it->second.begin(), std::min<std::size_t>(length, it->second.size()), out.begin());
    return out;
}

// Replaces the whole block, whatever its length.
void RadioSim::SetBlock(uint16_t address, uint8_t index, Bytes data) { memory_[{address, index}] = std::move(data); }

bool RadioSim::HasBlock(uint16_t address, uint8_t index) const { return memory_.count({address, index}) != 0; }

int RadioSim::Count(Kind k) const
{
    if (k == Kind::Any)
        return static_cast<int>(frames_.size());
    return counts_[static_cast<int>(k)];
}

// With quiet set, a line goes neither to log_ nor to OnLog.
void RadioSim::Log(double ms, const std::string& line)
{
    if (config_.quiet)
        return;
    std::string text = MsText(ms) + " ms  " + line;
    log_.push_back(text);
    if (OnLog)
        OnLog(text);
}

// Answer counts the frame before asking, so the current frame is included. A count of 2 therefore
// hits the first two frames of the kind, and a negative count hits every one. An Any fault counts
// all frames.
bool RadioSim::Applies(const Fault& f, Kind kind) const
{
    if (f.kind != Kind::Any && f.kind != kind)
        return false;
    const int n = f.kind == Kind::Any ? static_cast<int>(frames_.size()) : counts_[static_cast<int>(kind)];
    return f.count < 0 || n <= f.count;
}

std::vector<Output> RadioSim::Receive(std::span<const uint8_t> data, double nowMs)
{
    std::vector<Output> out;
    // The age runs from the last bytes taken, not from the frame's start, so a frame that keeps
    // trickling in within 100 ms is kept.
    if (!input_.empty() && nowMs - lastInputMs_ > kStaleInputMs) {
        Log(nowMs, "<- dropped unfinished frame  " + HexOf(input_));
        input_.clear();
    }
    lastInputMs_ = nowMs;
    input_.insert(input_.end(), data.begin(), data.end());

    Bytes noise;
    auto flushNoise = [&] {
        if (!noise.empty()) {
            Log(nowMs, "<- noise  " + HexOf(noise));
            noise.clear();
        }
    };
    // Takes as many whole frames as the buffer holds, and stops at the first incomplete one.
    for (;;) {
        if (input_.empty())
            break;
        Kind kind;
        std::size_t need = 0;
        bool valid = true;
        // The first byte picks the kind and the frame length: R frames are R, address high and
        // low, length, index. W frames add the data and a checksum.
        switch (input_[0]) {
        case 'P':
            kind = Kind::Program;
            need = 7;
            valid = StartsLike(input_, "PROGRAM", 7);
            break;
        case 0x02:
            kind = Kind::Ident;
            need = 1;
            break;
        case 'R':
            kind = Kind::Read;
            need = 5;
            break;
        case 'W':
            kind = Kind::Write;
            // The length byte is the fourth, so until it has come at least 6 bytes are asked for.
            // With length 16 a write is 22 bytes: W, two address bytes, length, index, 16 data
            // bytes and the checksum.
            need = input_.size() >= 4 ? 6u + input_[3] : 6u;
            break;
        case 'E':
            kind = Kind::End;
            need = 3;
            valid = StartsLike(input_, "END", 3);
            break;
        default:
            valid = false;
            kind = Kind::Any;
            break;
        }
        // A byte that cannot start a frame is dropped one at a time, so the next plausible start
        // byte is tried. The dropped run is logged as one line before the next frame.
        if (!valid) {
            noise.push_back(input_[0]);
            input_.erase(input_.begin());
            continue;
        }
        // The partial frame stays in input_ for the next call to complete, or to drop as stale.
        if (input_.size() < need)
            break;  // wait for the rest
        flushNoise();
        const Bytes frame(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(need));
        input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(need));
        auto replies = Answer(kind, frame, nowMs);
        out.insert(out.end(), replies.begin(), replies.end());
    }
    flushNoise();
    return out;
}

std::vector<Output> RadioSim::Answer(Kind kind, const Bytes& f, double nowMs)
{
    // Counted and logged even outside a session, so counts and fault limits include unanswered
    // frames.
    ++counts_[static_cast<int>(kind)];
    frames_.push_back({kind, f, nowMs});
    Log(nowMs, std::string("<- ") + KindName(kind) + "  " + HexOf(f));

    if (kind != Kind::Program && !session_) {
        Log(nowMs, "   no session: no reply");
        return {};
    }

    Bytes reply;
    switch (kind) {
    case Kind::Program:
        session_ = true;
        reply = {kAck};
        break;
    // 1 + 7 + 1 + 4 + 2 + 1 = 16 bytes, with model and version zero-padded to their widths.
    case Kind::Ident: {
        reply.push_back('I');
        const Bytes m = Padded(config_.model, 7);
        reply.insert(reply.end(), m.begin(), m.end());
        reply.push_back(config_.band);
        const Bytes v = Padded(config_.version, 4);
        reply.insert(reply.end(), v.begin(), v.end());
        reply.push_back(0x00);
        reply.push_back(0x00);
        reply.push_back(kAck);
        break;
    }
    case Kind::Read: {
        // The address is big-endian in bytes 1 and 2.
        const uint16_t address = static_cast<uint16_t>((f[1] << 8) | f[2]);
        const uint8_t length = f[3];
        const uint8_t index = f[4];
        // The reply echoes the request header under 'W', then the data, then a checksum over
        // everything before it: 22 bytes for a length of 16.
        reply = {'W', f[1], f[2], length, index};
        const Bytes data = Block(address, index, length);
        reply.insert(reply.end(), data.begin(), data.end());
        // The wrong index is set before the checksum is taken, so the checksum still matches the
        // wrong index. BadChecksum below alters it afterwards.
        for (const Fault& fault : config_.faults)
            if (fault.type == Fault::BadIndex && Applies(fault, kind))
                reply[4] = static_cast<uint8_t>(index + 1);
        reply.push_back(SumOf(reply, 0, reply.size() - 1));
        for (const Fault& fault : config_.faults)
            if (fault.type == Fault::BadChecksum && Applies(fault, kind))
                reply.back() = static_cast<uint8_t>(reply.back() + 1);
        break;
    }
    case Kind::Write: {
        const uint8_t length = f[3];
        // Checks the sum of the header and data (bytes 0 through length+4) against byte length+5.
        // The block is stored only when they match.
        if (SumOf(f, 0, length + 4u) != f[length + 5u]) {
            Log(nowMs, "   checksum wrong: not stored");
            reply = {kNak};
        } else {
            SetBlock(static_cast<uint16_t>((f[1] << 8) | f[2]), f[4], Bytes(f.begin() + 5, f.begin() + 5 + length));
            reply = {kAck};
        }
        break;
    }
    case Kind::End:
        session_ = false;
        reply = {kAck};
        if (!config_.memoryFile.empty()) {
            std::string error;
            if (!SaveMemory(config_.memoryFile, error))
                Log(nowMs, "   memory file not saved: " + error);
        }
        break;
    case Kind::Any:
        break;
    }

    // Faults act in the order given, each on the reply that the earlier ones left. Silent returns
    // nothing at once, after the frame has already changed the session or memory (END has closed
    // the session and saved).
    double delay = 0;
    int chunks = 1;
    int gap = 0;
    for (const Fault& fault : config_.faults) {
        if (!Applies(fault, kind))
            continue;
        switch (fault.type) {
        case Fault::Silent:
            Log(nowMs, "   silent");
            return {};
        case Fault::Nak: reply = {kNak}; break;
        case Fault::Extra: reply.insert(reply.end(), static_cast<std::size_t>(std::max(fault.value, 0)), 0x00); break;
        case Fault::Cut: reply.resize(std::min(reply.size(), static_cast<std::size_t>(std::max(fault.value, 0)))); break;
        // Several Late faults add up.
        case Fault::Late: delay += fault.value; break;
        // When more than one Split applies, the last one given wins.
        case Fault::Split:
            chunks = std::max(fault.value, 1);
            gap = std::max(fault.value2, 0);
            break;
        default: break;
        }
    }

    std::vector<Output> out;
    // With no more chunks than bytes, no chunk is empty. An empty reply (Any, or Cut to 0) leaves
    // one empty chunk, which is skipped, so there are no Outputs.
    chunks = std::min<int>(chunks, std::max<int>(static_cast<int>(reply.size()), 1));
    std::size_t pos = 0;
    for (int i = 0; i < chunks; ++i) {
        // A 16-byte reply split 3 ways ends at 5, 10 and 16, giving chunks of 5, 5 and 6 bytes due
        // at delay, delay+gap and delay+2*gap.
        const std::size_t end = reply.size() * static_cast<std::size_t>(i + 1) / static_cast<std::size_t>(chunks);
        Output o;
        o.delayMs = delay + static_cast<double>(i) * gap;
        o.bytes.assign(reply.begin() + static_cast<std::ptrdiff_t>(pos), reply.begin() + static_cast<std::ptrdiff_t>(end));
        pos = end;
        if (o.bytes.empty())
            continue;
        // Logged at the moment the chunk is due, not when the frame came.
        Log(nowMs + o.delayMs, "-> " + HexOf(o.bytes));
        out.push_back(std::move(o));
    }
    return out;
}

// Lines are read into a separate map, so on any error the current memory is left as it was.
bool RadioSim::LoadMemory(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    Memory mem;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string digits;
        // Everything from '#' on is ignored, as are spaces, tabs and CRs anywhere, so "0800 01
        // AABB" reads as "080001AABB".
        for (char c : line) {
            if (c == '#')
                break;
            if (c != ' ' && c != '\t' && c != '\r')
                digits.push_back(c);
        }
        if (digits.empty())
            continue;
        // address (4 hex digits), index (2), data (2 per byte)
        int address = 0, index = 0;
        // At least address and index are needed, and an odd digit count is refused. A line of just
        // 6 digits stores an empty block.
        if (digits.size() < 6 || digits.size() % 2 != 0 || !ParseNumber(digits.substr(0, 4), address, 16) ||
            !ParseNumber(digits.substr(4, 2), index, 16)) {
            error = path + ":" + std::to_string(lineNo) + ": expected <address> <index> <bytes> in hex";
            return false;
        }
        Bytes data;
        for (std::size_t i = 6; i < digits.size(); i += 2) {
            int v = 0;
            if (!ParseNumber(digits.substr(i, 2), v, 16)) {
                error = path + ":" + std::to_string(lineNo) + ": bad hex byte";
                return false;
            }
            data.push_back(static_cast<uint8_t>(v));
        }
        // A key given twice keeps its last line.
        mem[{static_cast<uint16_t>(address), static_cast<uint8_t>(index)}] = std::move(data);
    }
    memory_ = std::move(mem);
    return true;
}

// One line per block in key order (address, then index), as "AAAA II " followed by the data digits
// with no spaces. This is the form LoadMemory reads back.
bool RadioSim::SaveMemory(const std::string& path, std::string& error) const
{
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out << "# radiosim memory: address index data (hex)\n";
    static const char* digits = "0123456789ABCDEF";
    for (const auto& [key, data] : memory_) {
        char head[16];
        std::snprintf(head, sizeof head, "%04X %02X ", key.first, key.second);
        std::string line = head;
        for (uint8_t b : data) {
            line.push_back(digits[b >> 4]);
            line.push_back(digits[b & 0xF]);
        }
        out << line << '\n';
    }
    // Flushes first so a failed write shows in the stream state before success is reported.
    out.flush();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

const char* Usage()
{
    return "usage: radiosim [options]\n"
           "Opens a pseudo-terminal, prints the path of the program's end on the first line\n"
           "of standard output and answers as a radio until it is stopped (Ctrl-C).\n"
           "Only \"PROGRAM\" is answered outside a session; \"END\" closes the session.\n"
           "\n"
           "  --model TEXT        model type, 7 bytes (default VQ_68UV); \\xHH gives any byte\n"
           "  --band N            band variant byte (default 0)\n"
           "  --version TEXT      version, 4 bytes (default V200); \\xHH gives any byte\n"
           "  --password TEXT     radio password, up to 4 bytes, in block 0800/01 bytes 28..31\n"
           "  --memory FILE       block memory: loaded at start when present, saved after END\n"
           "                      and at exit; lines of <address> <index> <bytes>, all hex\n"
           "  --fill HH           byte of blocks the memory does not hold (default 00)\n"
           "  --pace              run the line at 115200 baud both ways (86.8 us a byte)\n"
           "  --latency-ms N      the program's end holds reply bytes like a USB serial\n"
           "                      adapter's latency timer: until N ms after the first one\n"
           "                      came or 62 are held (default 0: no timer)\n"
           "  --log FILE          frame log (default: standard error)\n"
           "  --quiet             no frame log\n"
           "\n"
           "Faults. KIND is program, ident, read, write, end or any; N limits the fault to\n"
           "the first N frames of that kind (every one when N is left out):\n"
           "  --silent KIND[:N]           no reply\n"
           "  --late KIND:MS[:N]          reply MS milliseconds late\n"
           "  --split KIND:CHUNKS:GAP[:N] reply in CHUNKS chunks, GAP ms apart\n"
           "  --extra KIND:BYTES[:N]      BYTES extra bytes after the reply\n"
           "  --cut KIND:BYTES[:N]        only the first BYTES bytes of the reply\n"
           "  --bad-index KIND[:N]        read reply names the next index\n"
           "  --bad-checksum KIND[:N]     read reply checksum off by one\n"
           "  --nak KIND[:N]              0A instead of the reply\n";
}

// Options are taken in order: a later setting overrides an earlier one and faults accumulate.
// --help returns at once, leaving the rest unread.
bool ParseArgs(const std::vector<std::string>& args, Config& config, bool& help, std::string& error)
{
    help = false;
    // The value is KIND, then params numbers, then an optional count. For example, "--split
    // read:3:5:2" gives 3 chunks 5 ms apart on the first two read frames.
    auto fault = [&](const std::string& opt, const std::string& value, Fault::Type type, int params) -> bool {
        const auto parts = SplitColon(value);
        Fault f;
        f.type = type;
        // Too few parts, too many, or an unknown kind is refused.
        if (parts.size() < static_cast<std::size_t>(1 + params) ||
            parts.size() > static_cast<std::size_t>(2 + params) || !ParseKind(parts[0], f.kind)) {
            error = "bad value for " + opt + ": " + value;
            return false;
        }
        int* slots[2] = {&f.value, &f.value2};
        for (int i = 0; i < params; ++i)
            if (!ParseNumber(parts[static_cast<std::size_t>(1 + i)], *slots[i]) || *slots[i] < 0) {
                error = "bad number in " + opt + ": " + value;
                return false;
            }
        if (parts.size() == static_cast<std::size_t>(2 + params) &&
            (!ParseNumber(parts.back(), f.count) || f.count < 0)) {
            error = "bad count in " + opt + ": " + value;
            return false;
        }
        config.faults.push_back(f);
        return true;
    };
    const struct {
        const char* name;
        Fault::Type type;
        int params;
    } faults[] = {
        {"--silent", Fault::Silent, 0},        {"--late", Fault::Late, 1},     {"--split", Fault::Split, 2},
        {"--extra", Fault::Extra, 1},          {"--cut", Fault::Cut, 1},       {"--bad-index", Fault::BadIndex, 0},
        {"--bad-checksum", Fault::BadChecksum, 0}, {"--nak", Fault::Nak, 0},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& opt = args[i];
        if (opt == "--help" || opt == "-h") {
            help = true;
            return true;
        }
        if (opt == "--pace") {
            config.pace = true;
            continue;
        }
        if (opt == "--quiet") {
            config.quiet = true;
            continue;
        }
        // Every remaining option takes a value, so an unknown option at the end is reported as a
        // missing value.
        if (i + 1 >= args.size()) {
            error = "unknown option or missing value: " + opt;
            return false;
        }
        const std::string& value = args[++i];
        bool done = false;
        for (const auto& f : faults)
            if (opt == f.name) {
                if (!fault(opt, value, f.type, f.params))
                    return false;
                done = true;
            }
        if (done)
            continue;
        if (opt == "--model" || opt == "--version" || opt == "--password") {
            Bytes b;
            // Values may be shorter than these widths; Padded fills model and version with zeros
            // in the ident reply, and the password in ApplyPassword.
            const std::size_t width = opt == "--model" ? 7 : 4;
            if (!DecodeText(value, b) || b.size() > width) {
                error = "bad value for " + opt + ": " + value;
                return false;
            }
            if (opt == "--model")
                config.model = b;
            else if (opt == "--version")
                config.version = b;
            else {
                config.password = b;
                config.setPassword = true;
            }
        } else if (opt == "--band" || opt == "--fill") {
            int v = 0;
            // The fill byte is hex without a prefix and the band is decimal; both must be within
            // 0..255.
            if (!ParseNumber(value, v, opt == "--fill" ? 16 : 10) || v < 0 || v > 255) {
                error = "bad value for " + opt + ": " + value;
                return false;
            }
            (opt == "--band" ? config.band : config.fill) = static_cast<uint8_t>(v);
        } else if (opt == "--latency-ms") {
            if (!ParseNumber(value, config.latencyMs) || config.latencyMs < 0 || config.latencyMs > 255) {
                error = "bad value for " + opt + ": " + value;
                return false;
            }
        } else if (opt == "--memory") {
            config.memoryFile = value;
        } else if (opt == "--log") {
            config.logFile = value;
        } else {
            error = "unknown option: " + opt;
            return false;
        }
    }
    return true;
}

}  // namespace radiosim
