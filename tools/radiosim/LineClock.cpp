/*
 * Keeps the time on both wires of a simulated serial line between calls: toRadioFree_ for bytes to
 * the radio and toProgramFree_ for replies to the program. FromProgram moves the first one a byte
 * time on per byte. ToProgram places each radio Output after its delay, but never before the wire
 * to the program falls free. When paced, it cuts the bytes into pieces of about a millisecond of
 * wire time, and only the last piece of each Output is marked endsBurst. With a latency timer set,
 * HeldByTimer then regroups every scheduled byte into the packets the adapter hands on.
 */
#include "tools/radiosim/LineClock.h"

#include <algorithm>

namespace radiosim {

LineTime LineClock::FromProgram(LineTime at)
{
    if (!pace_)
        return at;
    // A byte cannot start before the one ahead of it is through. Two bytes handed over together at
    // t are therefore through at t+86.806 us and t+173.612 us.
    toRadioFree_ = std::max(at, toRadioFree_) + kByteTime;
    return toRadioFree_;
}

std::vector<Delivery> LineClock::ToProgram(const std::vector<Output>& outputs, LineTime arrived)
{
    std::vector<Delivery> out;
    for (const Output& o : outputs) {
        if (o.bytes.empty())
            continue;
        const LineTime due = arrived + std::chrono::duration_cast<LineTime::duration>(
                                           std::chrono::duration<double, std::milli>(o.delayMs));
        // One wire: nothing overtakes what was scheduled before it.
        const LineTime start = std::max(due, toProgramFree_);
        if (!pace_) {
            out.push_back({start, o.bytes, true});
            toProgramFree_ = start;
            continue;
        }
        Delivery d{start, {}, false};
        LineTime pieceStart = start;
        for (std::size_t i = 0; i < o.bytes.size(); ++i) {
            // Byte i is through (i+1) byte times after start, and the piece's due follows its
            // latest byte, so a piece is due when its last byte is whole.
            const LineTime end = start + kByteTime * static_cast<long>(i + 1);
            d.bytes.push_back(o.bytes[i]);
            d.due = end;
            // Cuts once a piece spans at least 1 ms. 12 bytes take 1041.7 us, so pieces hold 12
            // bytes. The second condition stops an empty piece being left after the last byte.
            if (end - pieceStart >= kHandOnEvery && i + 1 < o.bytes.size()) {
                out.push_back(std::move(d));
                d = Delivery{end, {}, false};
                pieceStart = end;
            }
        }
        d.endsBurst = true;
        // The next Output, in this call or a later one, waits until this one's last byte is
        // through.
        toProgramFree_ = d.due;
        out.push_back(std::move(d));
    }
    return latency_.count() > 0 ? HeldByTimer(out) : out;
}

std::vector<Delivery> LineClock::HeldByTimer(const std::vector<Delivery>& onWire) const
{
    // Each byte with the moment it is through to the adapter.
    std::vector<std::pair<LineTime, uint8_t>> bytes;
    for (const Delivery& d : onWire) {
        // Recovers each byte's own moment. For a paced piece, due is the end of its last byte, so
        // the first byte ended (n-1) byte times earlier. Unpaced, every byte arrives at due.
        const LineTime first = pace_ ? d.due - kByteTime * static_cast<long>(d.bytes.size() - 1) : d.due;
        for (std::size_t i = 0; i < d.bytes.size(); ++i)
            bytes.emplace_back(pace_ ? first + kByteTime * static_cast<long>(i) : d.due, d.bytes[i]);
    }
    std::vector<Delivery> out;
    for (std::size_t i = 0; i < bytes.size();) {
        // The timer runs from the first byte into the empty buffer. A byte arriving by timerEnds
        // joins the packet, and a later one starts the next packet.
        const LineTime timerEnds = bytes[i].first + latency_;
        Delivery packet{timerEnds, {}, true};
        // With a 16 ms timer and paced bytes, 62 bytes arrive in about 5.4 ms, so the buffer fills
        // and is handed on at the 62nd byte's moment, well before the timer.
        while (i < bytes.size() && bytes[i].first <= timerEnds && packet.bytes.size() < kAdapterBuffer) {
            packet.bytes.push_back(bytes[i].second);
            if (packet.bytes.size() == kAdapterBuffer)
                packet.due = bytes[i].first;  // full: handed on at once
            ++i;
        }
        // Packets keep their order: none is due before the one handed on ahead of it.
        if (!out.empty())
            packet.due = std::max(packet.due, out.back().due);
        out.push_back(std::move(packet));
    }
    return out;
}

}  // namespace radiosim
