// The serial line between the program and the radio, by the clock.
//
// At 115200 baud a byte (start bit, 8 data bits, stop bit) takes 86.8 us on
// the wire, one byte after the other in each direction. The clock keeps when
// each wire falls free, so it knows when a byte from the program has reached
// the radio whole and when each reply byte has reached the program's end.
//
// The program's end is a USB serial adapter: it hands on what it has received
// once a millisecond while bytes keep coming, and at once when the line falls
// quiet, so the last byte of a reply reaches the program the moment it is off
// the wire.
//
// Unpaced, the line takes no time: bytes arrive when they are handed over and
// each reply goes out whole when it is due.
//
// An adapter with a latency timer (the common USB serial chips: 16 ms unless
// the driver is asked for low latency, then 1 ms) holds what it receives: the
// first byte into its empty buffer starts the timer, and the buffer is handed
// on when the timer has run or when it holds 62 bytes (a full USB packet),
// whichever comes first. Paced or not.
#pragma once

#include "tools/radiosim/RadioSim.h"

#include <chrono>
#include <vector>

namespace radiosim {

using LineTime = std::chrono::steady_clock::time_point;

constexpr std::chrono::nanoseconds kByteTime{86806};
constexpr std::chrono::nanoseconds kHandOnEvery = std::chrono::milliseconds(1);
constexpr std::size_t kAdapterBuffer = 62;  // bytes of one USB packet of the adapter

// Bytes the program's end receives at one moment.
struct Delivery {
    LineTime due;
    Bytes bytes;
    bool endsBurst = true;  // the line falls quiet after them
};

class LineClock {
public:
    // latencyMs: the adapter's latency timer, 0 for none (hand on at once).
    explicit LineClock(bool pace, int latencyMs = 0) : pace_(pace), latency_(std::chrono::milliseconds(latencyMs)) {}

    bool Paced() const { return pace_; }

    // A byte the program handed to its end of the line at `at`: the moment
    // the radio has it whole.
    LineTime FromProgram(LineTime at);

    // The outputs of the radio's answer to a frame it had whole at `arrived`,
    // in the pieces and at the moments the program's end receives them. They
    // follow whatever was scheduled before.
    std::vector<Delivery> ToProgram(const std::vector<Output>& outputs, LineTime arrived);

private:
    // The same bytes as the adapter with its latency timer hands them on.
    std::vector<Delivery> HeldByTimer(const std::vector<Delivery>& onWire) const;

    bool pace_;
    std::chrono::nanoseconds latency_;
    LineTime toRadioFree_{};    // the wire to the radio is busy until then
    LineTime toProgramFree_{};  // the wire to the program is busy until then
};

}  // namespace radiosim
