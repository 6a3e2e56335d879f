// Opening and closing the program's serial link on a pseudo-terminal, with
// the lock files it reads and Qt's own lock file: the time per open and
// close, over many rounds; then the reading of the lock files alone, as an
// open does it (the folder Qt takes, and each lock path read).
//
//   bench_port_open [rounds]
#include "link/SerialLink.h"
#include "link/UucpLock.h"

#include <QDir>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

using Clock = std::chrono::steady_clock;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    termios raw{};
    ::cfmakeraw(&raw);
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    const std::string device = ::ptsname(master);
    ::close(slave);

    SerialLink link;
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        if (!link.OpenDevice(device)) {
            std::fprintf(stderr, "open failed: %s\n", link.OpenFailureText().c_str());
            return 1;
        }
        link.ClosePort();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const auto report = [&](const char* what) {
        std::sort(us.begin(), us.end());
        double sum = 0;
        for (double x : us)
            sum += x;
        std::printf("%d %s of %s: mean %.1f us, median %.1f us, p95 %.1f us, total %.1f ms\n", rounds, what,
                    device.c_str(), sum / rounds, us[us.size() / 2], us[us.size() * 95 / 100], sum / 1000);
    };
    report("opens and closes");

    us.clear();
    int none = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        const std::string name = UucpLockName(device);
        const std::string folder = QtLockFolder(name, QtLockFolders(QDir::tempPath().toStdString()));
        std::vector<std::string> paths = UucpLockPaths(device);
        paths.push_back(folder + "/" + name);
        for (const std::string& path : paths)
            none += ReadUucpLock(path).state == UucpLock::None;
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    report("lock file readings");
    ::close(master);
    return none > 0 ? 0 : 1;
}
