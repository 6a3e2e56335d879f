// The simulated serial line's clock: when bytes reach the radio and when the
// program's end receives the reply bytes, and in which pieces.
#include "tools/radiosim/LineClock.h"

#include <gtest/gtest.h>

namespace {

using radiosim::Bytes;
using radiosim::Delivery;
using radiosim::kByteTime;
using radiosim::kHandOnEvery;
using radiosim::LineClock;
using radiosim::LineTime;
using radiosim::Output;
using std::chrono::microseconds;
using std::chrono::milliseconds;

const LineTime t0 = LineTime{} + std::chrono::seconds(10);

Bytes Reply(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i);
    return b;
}

Bytes Joined(const std::vector<Delivery>& pieces)
{
    Bytes all;
    for (const Delivery& d : pieces)
        all.insert(all.end(), d.bytes.begin(), d.bytes.end());
    return all;
}

}  // namespace

TEST(LineClock, BytesFromTheProgramArriveOneAfterTheOther)
{
    LineClock line(true);
    // Five bytes handed over at once: each is through one byte time after
    // the one before it.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(line.FromProgram(t0), t0 + kByteTime * i) << i;
    // Handed over while the line is still busy: after the fifth.
    EXPECT_EQ(line.FromProgram(t0 + kByteTime), t0 + kByteTime * 6);
    // Handed over once the line is quiet: one byte time from then.
    const LineTime later = t0 + milliseconds(5);
    EXPECT_EQ(line.FromProgram(later), later + kByteTime);

    LineClock unpaced(false);
    EXPECT_EQ(unpaced.FromProgram(t0), t0);
    EXPECT_EQ(unpaced.FromProgram(t0), t0);
}

TEST(LineClock, PacedReplyReachesTheProgramInPiecesAndEndsWhenItsLastByteIsThrough)
{
    const struct {
        std::size_t size;
        double delayMs;
    } cases[] = {{1, 0}, {16, 0}, {38, 0}, {38, 400}};
    for (const auto& c : cases) {
        LineClock line(true);
        const std::vector<Delivery> pieces = line.ToProgram({Output{c.delayMs, Reply(c.size)}}, t0);
        ASSERT_FALSE(pieces.empty()) << c.size;
        EXPECT_EQ(Joined(pieces), Reply(c.size)) << c.size;

        const LineTime start = t0 + std::chrono::duration_cast<LineTime::duration>(
                                        std::chrono::duration<double, std::milli>(c.delayMs));
        LineTime previous = start;
        std::size_t through = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            through += pieces[i].bytes.size();
            // Each piece is handed on the moment its last byte is through,
            // at most a millisecond after the piece before it.
            EXPECT_EQ(pieces[i].due, start + kByteTime * static_cast<long>(through)) << c.size << " piece " << i;
            EXPECT_LE(pieces[i].due - previous, kHandOnEvery + kByteTime) << c.size << " piece " << i;
            EXPECT_EQ(pieces[i].endsBurst, i + 1 == pieces.size()) << c.size << " piece " << i;
            previous = pieces[i].due;
        }
        // A 38-byte reply takes 3.3 ms on the line: more than one piece.
        EXPECT_EQ(pieces.size() > 1, c.size * kByteTime > kHandOnEvery) << c.size;
    }
}

TEST(LineClock, ReplyWaitsForTheOneStillOnTheLine)
{
    LineClock line(true);
    const std::vector<Delivery> first = line.ToProgram({Output{0, Reply(38)}}, t0);
    const std::vector<Delivery> second = line.ToProgram({Output{0, Bytes{0x06}}}, t0 + microseconds(100));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].due, first.back().due + kByteTime);

    // A reply split with a gap: the second part starts after the gap.
    LineClock split(true);
    const std::vector<Delivery> parts = split.ToProgram({Output{0, Reply(4)}, Output{10, Reply(4)}}, t0);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].due, t0 + kByteTime * 4);
    EXPECT_EQ(parts[1].due, t0 + milliseconds(10) + kByteTime * 4);
    EXPECT_TRUE(parts[0].endsBurst);
}

TEST(LineClock, UnpacedRepliesGoOutWholeWhenDueAndInOrder)
{
    LineClock line(false);
    const std::vector<Delivery> late = line.ToProgram({Output{50, Reply(16)}}, t0);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].due, t0 + milliseconds(50));
    EXPECT_EQ(late[0].bytes, Reply(16));
    // Due sooner than the one before it, it still follows it.
    const std::vector<Delivery> next = line.ToProgram({Output{0, Bytes{0x06}}}, t0 + milliseconds(1));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].due, t0 + milliseconds(50));
}

TEST(LineClock, LatencyTimerHoldsReplyBytesUntilItRunsOrTheBufferIsFull)
{
    const struct {
        const char* name;
        bool pace;
        int latencyMs;
        std::size_t size;
        std::vector<std::size_t> packets;  // bytes of each hand-over
        std::vector<LineTime> due;
    } cases[] = {
        // A 38-byte read reply is 3.3 ms on the line: all of it waits for the
        // timer started by its first byte.
        {"read reply, 16 ms", true, 16, 38, {38}, {t0 + kByteTime + milliseconds(16)}},
        {"read reply, 1 ms", true, 1, 38, {12, 12, 12, 2},
         {t0 + kByteTime + milliseconds(1), t0 + kByteTime * 13 + milliseconds(1),
          t0 + kByteTime * 25 + milliseconds(1), t0 + kByteTime * 37 + milliseconds(1)}},
        {"acknowledgement, 16 ms", true, 16, 1, {1}, {t0 + kByteTime + milliseconds(16)}},
        // A full buffer goes at once, the rest waits for the timer.
        {"100 bytes, 16 ms", true, 16, 100, {62, 38}, {t0 + kByteTime * 62, t0 + kByteTime * 63 + milliseconds(16)}},
        {"unpaced, 16 ms", false, 16, 100, {62, 38}, {t0, t0 + milliseconds(16)}},
    };
    for (const auto& c : cases) {
        LineClock line(c.pace, c.latencyMs);
        const std::vector<Delivery> pieces = line.ToProgram({Output{0, Reply(c.size)}}, t0);
        EXPECT_EQ(Joined(pieces), Reply(c.size)) << c.name;
        ASSERT_EQ(pieces.size(), c.packets.size()) << c.name;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].bytes.size(), c.packets[i]) << c.name << " packet " << i;
            EXPECT_EQ(pieces[i].due, c.due[i]) << c.name << " packet " << i;
        }
    }
    // Bytes of a reply split by a gap longer than the timer go in packets of their own.
    LineClock split(true, 16);
    const std::vector<Delivery> parts = split.ToProgram({Output{0, Reply(4)}, Output{30, Reply(4)}}, t0);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].due, t0 + kByteTime + milliseconds(16));
    EXPECT_EQ(parts[1].due, t0 + milliseconds(30) + kByteTime + milliseconds(16));
}
