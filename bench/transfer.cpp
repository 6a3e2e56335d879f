// A full read (504 memory channels and both VFOs) and a full write of the
// same document, through the program's commands, engine, serial layer and
// progress dialog, against the simulated radio on a pseudo-terminal.
//
// Unpaced, the radio answers at once: the time per frame is the program's own
// cost (plus the simulator's and the pseudo-terminal's). Paced, the simulated
// line runs at 115200 baud both ways, so the measured time is the time on a
// real line; its lower bound counts every byte both ways at 86.8 us. A bare
// client (plain poll and read, no engine, no event loop) sending the same
// frames over the same simulated line shows what the line and the system's
// wake-ups cost on this machine beyond the byte time.
//
// The simulator also times the turnaround: from the end of each reply handed
// to the program to the program's next frame. What the program adds there
// over the bare client is the program's own time per frame on a paced line.
//
// Last, the paced transfers again with the program's end behind a USB serial
// adapter's latency timer: 16 ms (the common chips' default) and 1 ms (what
// the low-latency request the program makes on open gives).
#include "link/Transfer.h"
#include "link/PortList.h"
#include "tests/link/TransferSupport.h"
#include "tools/radiosim/PtyRadio.h"

#include "core/LangText.h"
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

MsgScript* g_answers = nullptr;  // every box answered with its first button (OK)

constexpr double kByteSeconds = 10.0 / 115200.0;  // start, 8 data, stop bit
constexpr int kUnpacedRuns = 5;
constexpr int kPacedRuns = 3;
constexpr int kLatencyTimersMs[] = {16, 1};

struct Run {
    double seconds = 0;
    int frames = 0;
    long frameBytes = 0;  // program to radio
    long replyBytes = 0;  // radio to program
    std::vector<radiosim::Frame> sent;
    radiosim::PtyRadio::Timing timing;
    // Paced: from the start of the command to the first frame going out, and
    // from the last reply being through to the command's return.
    double beforeMs = 0;
    double afterMs = 0;
};

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

double Mean(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

long ReplyLength(const radiosim::Frame& f)
{
    switch (f.kind) {
    case Kind::Ident: return 16;
    case Kind::Read: return f.bytes.size() > 3 ? f.bytes[3] + 6 : 0;
    default: return 1;
    }
}

std::unique_ptr<radiosim::PtyRadio> StartRadio(bool pace, const std::vector<BlockRec>& image, int latencyMs = 0)
{
    radiosim::Config config;
    config.pace = pace;
    config.latencyMs = latencyMs;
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
// fresh radio holding `image`, behind an adapter latency timer of latencyMs
// (0: none).
Run Transfer(int mode, bool pace, const std::vector<BlockRec>& image, int latencyMs = 0)
{
    StartDocument(VQ_PROGRAM_DIR);
    if (mode == 2)
        FillFullDocument();
    auto owned = StartRadio(pace, image, latencyMs);
    radiosim::PtyRadio& radio = *owned;
    ClearPortPaths();
    AddPortPath(radio.Path());
    comPort = PortNumberOf(radio.Path());

    g_answers->Clear();
    const double startMs = radio.NowMs();
    const auto start = std::chrono::steady_clock::now();
    if (mode == 1)
        ReadAllFromRadio();
    else
        WriteAllToRadio();
    const auto end = std::chrono::steady_clock::now();
    const double endMs = radio.NowMs();
    radio.Stop();
    // The last box of a transfer tells how it ended.
    if (g_answers->LastPrompt() != GetLangText(mode == 1 ? 2004 : 2005)) {
        std::fprintf(stderr, "the %s %s failed: %s\n", pace ? "paced" : "unpaced", mode == 1 ? "read" : "write",
                     g_answers->LastPrompt().c_str());
        std::exit(1);
    }

    Run r;
    r.seconds = std::chrono::duration<double>(end - start).count();
    r.timing = radio.Timings();
    radio.With([&](radiosim::RadioSim& s) {
        r.sent = s.Frames();
        for (const auto& f : s.Frames()) {
            ++r.frames;
            r.frameBytes += static_cast<long>(f.bytes.size());
            r.replyBytes += ReplyLength(f);
        }
        // A paced frame's time is when its last byte was through.
        const auto& frames = s.Frames();
        if (pace && !frames.empty()) {
            r.beforeMs = frames.front().atMs - static_cast<double>(frames.front().bytes.size()) * kByteSeconds * 1000.0 -
                         startMs;
            r.afterMs = endMs - frames.back().atMs - static_cast<double>(ReplyLength(frames.back())) * kByteSeconds * 1000.0;
        }
        return 0;
    });
    return r;
}

// The same frames sent by a bare client over a fresh simulated line: write
// a frame, read until its reply is whole, next frame.
Run Bare(const std::vector<radiosim::Frame>& frames, bool pace, const std::vector<BlockRec>& image)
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
    radio->Stop();
    Run r;
    r.seconds = std::chrono::duration<double>(end - start).count();
    r.timing = radio->Timings();
    return r;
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

Run BestBare(const Run& program, bool pace, const std::vector<BlockRec>& image, int runs)
{
    Run best;
    for (int i = 0; i < runs; ++i) {
        const Run r = Bare(program.sent, pace, image);
        if (i == 0 || r.seconds < best.seconds)
            best = r;
    }
    return best;
}

void Report(const char* name, int mode, const std::vector<BlockRec>& image)
{
    const Run fast = Best(mode, false, image, kUnpacedRuns);
    const Run paced = Best(mode, true, image, kPacedRuns);
    const Run bareFast = BestBare(fast, false, image, kUnpacedRuns);
    const Run barePaced = BestBare(paced, true, image, kPacedRuns);

    const double replyLine = paced.replyBytes * kByteSeconds;
    const double frameLine = paced.frameBytes * kByteSeconds;
    const double bound = replyLine + frameLine;
    const double frames = paced.frames;
    std::printf("%s: %d frames, %ld bytes out, %ld bytes back\n", name, fast.frames, fast.frameBytes,
                fast.replyBytes);
    std::printf("  unpaced: %.3f s, %.3f ms per frame (bare client %.3f ms per frame)\n", fast.seconds,
                1000.0 * fast.seconds / fast.frames, 1000.0 * bareFast.seconds / fast.frames);
    std::printf("  paced at 115200 baud: %.3f s = %.1f %% of the line-time bound %.3f s (bare client %.3f s = %.1f %%)\n",
                paced.seconds, 100.0 * paced.seconds / bound, bound, barePaced.seconds,
                100.0 * barePaced.seconds / bound);
    std::printf("    bound: replies %.3f s + frames %.3f s\n", replyLine, frameLine);
    std::printf("    above the bound: %.3f ms per frame (bare client %.3f ms)\n",
                1000.0 * (paced.seconds - bound) / frames, 1000.0 * (barePaced.seconds - bound) / frames);
    std::printf("    turnaround after a reply: median %.0f us, mean %.0f us, 90th percentile %.0f us"
                " (bare client %.0f / %.0f / %.0f us)\n",
                Percentile(paced.timing.turnaroundUs, 0.5), Mean(paced.timing.turnaroundUs),
                Percentile(paced.timing.turnaroundUs, 0.9), Percentile(barePaced.timing.turnaroundUs, 0.5),
                Mean(barePaced.timing.turnaroundUs), Percentile(barePaced.timing.turnaroundUs, 0.9));
    double turnaround = 0, late = 0;
    for (double us : paced.timing.turnaroundUs)
        turnaround += us / 1000.0;
    for (double us : paced.timing.lateUs)
        late += us / 1000.0;
    const double aboveMs = 1000.0 * (paced.seconds - bound);
    std::printf("    made of: %.1f ms before the first frame, %.1f ms after the last reply, %.1f ms of turnarounds,"
                " %.1f ms of late reply ends, %.1f ms else\n",
                paced.beforeMs, paced.afterMs, turnaround, late,
                aboveMs - paced.beforeMs - paced.afterMs - turnaround - late);
    std::printf("    reply ends handed over late by: median %.0f us, mean %.0f us, 90th percentile %.0f us\n",
                Percentile(paced.timing.lateUs, 0.5), Mean(paced.timing.lateUs), Percentile(paced.timing.lateUs, 0.9));
    for (const int latencyMs : kLatencyTimersMs) {
        const Run held = Transfer(mode, true, image, latencyMs);
        std::printf("  paced, adapter latency timer %2d ms: %.3f s = %.1f %% of the line-time bound %.3f s"
                    " (%.3f ms per frame above it)\n",
                    latencyMs, held.seconds, 100.0 * held.seconds / bound, bound,
                    1000.0 * (held.seconds - bound) / frames);
    }
}

// One line a run, for a profiler or strace to follow; with `bare`, each run
// of the program is followed by the bare client sending the same frames.
void Profile(int mode, bool pace, const std::vector<BlockRec>& image, int runs, bool bare)
{
    const auto print = [&](const char* who, const Run& r, int frames) {
        int slow = 0;
        double slowMs = 0;
        for (const double us : r.timing.turnaroundUs)
            if (us > 500) {
                ++slow;
                slowMs += us / 1000.0;
            }
        std::printf("%s %s %s: %.3f s, %.3f ms per frame, turnaround median %.0f us, mean %.0f us, 90th percentile"
                    " %.0f us, %d over 0.5 ms (%.1f ms)\n",
                    who, mode == 1 ? "read" : "write", pace ? "paced" : "unpaced", r.seconds, 1000.0 * r.seconds / frames,
                    Percentile(r.timing.turnaroundUs, 0.5), Mean(r.timing.turnaroundUs),
                    Percentile(r.timing.turnaroundUs, 0.9), slow, slowMs);
    };
    for (int i = 0; i < runs; ++i) {
        const Run r = Transfer(mode, pace, image);
        print("program", r, r.frames);
        if (bare)
            print("bare   ", Bare(r.sent, pace, image), r.frames);
    }
}

}  // namespace

// bench_transfer                    the full report
// bench_transfer read|write paced|unpaced [runs [bare]]
//                                   the program's transfers alone (with the
//                                   bare client after each)
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    MsgScript answers;
    g_answers = &answers;
    SetSystemPortSource([] { return std::vector<std::string>{}; });

    // The radio image of a full document: 504 memory channels and both VFOs.
    StartDocument(VQ_PROGRAM_DIR);
    FillFullDocument();
    const std::vector<BlockRec> image = EncodeDocument();

    if (argc >= 3) {
        const std::string mode = argv[1], pace = argv[2];
        const int runs = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 1;
        if ((mode != "read" && mode != "write") || (pace != "paced" && pace != "unpaced")) {
            std::fprintf(stderr, "usage: bench_transfer [read|write paced|unpaced [runs [bare]]]\n");
            return 2;
        }
        const bool bare = argc >= 5 && std::string(argv[4]) == "bare";
        Profile(mode == "read" ? 1 : 2, pace == "paced", mode == "read" ? image : std::vector<BlockRec>{}, runs, bare);
        return 0;
    }
    Report("full read", 1, image);
    Report("full write", 2, {});
    return 0;
}
