// Sending and re-sending: what the link asks of the line, in order.
#include "link/protocol/CommLink.h"

#include "core/Globals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down every request as a short text.
class RecordingPort : public LinkPort {
public:
    // Holds the requests in the order they came, as short texts such as "open 1" or "write 7", so
    // a test can compare the whole sequence at once; IsPortOpen is a query and adds nothing here.
    std::vector<std::string> Calls;
    bool Open = false;

    bool OpenPort(int16_t portNo) override
    {
        Calls.push_back("open " + std::to_string(portNo));
        // Only port number 1 opens; any other number is recorded but reported as failed, which is
        // how the opening test gets a refusal for port 7.
        Open = portNo == 1;
        return Open;
    }
    void ClosePort() override
    {
        Calls.push_back("close");
        Open = false;
    }
    bool IsPortOpen() const override { return Open; }
    void SetReceiveThreshold(int bytes) override { Calls.push_back("threshold " + std::to_string(bytes)); }
    void ClearBuffers() override { Calls.push_back("clear"); }
    void WriteBytes(const Bytes& data) override { Calls.push_back("write " + std::to_string(data.size())); }
    void ArmReplyTimer(int ms) override { Calls.push_back("arm " + std::to_string(ms)); }
    void StopReplyTimer() override { Calls.push_back("stop"); }
};

using Calls = std::vector<std::string>;

}  // namespace

// Each frame must go out as the same four steps: arm the reply timer with the frame's interval,
// set the receive threshold to the reply length the frame expects, empty the buffers, then write
// the frame's bytes. The handshake waits 1500 ms for 1 byte; the others wait 300 ms. For example,
// reading 16 bytes of block 4 writes 5 bytes and waits for 22.
TEST(CommLink, SendArmsTimerThenSetsThresholdEmptiesBuffersAndWrites)
{
    const struct {
        const char* name;
        Frame frame;
        Calls calls;
    } cases[] = {
        {"handshake", ProgramFrame(), {"arm 1500", "threshold 1", "clear", "write 7"}},
        {"identification", IdentRequestFrame(), {"arm 300", "threshold 16", "clear", "write 1"}},
        {"read", ReadBlockFrame(0x0200, 4, 16), {"arm 300", "threshold 22", "clear", "write 5"}},
        {"end", EndFrame(), {"arm 300", "threshold 1", "clear", "write 3"}},
    };
    for (const auto& c : cases) {
        RecordingPort port;
        CommLink link(port);
        // ReplyOffset is set to 99 first so that finding it at 0 afterwards shows Send reset it.
        ReplyOffset = 99;
        link.Send(c.frame);
        EXPECT_EQ(port.Calls, c.calls) << c.name;
        // The link keeps its own copy of the frame's bytes and expected length, which is what a
        // later re-send goes out with.
        EXPECT_EQ(link.TxBuffer, c.frame.Data) << c.name;
        EXPECT_EQ(link.ExpectLen, c.frame.ExpectLen) << c.name;
        EXPECT_FALSE(link.ReplyHandled) << c.name;
        EXPECT_EQ(ReplyOffset, 0) << c.name;
    }
}

TEST(CommLink, AFrameGoesOutThreeTimesAtMost)
{
    RecordingPort port;
    // Judging by the arms recorded below, the first timing (40) serves the handshake and the
    // second (10) the other frames.
    CommLink link(port, LinkTimings{40, 10});
    link.Send(ProgramFrame());
    // Marks the reply as dealt with; ResendCommand must clear the mark again so the next reply is
    // taken.
    link.SetReplyHandled();
    port.Calls.clear();

    EXPECT_TRUE(link.ResendCommand());
    EXPECT_FALSE(link.ReplyHandled);
    link.SetReplyHandled();
    EXPECT_TRUE(link.ResendCommand());
    // A re-send keeps the interval the frame was sent with (the long one here).
    const Calls once = {"arm 40", "threshold 1", "clear", "write 7"};
    Calls twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(port.Calls, twice);

    link.SetReplyHandled();
    port.Calls.clear();
    // The frame has now gone out three times (once sent, twice re-sent), so a further re-send is
    // refused, writes nothing and leaves ReplyHandled set.
    EXPECT_FALSE(link.ResendCommand());
    EXPECT_FALSE(link.ResendCommand());
    EXPECT_TRUE(port.Calls.empty());
    EXPECT_TRUE(link.ReplyHandled);

    // A new frame starts its own count.
    link.Send(IdentRequestFrame());
    EXPECT_EQ(link.RetryCount, 0);
    EXPECT_TRUE(link.ResendCommand());
    EXPECT_TRUE(link.ResendCommand());
    EXPECT_FALSE(link.ResendCommand());
    // The first request after Send is the re-send of the identification frame, armed with the
    // short interval 10.
    EXPECT_EQ(port.Calls.front(), "arm 10");
}

TEST(CommLink, FrameWithoutReplyArmsNoTimer)
{
    RecordingPort port;
    CommLink link(port);
    // Called this way, no reply timer is armed and ReplyHandled is set at once, since there is
    // nothing to wait for.
    link.SendCommand(1, Bytes{0x45}, false, false);
    EXPECT_EQ(port.Calls, (Calls{"threshold 1", "clear", "write 1"}));
    EXPECT_TRUE(link.ReplyHandled);
    port.Calls.clear();
    // A re-send of such a frame is still allowed and repeats the same three steps, again without a
    // timer.
    EXPECT_TRUE(link.ResendCommand());
    EXPECT_EQ(port.Calls, (Calls{"threshold 1", "clear", "write 1"}));
}

TEST(CommLink, NothingToResendBeforeTheFirstFrame)
{
    RecordingPort port;
    CommLink link(port);
    // Nothing has been sent yet, so there is nothing stored to send again and the port receives no
    // request.
    EXPECT_FALSE(link.ResendCommand());
    EXPECT_TRUE(port.Calls.empty());
}

TEST(CommLink, OpeningIgnoresInputAndStopsTheTimerFirst)
{
    RecordingPort port;
    // The port starts open, so OpenPort must stop the timer and close it before opening again, in
    // that order.
    port.Open = true;
    CommLink link(port);
    link.Send(IdentRequestFrame());
    port.Calls.clear();
    EXPECT_TRUE(link.OpenPort(1));
    // Opening marks the reply as handled, so bytes still due for the earlier frame are not taken
    // as its reply.
    EXPECT_TRUE(link.ReplyHandled);
    EXPECT_EQ(port.Calls, (Calls{"stop", "close", "open 1"}));
    EXPECT_FALSE(link.OpenPort(7));
}
