/*
 * Keeps the last frame with its reply length and timer interval so it can go out again:
 * SendCommand resets the counters and picks the interval, ResendCommand reuses both, and both end
 * in PutOnLine.
 */
#include "link/protocol/CommLink.h"

#include "core/Globals.h"

bool CommLink::OpenPort(int16_t portNo)
{
    ReplyHandled = true;
    port_.StopReplyTimer();
    if (port_.IsPortOpen())
        port_.ClosePort();
    return port_.OpenPort(portNo);
}

void CommLink::SendCommand(int16_t expectLen, const Bytes& frame, bool waitReply, bool longWait)
{
    ExpectLen = expectLen;
    TxBuffer = frame;
    ReplyOffset = 0;  // the line gives no echo: the reply begins at byte 0
    RetryCount = 0;
    LateReplies = 0;
    WaitReply = waitReply;
    if (WaitReply) {
        ReplyHandled = false;
        ReplyWaitMs = longWait ? timings_.LongWaitMs : timings_.ShortWaitMs;
        port_.ArmReplyTimer(ReplyWaitMs);
    }
    PutOnLine();
}

bool CommLink::ResendCommand()
{
    if (TxBuffer.empty())
        return false;
    ++RetryCount;
    // Reaching 3 means one send and two re-sends have already gone out, so this call sends
    // nothing.
    if (RetryCount > 2) {
        RetryCount = 2;  // stays at the last re-send; nothing more goes out
        return false;
    }
    if (port_.PendingBytes() > 0)
        ++LateReplies;
    if (WaitReply) {
        ReplyHandled = false;
        port_.ArmReplyTimer(ReplyWaitMs);
    }
    PutOnLine();
    return true;
}

void CommLink::PutOnLine()
{
    // The buffers are emptied before writing so that stale bytes are not taken as this frame's
    // reply.
    port_.SetReceiveThreshold(ExpectLen);
    port_.ClearBuffers();
    port_.WriteBytes(TxBuffer);
}
