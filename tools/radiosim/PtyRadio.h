// The simulated radio on a pseudo-terminal.
//
// Open() makes a pseudo-terminal; the program opens Path() (its serial end,
// such as /dev/pts/5) as it would open a serial port. Step() takes what the
// program wrote, lets the radio answer and puts the answers on the line when
// they are due. Run the loop from main(), or Start() it on a thread of its own
// in a test; everything the radio holds is reached through With() then.
#pragma once

#include "tools/radiosim/RadioSim.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace radiosim {

class PtyRadio {
public:
    explicit PtyRadio(Config config = {});
    ~PtyRadio();  // stops the thread, saves the memory file, closes the terminal
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    bool Open(std::string& error);
    const std::string& Path() const { return path_; }

    // One turn: waits up to maxWaitMs for bytes from the program or for the
    // next reply byte to fall due, then handles both.
    void Step(int maxWaitMs);

    void Start();  // runs Step on a thread until Stop()
    void Stop();

    // Runs f(RadioSim&) under the radio's lock and returns its result.
    template <class F>
    auto With(F&& f)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return f(sim_);
    }

    // Milliseconds since the radio was made (the time of its log).
    double NowMs() const;

    // The settings the program's end of the line has now, written as
    // "115200,N,8,1" (speed, parity N/E/O, data bits, stop bits), with ",RTSCTS"
    // or ",XONXOFF" added when a handshake is on.
    std::string LineSettings() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        uint8_t byte;
    };

    void Queue(const std::vector<Output>& outputs, Clock::time_point arrived);
    void WriteDue();

    std::mutex mutex_;
    RadioSim sim_;
    bool pace_;
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    Clock::time_point start_;
    std::deque<Pending> out_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

}  // namespace radiosim
