// A LinkPort with the simulated radio on its far side and a clock of its own,
// for tests of the link without a device or an event loop.
//
// Frames written go to the radio at once; its replies arrive on the line after
// the delays it asks for. RunUntil(t) plays the line forward to time t in
// order: arriving bytes gather until the receive threshold is reached, then
// all of them go to OnReceive as one reply; the reply timer ticks OnReplyTimer
// when its time comes. Emptying the buffers throws away what has arrived but
// not what is still on its way, as on a real line.
#pragma once

#include "link/protocol/CommLink.h"
#include "tools/radiosim/RadioSim.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

class SimLine : public LinkPort {
public:
    explicit SimLine(radiosim::Config config = {}) : Radio(std::move(config)) {}

    radiosim::RadioSim Radio;
    std::function<void(const Bytes&)> OnReceive;
    std::function<void()> OnReplyTimer;
    double Now = 0;

    bool OpenPort(int16_t portNo) override
    {
        open_ = portNo > 0;
        threshold_ = 1;
        return open_;
    }
    void ClosePort() override { open_ = false; }
    bool IsPortOpen() const override { return open_; }
    void SetReceiveThreshold(int bytes) override { threshold_ = bytes; }
    void ClearBuffers() override { rx_.clear(); }
    int PendingBytes() const override { return static_cast<int>(rx_.size()); }
    void WriteBytes(const Bytes& data) override
    {
        for (const auto& o : Radio.Receive(data, Now))
            inFlight_.push_back({Now + o.delayMs, o.bytes});
    }
    void ArmReplyTimer(int ms) override { deadline_ = Now + ms; }
    void StopReplyTimer() override { deadline_ = kNever; }
    bool TimerArmed() const { return deadline_ != kNever; }

    void RunUntil(double until)
    {
        for (;;) {
            // The earliest chunk on its way (the first one of equal times).
            std::size_t arrival = inFlight_.size();
            for (std::size_t i = 0; i < inFlight_.size(); ++i)
                if (arrival == inFlight_.size() || inFlight_[i].at < inFlight_[arrival].at)
                    arrival = i;
            double next = deadline_;
            if (arrival < inFlight_.size() && inFlight_[arrival].at <= deadline_)
                next = inFlight_[arrival].at;
            else
                arrival = inFlight_.size();
            if (next > until)
                break;
            Now = next;
            if (arrival < inFlight_.size()) {
                const Bytes b = inFlight_[arrival].bytes;
                inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(arrival));
                rx_.insert(rx_.end(), b.begin(), b.end());
                if (threshold_ >= 1 && rx_.size() >= static_cast<std::size_t>(threshold_)) {
                    const Bytes reply = rx_;
                    rx_.clear();
                    if (OnReceive)
                        OnReceive(reply);
                }
            } else {
                deadline_ = kNever;
                if (OnReplyTimer)
                    OnReplyTimer();
            }
        }
        Now = std::max(Now, until);
    }

private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    struct Chunk {
        double at;
        Bytes bytes;
    };
    bool open_ = false;
    int threshold_ = 1;
    Bytes rx_;
    std::vector<Chunk> inFlight_;
    double deadline_ = kNever;
};
