#include "tools/radiosim/PtyRadio.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace radiosim {

namespace {
// One byte at 115200 baud, 8 data bits, 1 start and 1 stop bit.
constexpr std::chrono::nanoseconds kByteTime{86806};
// A sleep of the system may end a millisecond late and more, far longer than
// a byte at 115200 baud: a paced byte due sooner than this is waited for
// without sleeping, so that it goes on the line on time.
constexpr std::chrono::nanoseconds kSpinBelow = std::chrono::milliseconds(2);
}  // namespace

PtyRadio::PtyRadio(Config config) : sim_(config), pace_(config.pace), start_(Clock::now()) {}

PtyRadio::~PtyRadio()
{
    Stop();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!sim_.Settings().memoryFile.empty()) {
        std::string error;
        sim_.SaveMemory(sim_.Settings().memoryFile, error);
    }
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
}

double PtyRadio::NowMs() const
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
}

std::string PtyRadio::LineSettings() const
{
    termios t{};
    if (slave_ < 0 || ::tcgetattr(slave_, &t) != 0)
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
    termios raw{};
    ::cfmakeraw(&raw);
    ::cfsetispeed(&raw, B115200);
    ::cfsetospeed(&raw, B115200);
    if (::openpty(&master_, &slave_, nullptr, &raw, nullptr) != 0) {
        error = std::string("openpty: ") + std::strerror(errno);
        return false;
    }
    // The radio keeps its own handle on the serial end, so the line stays up
    // while the program closes and opens the port between transfers.
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    const char* name = ::ptsname(master_);
    if (!name) {
        error = std::string("ptsname: ") + std::strerror(errno);
        return false;
    }
    path_ = name;
    return true;
}

void PtyRadio::Queue(const std::vector<Output>& outputs, Clock::time_point arrived)
{
    for (const Output& o : outputs) {
        Clock::time_point due = arrived + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double, std::milli>(o.delayMs));
        for (uint8_t b : o.bytes) {
            // The line is one wire: a byte never overtakes the one before it.
            if (!out_.empty()) {
                const Clock::time_point after = out_.back().due + (pace_ ? kByteTime : Clock::duration::zero());
                if (due < after)
                    due = after;
            }
            out_.push_back({due, b});
        }
    }
}

void PtyRadio::WriteDue()
{
    const Clock::time_point now = Clock::now();
    Bytes chunk;
    for (const Pending& p : out_) {
        if (p.due > now)
            break;
        chunk.push_back(p.byte);
    }
    if (chunk.empty())
        return;
    const ssize_t n = ::write(master_, chunk.data(), chunk.size());
    if (n > 0)
        out_.erase(out_.begin(), out_.begin() + n);
}

void PtyRadio::Step(int maxWaitMs)
{
    if (master_ < 0)
        return;
    std::chrono::nanoseconds wait = std::chrono::milliseconds(maxWaitMs);
    if (!out_.empty()) {
        const auto untilDue = std::chrono::duration_cast<std::chrono::nanoseconds>(out_.front().due - Clock::now());
        wait = std::max(std::chrono::nanoseconds::zero(), std::min(wait, untilDue));
        if (pace_ && wait < kSpinBelow)
            wait = std::chrono::nanoseconds::zero();
    }
    pollfd pfd{master_, POLLIN, 0};
    timespec ts{static_cast<time_t>(wait.count() / 1000000000), static_cast<long>(wait.count() % 1000000000)};
    const int r = ::ppoll(&pfd, 1, &ts, nullptr);
    if (r > 0 && (pfd.revents & POLLIN)) {
        uint8_t buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            const Clock::time_point arrived = Clock::now();
            std::lock_guard<std::mutex> lock(mutex_);
            const double ms = std::chrono::duration<double, std::milli>(arrived - start_).count();
            Queue(sim_.Receive(std::span<const uint8_t>(buf, static_cast<std::size_t>(n)), ms), arrived);
        }
    } else if (r > 0 && (pfd.revents & (POLLHUP | POLLERR))) {
        // Nobody holds the serial end open: nothing to read, do not spin.
        ::usleep(1000);
    }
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

}  // namespace radiosim
