// The simulated radio on a pseudo-terminal.
//
// Open() makes a pseudo-terminal; the program opens Path() (its serial end,
// such as /dev/pts/5) as it would open a serial port. Step() takes what the
// program wrote, lets the radio answer and puts the answers on the line when
// they are due. Run the loop from main(), or Start() it on a thread of its own
// in a test; everything the radio holds is reached through With() then.
//
// Paced, the pseudo-terminal behaves as a serial line at 115200 baud (see
// LineClock.h): a frame counts from the moment its last byte would have
// arrived, and reply bytes reach the program in the pieces and at the moments
// a USB serial adapter would hand them on. The moment a reply ends is waited
// for with a sleep that ends a little before it (and at once when the program
// writes) and a short spin, so the system's late wake-ups do not stretch the
// line.
#pragma once

#include "tools/radiosim/LineClock.h"
#include "tools/radiosim/Pty.h"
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
    const std::string& Path() const { return pty_.Path(); }

    // One turn: waits up to maxWaitMs for bytes from the program or for the
    // next reply byte to fall due, then handles both.
    void Step(int maxWaitMs);

    void Start();  // runs Step on a thread until Stop()
    void Stop();
    // Stops the radio and closes its end of the line, as when a USB adapter
    // is pulled out: the program's end is hung up. The line's number stays
    // taken until the radio goes.
    void Hangup();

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

    // How the exchange went on the line, in microseconds (the first million
    // replies of the radio's life).
    struct Timing {
        // From the end of each reply going to the terminal to the program's
        // next bytes taken from it: the time the program (and the terminal
        // and the system's wake-ups on both ends) took to answer.
        std::vector<double> turnaroundUs;
        // How much later than due the end of each reply was handed over.
        std::vector<double> lateUs;
    };
    Timing Timings();

private:
    using Clock = std::chrono::steady_clock;

    void Take(const uint8_t* data, std::size_t n, Clock::time_point at);
    void WriteDue();
    void SpinUntilDue();

    std::mutex mutex_;
    RadioSim sim_;
    LineClock line_;
    Pty pty_;
    Clock::time_point start_;
    std::deque<Delivery> out_;
    bool answered_ = false;  // a reply went out whole; the program's turn
    Clock::time_point answeredAt_;
    Timing timing_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

}  // namespace radiosim
