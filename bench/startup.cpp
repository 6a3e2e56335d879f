// Start-up to the shown main window, a full redraw of a 506-channel
// document, and the peak memory of the program holding that document.
// Runs offscreen against a copy of the staged program folder.
//
//   bench_startup [redraws]
#include "core/AppPath.h"
#include "core/ChannelList.h"
#include "core/DataFile.h"
#include "core/Records.h"
#include "link/PortList.h"
#include "ui/Grid.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// VmHWM of this process in kB.
long PeakMemoryKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// 506 channels, every field in use: offsets both ways, names, every step,
// power and signalling kind, and DCS tables alternating in runs.
void Fill506Channels()
{
    for (int n = 1; n <= kMaxChannels; ++n) {
        FreDataType& ch = UFreData[static_cast<std::size_t>(n - 1)];
        ch = FreDataType{};
        ch.FreNo = static_cast<int16_t>(n);
        ch.Used = 1;
        char rx[16];
        std::snprintf(rx, sizeof rx, "%09d", 40000000 + n * 1250);
        ch.RxFre = rx;
        ch.OffsetFre = "000500000";
        ch.OffsetDir = static_cast<int16_t>(n % 3);
        ch.FreName = "CH" + std::to_string(n);
        ch.StepIndex = static_cast<int16_t>(n % 9);
        ch.BandWidth = static_cast<int16_t>(n % 2);
        ch.TxPower = static_cast<int16_t>(n % 3);
        ch.DCSSet = static_cast<int16_t>((n / 50) % 4);
        ch.De_CDCSS = n % 2 ? "2013" : "1005";
        ch.En_CDCSS = n % 2 ? "3013" : "85E7";
        ch.OptSig = static_cast<int16_t>(n % 4);
        ch.DTMFCode = static_cast<int16_t>(n % 16);
        ch.Tone2Code = static_cast<int16_t>(n % 32);
        ch.Tone5Code = static_cast<int16_t>(n % 100);
    }
    UFreDataCount = kMaxChannels;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int redraws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    // A private program folder and per-user settings store.
    QTemporaryDir root;
    const fs::path staged = VQ_PROGRAM_DIR;
    const fs::path program = fs::path(root.path().toStdString()) / "VQ68";
    fs::create_directories(program / "language");
    fs::copy(staged.parent_path() / "Version.ini", program.parent_path() / "Version.ini");
    fs::copy(staged / "language" / "english.ini", program / "language" / "english.ini");
    fs::copy(staged / "language" / "mysetup.ini", program / "language" / "mysetup.ini");
    fs::copy(staged / "Init", program / "Init", fs::copy_options::recursive);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.path());

    const auto t0 = Clock::now();
    QApplication app(argc, argv);
    const auto t1 = Clock::now();
    SetAppPath(program.string());
    SetSystemPortSource([] { return std::vector<std::string>{"/dev/ttyS0"}; });
    Main();
    QApplication::processEvents();  // the first paint of the shown window
    const auto t2 = Clock::now();

    FrmMain* form = MainForm();
    if (!form || !form->isVisible()) {
        std::fprintf(stderr, "the main window is not shown\n");
        return 1;
    }

    Fill506Channels();
    std::vector<double> times;
    for (int i = 0; i < redraws; ++i) {
        const auto a = Clock::now();
        form->ReShowListByData();
        QApplication::processEvents();  // the repaint it causes
        times.push_back(Ms(Clock::now() - a));
    }
    std::sort(times.begin(), times.end());
    int shown = 0;
    for (int r = 1; r <= kMaxChannels; ++r)
        shown += form->MSFlexGrid1[0]->TextMatrix(r, 1).isEmpty() ? 0 : 1;

    std::printf("QApplication:                  %8.1f ms\n", Ms(t1 - t0));
    std::printf("start-up to the shown window:  %8.1f ms   (goal < 500 ms)\n", Ms(t2 - t1));
    std::printf("full redraw, 506 channels:     %8.2f ms median, %.2f ms worst of %d   (goal < 50 ms; %d rows shown)\n",
                times[times.size() / 2], times.back(), redraws, shown);
    std::printf("peak memory (VmHWM):           %8.1f MB   (goal < 100 MB)\n", PeakMemoryKb() / 1024.0);
    // The filled channels count as saved, so closing asks nothing.
    PrepareSaveData();
    form->close();
    return 0;
}
