// A full read (504 memory channels and both VFOs) and a full write of the
// same document, through the program's commands, engine, serial layer and
// progress dialog, against the simulated radio on a pseudo-terminal.
//
// Unpaced, the radio answers at once: the time per frame is the program's own
// cost (plus the simulator's and the pseudo-terminal's). Paced, the radio puts
// its replies on the line at 115200 baud; the line-time lower bound counts
// every byte both ways at 86.8 us. The pseudo-terminal carries the program's
// own frames at once, so their line time is added to the measured time to
// estimate the time on a real line. A bare client (plain poll and read, no
// engine, no event loop) sending the same frames over the same simulated line
// shows what the line itself costs on this machine beyond its byte time.
#include "link/Transfer.h"
#include "link/PortList.h"
#include "tests/link/TransferSupport.h"
#include "tools/radiosim/PtyRadio.h"

#include "core/MsgBox.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace transfer_test;
using radiosim::Kind;

namespace {

constexpr double kByteSeconds = 10.0 / 115200.0;  // start, 8 data, stop bit
constexpr int kUnpacedRuns = 5;
constexpr int kPacedRuns = 2;

struct Run {
    double seconds = 0;
    int frames = 0;
    long frameBytes = 0;  // program to radio
    long replyBytes = 0;  // radio to program
    std::vector<radiosim::Frame> sent;
};

long ReplyLength(const radiosim::Frame& f)
{
    switch (f.kind) {
    case Kind::Ident: return 16;
    case Kind::Read: return f.bytes.size() > 3 ? f.bytes[3] + 6 : 0;
    default: return 1;
    }
}

std::unique_ptr<radiosim::PtyRadio> StartRadio(bool pace, const std::vector<BlockRec>& image)
{
    radiosim::Config config;
    config.pace = pace;
    config.quiet = true;
    auto radio = std::make_unique<radiosim::PtyRadio>(config);
    std::string error;
    if (!radio->Open(error)) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", error.c_str());
        std::exit(1);
    }
    radio->With([&](radiosim::RadioSim& s) {
        PutIntoRadio(s, image);
        return 0;
    });
    radio->Start();
    return radio;
}

// One transfer of the mode (1 read, 2 write of the full document) against a
// fresh radio holding `image`.
Run Transfer(int mode, bool pace, const std::vector<BlockRec>& image)
{
    StartDocument(VQ_PROGRAM_DIR);
    if (mode == 2)
        FillFullDocument();
    auto owned = StartRadio(pace, image);
    radiosim::PtyRadio& radio = *owned;
    ClearPortPaths();
    AddPortPath(radio.Path());
    comPort = PortNumberOf(radio.Path());

    const auto start = std::chrono::steady_clock::now();
    if (mode == 1)
        ReadAllFromRadio();
    else
        WriteAllToRadio();
    const auto end = std::chrono::steady_clock::now();
    radio.Stop();

    Run r;
    r.seconds = std::chrono::duration<double>(end - start).count();
    radio.With([&](radiosim::RadioSim& s) {
        r.sent = s.Frames();
        for (const auto& f : s.Frames()) {
            ++r.frames;
            r.frameBytes += static_cast<long>(f.bytes.size());
            r.replyBytes += ReplyLength(f);
        }
        return 0;
    });
    return r;
}

// The same frames sent by a bare client over a fresh simulated line: write
// a frame, read until its reply is whole, next frame.
double Bare(const std::vector<radiosim::Frame>& frames, bool pace, const std::vector<BlockRec>& image)
{
    auto radio = StartRadio(pace, image);
    const int fd = ::open(radio->Path().c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    const auto start = std::chrono::steady_clock::now();
    uint8_t buf[512];
    for (const auto& f : frames) {
        if (::write(fd, f.bytes.data(), f.bytes.size()) < 0)
            break;
        long got = 0;
        while (got < ReplyLength(f)) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0)
                break;
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0)
                got += n;
        }
    }
    const auto end = std::chrono::steady_clock::now();
    ::close(fd);
    return std::chrono::duration<double>(end - start).count();
}

Run Best(int mode, bool pace, const std::vector<BlockRec>& image, int runs)
{
    Run best;
    for (int i = 0; i < runs; ++i) {
        const Run r = Transfer(mode, pace, image);
        if (i == 0 || r.seconds < best.seconds)
            best = r;
    }
    return best;
}

void Report(const char* name, int mode, const std::vector<BlockRec>& image)
{
    const Run fast = Best(mode, false, image, kUnpacedRuns);
    const Run paced = Best(mode, true, image, kPacedRuns);
    double bareFast = 0, barePaced = 0;
    for (int i = 0; i < kUnpacedRuns; ++i) {
        const double s = Bare(fast.sent, false, image);
        bareFast = i == 0 ? s : std::min(bareFast, s);
    }
    for (int i = 0; i < kPacedRuns; ++i) {
        const double s = Bare(paced.sent, true, image);
        barePaced = i == 0 ? s : std::min(barePaced, s);
    }
    const double replyLine = paced.replyBytes * kByteSeconds;
    const double frameLine = paced.frameBytes * kByteSeconds;
    const double bound = replyLine + frameLine;
    const double onLine = paced.seconds + frameLine;
    std::printf("%s: %d frames, %ld bytes out, %ld bytes back\n", name, fast.frames, fast.frameBytes,
                fast.replyBytes);
    std::printf("  unpaced: %.3f s, %.3f ms per frame (bare client %.3f ms per frame)\n", fast.seconds,
                1000.0 * fast.seconds / fast.frames, 1000.0 * bareFast / fast.frames);
    std::printf("  paced at 115200 baud: %.3f s measured, bare client %.3f s (replies paced, frames not)\n",
                paced.seconds, barePaced);
    std::printf("    line-time lower bound %.3f s (replies %.3f s + frames %.3f s)\n", bound, replyLine, frameLine);
    std::printf("    on a real line about %.3f s = %.1f %% of the bound (bare client %.1f %%)\n", onLine,
                100.0 * onLine / bound, 100.0 * (barePaced + frameLine) / bound);
    std::printf("    above the paced replies by %.3f s, %.3f ms per frame (bare client %.3f ms)\n",
                paced.seconds - replyLine, 1000.0 * (paced.seconds - replyLine) / paced.frames,
                1000.0 * (barePaced - replyLine) / paced.frames);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    MsgScript answers;  // every box answered with its first button (OK)
    SetSystemPortSource([] { return std::vector<std::string>{}; });

    // The radio image of a full document: 504 memory channels and both VFOs.
    StartDocument(VQ_PROGRAM_DIR);
    FillFullDocument();
    const std::vector<BlockRec> image = EncodeDocument();

    Report("full read", 1, image);
    Report("full write", 2, {});
    return 0;
}
