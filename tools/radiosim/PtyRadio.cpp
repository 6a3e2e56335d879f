#include "tools/radiosim/PtyRadio.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace radiosim {

namespace {
// A sleep of the system may end tens of microseconds late, under load far
// more. The end of a paced reply is slept for until this much before it is
// due and then waited for without sleeping, so it reaches the program on time.
constexpr std::chrono::nanoseconds kSpinFor = std::chrono::microseconds(300);

constexpr std::size_t kTimingsKept = 1000000;

double Us(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }
}  // namespace

PtyRadio::PtyRadio(Config config) : sim_(config), line_(config.pace, config.latencyMs), start_(Clock::now()) {}

PtyRadio::~PtyRadio()
{
    Stop();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!sim_.Settings().memoryFile.empty()) {
        std::string error;
        sim_.SaveMemory(sim_.Settings().memoryFile, error);
    }
}

double PtyRadio::NowMs() const
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
}

std::string PtyRadio::LineSettings() const
{
    termios t{};
    if (pty_.Slave() < 0 || ::tcgetattr(pty_.Slave(), &t) != 0)
        return "";
    const struct {
        speed_t code;
        const char* text;
    } speeds[] = {{B1200, "1200"}, {B2400, "2400"}, {B4800, "4800"}, {B9600, "9600"}, {B19200, "19200"},
                  {B38400, "38400"}, {B57600, "57600"}, {B115200, "115200"}, {B230400, "230400"}};
    std::string s = "?";
    for (const auto& sp : speeds)
        if (::cfgetospeed(&t) == sp.code)
            s = sp.text;
    s += (t.c_cflag & PARENB) ? ((t.c_cflag & PARODD) ? ",O" : ",E") : ",N";
    switch (t.c_cflag & CSIZE) {
    case CS5: s += ",5"; break;
    case CS6: s += ",6"; break;
    case CS7: s += ",7"; break;
    default: s += ",8"; break;
    }
    s += (t.c_cflag & CSTOPB) ? ",2" : ",1";
    if (t.c_cflag & CRTSCTS)
        s += ",RTSCTS";
    if (t.c_iflag & (IXON | IXOFF))
        s += ",XONXOFF";
    return s;
}

bool PtyRadio::Open(std::string& error)
{
    // The radio keeps its own handle on the serial end, so the line stays up
    // while the program closes and opens the port between transfers.
    if (!pty_.Open(error))
        return false;
    ::fcntl(pty_.Master(), F_SETFL, ::fcntl(pty_.Master(), F_GETFL) | O_NONBLOCK);
    return true;
}

PtyRadio::Timing PtyRadio::Timings()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return timing_;
}

void PtyRadio::Take(const uint8_t* data, std::size_t n, Clock::time_point at)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (answered_) {
        if (timing_.turnaroundUs.size() < kTimingsKept)
            timing_.turnaroundUs.push_back(Us(at - answeredAt_));
        answered_ = false;
    }
    auto ms = [this](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - start_).count(); };
    auto schedule = [this](const std::vector<Output>& outputs, Clock::time_point arrived) {
        for (Delivery& d : line_.ToProgram(outputs, arrived))
            out_.push_back(std::move(d));
    };
    if (!line_.Paced()) {
        schedule(sim_.Receive(std::span<const uint8_t>(data, n), ms(at)), at);
        return;
    }
    // Byte by byte: a frame counts from the moment its last byte is through.
    for (std::size_t i = 0; i < n; ++i) {
        const Clock::time_point through = line_.FromProgram(at);
        const std::vector<Output> outputs = sim_.Receive(std::span<const uint8_t>(data + i, 1), ms(through));
        if (!outputs.empty())
            schedule(outputs, through);
    }
}

void PtyRadio::SpinUntilDue()
{
    if (!line_.Paced() || out_.empty() || !out_.front().endsBurst)
        return;
    const Clock::time_point due = out_.front().due;
    if (due - Clock::now() > kSpinFor)
        return;
    while (Clock::now() < due) {
    }
}

void PtyRadio::WriteDue()
{
    const Clock::time_point now = Clock::now();
    Bytes chunk;
    for (const Delivery& d : out_) {
        if (d.due > now)
            break;
        chunk.insert(chunk.end(), d.bytes.begin(), d.bytes.end());
    }
    if (chunk.empty())
        return;
    const ssize_t n = ::write(pty_.Master(), chunk.data(), chunk.size());
    if (n <= 0)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    auto left = static_cast<std::size_t>(n);
    while (left > 0 && !out_.empty()) {
        Delivery& d = out_.front();
        if (left < d.bytes.size()) {
            // The terminal took only part: the rest goes out next.
            d.bytes.erase(d.bytes.begin(), d.bytes.begin() + static_cast<std::ptrdiff_t>(left));
            break;
        }
        left -= d.bytes.size();
        if (d.endsBurst && timing_.lateUs.size() < kTimingsKept)
            timing_.lateUs.push_back(Us(now - d.due));
        out_.pop_front();
    }
    if (out_.empty()) {
        answered_ = true;
        // From the moment it went to the terminal: a wake-up of the program
        // may hold this thread up before the write returns.
        answeredAt_ = now;
    }
}

void PtyRadio::Step(int maxWaitMs)
{
    const int master = pty_.Master();
    if (master < 0)
        return;
    // Sleeps of this thread end as close to their time as the system allows.
    static thread_local const bool precise = ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    (void)precise;

    Clock::time_point wake = Clock::now() + std::chrono::milliseconds(maxWaitMs);
    if (!out_.empty()) {
        Clock::time_point due = out_.front().due;
        if (line_.Paced() && out_.front().endsBurst)
            due -= kSpinFor;
        wake = std::min(wake, due);
    }
    // The wait ends at the next delivery or as soon as the program writes.
    const auto wait =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(Clock::duration::zero(), wake - Clock::now()));
    pollfd pfd{master, POLLIN, 0};
    timespec ts{static_cast<time_t>(wait.count() / 1000000000), static_cast<long>(wait.count() % 1000000000)};
    const int r = ::ppoll(&pfd, 1, &ts, nullptr);
    if (r > 0 && (pfd.revents & POLLIN)) {
        uint8_t buf[4096];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0)
            Take(buf, static_cast<std::size_t>(n), Clock::now());
    } else if (r > 0 && (pfd.revents & (POLLHUP | POLLERR))) {
        // Nobody holds the serial end open: nothing to read, do not spin.
        ::usleep(1000);
    }
    SpinUntilDue();
    WriteDue();
}

void PtyRadio::Start()
{
    if (thread_.joinable())
        return;
    stop_ = false;
    thread_ = std::thread([this] {
        while (!stop_)
            Step(10);
    });
}

void PtyRadio::Stop()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void PtyRadio::Hangup()
{
    Stop();
    std::lock_guard<std::mutex> lock(mutex_);
    pty_.CloseMaster();
}

}  // namespace radiosim
