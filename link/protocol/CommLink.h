// Sending frames to the radio and sending them again.
//
// The link keeps the last frame, the reply length it expects and how often it
// went out. It never touches a device itself: it asks its LinkPort to set the
// receive threshold, empty the buffers, write bytes and arm or stop the reply
// timer. The serial adapter (link/SerialLink.h) is the real LinkPort; a test
// can put a simulated line in its place.
//
// The other direction belongs to whoever drives the exchange: the port hands
// each received reply, whole, to its receive handler, and each tick of the
// reply timer to its timer handler (see SerialLink).
#pragma once

#include "link/protocol/Frames.h"

#include <cstdint>
#include <string>

// What the link needs from a serial line and its reply timer.
class LinkPort {
public:
    virtual ~LinkPort() = default;

    // Opens the port numbered portNo at 115200,N,8,1 with no handshaking and a
    // receive threshold of 1; an open port is closed first. False when the
    // port does not exist or cannot be opened.
    virtual bool OpenPort(int16_t portNo) = 0;
    // Why the last OpenPort failed, as a line for the user ("" when not known).
    virtual std::string OpenFailureText() const { return {}; }
    // Why the line failed a transfer since it was last opened, as a line for
    // the user: the device went away, or nothing ever answered on it; ""
    // when neither (or not known). Kept after the port is closed.
    virtual std::string TransferFailureText() const { return {}; }
    virtual void ClosePort() = 0;
    virtual bool IsPortOpen() const = 0;

    // The receive handler runs once at least this many bytes are waiting, and
    // then takes every byte waiting as one reply.
    virtual void SetReceiveThreshold(int bytes) = 0;
    // Throws away whatever waits to go out or to be taken.
    virtual void ClearBuffers() = 0;
    // Bytes that came back and wait to be taken (fewer than the threshold);
    // 0 when not known.
    virtual int PendingBytes() const { return 0; }
    virtual void WriteBytes(const Bytes& data) = 0;

    // The reply timer: armed, it ticks once after ms; arming again restarts it.
    virtual void ArmReplyTimer(int ms) = 0;
    virtual void StopReplyTimer() = 0;
};

// Reply timer intervals; tests shorten them.
struct LinkTimings {
    int LongWaitMs = kLongWaitMs;
    int ShortWaitMs = kShortWaitMs;
};

class CommLink {
public:
    explicit CommLink(LinkPort& port, LinkTimings timings = {}) : port_(port), timings_(timings) {}

    // Opening the port for a transfer: ReplyHandled := true, the reply timer
    // stopped, then the port opened by number. False when it cannot be opened.
    bool OpenPort(int16_t portNo);

    // Sends a new frame: keeps a copy, RetryCount := 0, and when waitReply
    // arms the reply timer (long or short) with ReplyHandled := false; then
    // sets the receive threshold to expectLen, empties both buffers and
    // writes the frame.
    void SendCommand(int16_t expectLen, const Bytes& frame, bool waitReply, bool longWait);
    // SendCommand of a built frame, waiting for its reply.
    void Send(const Frame& frame) { SendCommand(frame.ExpectLen, frame.Data, true, frame.LongWait); }

    // Sends the last frame again. False, with nothing sent, when it has already
    // gone out three times (or nothing has been sent yet). Else the reply
    // timer is armed again with the interval SendCommand chose. Bytes that
    // came back and wait untaken are thrown away first and counted in
    // LateReplies: an answer that was still coming in when its time ran out.
    bool ResendCommand();

    // From now on received replies are ignored until the next frame goes out.
    void SetReplyHandled() { ReplyHandled = true; }

    void SetTimings(LinkTimings t) { timings_ = t; }
    const LinkTimings& Timings() const { return timings_; }
    LinkPort& Port() { return port_; }

    // Link state.
    int16_t ExpectLen = 0;     // reply bytes the last frame expects
    Bytes TxBuffer;            // the last frame sent
    int16_t RetryCount = 0;    // re-sends of the last frame: 0, 1, 2
    bool WaitReply = false;    // the last frame waits for a reply
    bool ReplyHandled = true;  // received replies are ignored while true
    int ReplyWaitMs = 0;       // interval the reply timer was armed with
    int LateReplies = 0;       // re-sends of the last frame over bytes come back for it

private:
    void PutOnLine();

    LinkPort& port_;
    LinkTimings timings_;
};
