// radiosim: a simulated radio on a pseudo-terminal, for trying the program
// without a radio. See RadioSim.h for what it answers and --help for options.
#include "tools/radiosim/PtyRadio.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {
// Written only from the signal handler. volatile sig_atomic_t keeps the write async-signal-safe
// and visible to the loop in main.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv)
{
    // Skips argv[0], the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    radiosim::Config config;
    bool help = false;
    std::string error;
    // Status 2 for a bad command line, 1 for a failure at run time.
    if (!radiosim::ParseArgs(args, config, help, error)) {
        std::cerr << "radiosim: " << error << "\n\n" << radiosim::Usage();
        return 2;
    }
    if (help) {
        std::cout << radiosim::Usage();
        return 0;
    }

    std::ofstream logFile;
    // An empty name or "-" keeps the log on standard error. A file is appended to, not replaced.
    if (!config.logFile.empty() && config.logFile != "-") {
        logFile.open(config.logFile, std::ios::app);
        if (!logFile) {
            std::cerr << "radiosim: cannot write " << config.logFile << "\n";
            return 1;
        }
    }
    std::ostream& log = logFile.is_open() ? static_cast<std::ostream&>(logFile) : std::cerr;

    radiosim::PtyRadio radio(config);
    radio.With([&](radiosim::RadioSim& sim) {
        // The hook prints each new line as it is made. Lines logged before the hook was set are
        // then written out once.
        sim.OnLog = [&log](const std::string& line) { log << line << std::endl; };
        for (const auto& line : sim.LogLines())
            log << line << std::endl;
        return 0;
    });
    if (!radio.Open(error)) {
        std::cerr << "radiosim: " << error << "\n";
        return 1;
    }

    // SIGINT and SIGTERM only set the flag, so the loop ends and main returns normally. With
    // SIGPIPE ignored, writes to a closed peer fail instead of ending the process.
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    // Only the terminal's path goes to standard output. Log lines go to the log stream.
    std::cout << radio.Path() << std::endl;
    // The flag is read between steps, so stopping waits for the current Step to return.
    while (!g_stop)
        radio.Step(50);
    return 0;
}
