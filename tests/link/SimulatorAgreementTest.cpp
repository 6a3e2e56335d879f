// The program's frames and recognisers against the simulated radio, which was
// written from the frame rules on its own: where the two disagree, one of them
// is wrong. Runs on the simulated line's own clock.
#include "link/protocol/CommLink.h"
#include "tests/link/SimLine.h"

#include <gtest/gtest.h>

namespace {

// Five bytes that the write case stores at address 0x0400, index 3, and expects back unchanged,
// both from the radio's store and from a read of the same block.
const uint8_t kDigits[] = {0x31, 0x32, 0x33, 0x34, 0x35};

// Drives one frame at a time the way the transfer does: a recognised reply
// ends the wait, 0A and the reply timer send the frame again, three sendings
// without an answer fail.
struct Driver {
    // Opening port 1 sets the receive threshold back to 1, so until the link sets another, each
    // chunk that arrives on the line is handed over as a reply of its own.
    explicit Driver(radiosim::Config config) : line(std::move(config)), comm(line)
    {
        line.OpenPort(1);
        // Every reply delivered is counted, even one ignored after the exchange is settled. A
        // retry reply acts like the timer running out; a reply the recogniser takes settles the
        // exchange and keeps its time and bytes; any other reply is dropped, leaving the reply
        // timer to decide.
        line.OnReceive = [this](const Bytes& reply) {
            ++deliveries;
            if (comm.ReplyHandled)
                return;
            if (IsRetryReply(reply)) {
                Tick();
            } else if (accept(reply)) {
                comm.SetReplyHandled();
                line.StopReplyTimer();
                ok = true;
                doneAt = line.Now;
                last = reply;
            }
        };
        line.OnReplyTimer = [this] { Tick(); };
    }
    // Marks the pending reply handled and stops the timer before asking the link to send the frame
    // again; when ResendCommand refuses, the exchange has failed and its time is kept for Took.
    void Tick()
    {
        comm.SetReplyHandled();
        line.StopReplyTimer();
        if (!comm.ResendCommand()) {
            failed = true;
            doneAt = line.Now;
        }
    }
    bool Exchange(const Frame& frame, std::function<bool(const Bytes&)> recogniser)
    {
        ok = failed = false;
        deliveries = 0;
        accept = std::move(recogniser);
        started = line.Now;
        comm.Send(frame);
        line.RunUntil(line.Now + 10000);
        return ok;
    }
    // Time from sending to the accepted reply or to the failure, in ms of the line's clock.
    double Took() const { return doneAt - started; }

    SimLine line;
    CommLink comm;
    std::function<bool(const Bytes&)> accept;
    bool ok = false;
    bool failed = false;
    int deliveries = 0;
    double started = 0;
    double doneAt = 0;
    Bytes last;
};

// IsAckReply in the shape Exchange takes for a recogniser.
bool Ack(const Bytes& r) { return IsAckReply(r); }

}  // namespace

TEST(SimulatorAgreement, WholeSession)
{
    radiosim::Config config;
    config.model = {'V', 'Q', '_', '6', '8', '_', 'V'};
    config.band = 7;
    config.version = {'V', '2', '0', '1'};
    config.setPassword = true;
    config.password = {'A', 'B'};
    Driver d(config);

    // The session starts with the program handshake acknowledged, as the fault cases below also do
    // before any other frame.
    ASSERT_TRUE(d.Exchange(ProgramFrame(), Ack));
    RadioIdent id;
    ASSERT_TRUE(d.Exchange(IdentRequestFrame(), [&](const Bytes& r) { return ParseIdentReply(r, id); }));
    EXPECT_EQ(id.ModelType, "VQ_68SV");
    EXPECT_EQ(id.BandNo, 7);
    EXPECT_EQ(id.Version, "V201");

    // Block 0x0800, index 1, 32 bytes is taken as the password block; the configured password lies
    // at data bytes 28 and 29 with a 0 after it.
    ASSERT_TRUE(d.Exchange(ReadBlockFrame(0x0800, 1, 32), [](const Bytes& r) { return IsPassWordData(r); }));
    EXPECT_EQ(ReadReplyData(d.last)[28], 'A');
    EXPECT_EQ(ReadReplyData(d.last)[29], 'B');
    EXPECT_EQ(ReadReplyData(d.last)[30], 0x00);

    ASSERT_TRUE(d.Exchange(WriteBlockFrame(0x0400, 3, kDigits), Ack));
    // The radio's own store is checked before reading back, so a write the radio put in the wrong
    // place shows here and not only as a failed read.
    EXPECT_EQ(d.line.Radio.Block(0x0400, 3, 5), Bytes(std::begin(kDigits), std::end(kDigits)));
    ASSERT_TRUE(d.Exchange(ReadBlockFrame(0x0400, 3, 5), [](const Bytes& r) { return IsReadReplyOK(r, 0x0400, 3, 5); }));
    EXPECT_EQ(ReadReplyData(d.last), Bytes(std::begin(kDigits), std::end(kDigits)));

    ASSERT_TRUE(d.Exchange(EndFrame(), Ack));
    EXPECT_FALSE(d.line.Radio.InSession());
    // Six exchanges and six frames counted: no frame of the session was sent again.
    EXPECT_EQ(d.line.Radio.Count(radiosim::Kind::Any), 6);  // each frame went out once
}

TEST(SimulatorAgreement, FaultyRepliesAreSentAgainUntilTheThirdSending)
{
    using radiosim::Fault;
    using radiosim::Kind;
    const struct {
        const char* name;
        Fault fault;
        Kind kind;
        bool ok;
        int sendings;
        double withinMs;  // the exchange ends within this time
    } cases[] = {
        {"read reply names another index", {Fault::BadIndex, Kind::Read, 1}, Kind::Read, true, 2, 400},
        {"read reply checksum off by one", {Fault::BadChecksum, Kind::Read, 2}, Kind::Read, true, 3, 700},
        {"read reply cut short", {Fault::Cut, Kind::Read, 1, 7}, Kind::Read, true, 2, 400},
        {"extra byte after the identification", {Fault::Extra, Kind::Ident, 1, 1}, Kind::Ident, true, 2, 400},
        {"0A while 16 bytes are expected", {Fault::Nak, Kind::Ident, 1}, Kind::Ident, true, 2, 400},
        {"identification later than the timer", {Fault::Late, Kind::Ident, 1, 450}, Kind::Ident, true, 2, 400},
        {"identification split in chunks", {Fault::Split, Kind::Ident, 1, 4, 20}, Kind::Ident, true, 1, 100},
        {"silent twice", {Fault::Silent, Kind::Ident, 2}, Kind::Ident, true, 3, 700},
        {"silent for good", {Fault::Silent, Kind::Ident, -1}, Kind::Ident, false, 3, 1000},
        {"0A re-sends at once", {Fault::Nak, Kind::Write, 2}, Kind::Write, true, 3, 1},
        {"0A three times fails at once", {Fault::Nak, Kind::Write, -1}, Kind::Write, false, 3, 1},
        {"handshake unanswered", {Fault::Silent, Kind::Program, -1}, Kind::Program, false, 3, 4600},
    };
    for (const auto& c : cases) {
        radiosim::Config config;
        config.faults = {c.fault};
        Driver d(config);
        if (c.kind != Kind::Program) {
            ASSERT_TRUE(d.Exchange(ProgramFrame(), Ack)) << c.name;
        }
        Frame frame;
        std::function<bool(const Bytes&)> recogniser;
        RadioIdent id;
        switch (c.kind) {
        case Kind::Program: frame = ProgramFrame(); recogniser = Ack; break;
        case Kind::Ident:
            frame = IdentRequestFrame();
            recogniser = [&](const Bytes& r) { return ParseIdentReply(r, id); };
            break;
        case Kind::Read:
            frame = ReadBlockFrame(0x0400, 3, 5);
            recogniser = [](const Bytes& r) { return IsReadReplyOK(r, 0x0400, 3, 5); };
            break;
        default: frame = WriteBlockFrame(0x0400, 3, kDigits); recogniser = Ack; break;
        }
        EXPECT_EQ(d.Exchange(frame, recogniser), c.ok) << c.name;
        EXPECT_EQ(d.failed, !c.ok) << c.name;
        // The radio counts frames of the case's kind, so sendings takes in the first sending and
        // each resend of the frame under test.
        EXPECT_EQ(d.line.Radio.Count(c.kind), c.sendings) << c.name;
        EXPECT_LE(d.Took(), c.withinMs) << c.name;
        EXPECT_FALSE(d.line.TimerArmed()) << c.name;
    }
}
