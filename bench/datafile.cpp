// Open and save of a data file holding all 506 channels, and the modified
// test on that document: median time per operation over N runs. The save is
// measured twice: replacing the file (the usual way) and writing it in place
// (in an append-only folder, where files can be made but not renamed over;
// only root can make one, otherwise that line says so).
//
//   bench_datafile [runs]     (default 200)
#include "core/AppPath.h"
#include "core/BandText.h"
#include "core/ChannelList.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/Records.h"
#include "core/Version.h"
#include "tests/support/ScopedEnv.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

double MedianMicros(int runs, const std::function<bool()>& op)
{
    std::vector<double> t;
    t.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!op()) {
            std::fprintf(stderr, "operation failed\n");
            std::exit(1);
        }
        const auto stop = std::chrono::steady_clock::now();
        t.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    SetAppPath(VQ_PROGRAM_DIR);
    InitLanguageState();
    ReadVersionIni();
    FileData.VersionField = kOwnVersion;
    FreBandNo = 0;
    FreBandText = GetBandText(0);
    ParseBandRanges();
    SkipInitFile = 1;
    InitNewData();

    UFreDataCount = 0;
    for (int n = 1; n <= kMaxChannels; ++n) {
        AddDefaultFreData(n, n % 2 ? "445.0" : "155.0");
        UFreData[n - 1].FreName = "CH" + std::to_string(n);
    }

    const std::string path =
        (std::filesystem::temp_directory_path() / ("vq68_bench_" + std::to_string(getpid()) + ".dat")).string();

    const double save = MedianMicros(runs, [&] { return SaveFile(path); });
    const std::string folder = path + ".inplace";
    std::filesystem::create_directories(folder);
    const std::string inPlacePath = folder + "/doc.dat";
    double inPlace = -1;
    if (SaveFile(inPlacePath) && test_env::SetAppendOnly(folder, true)) {
        inPlace = MedianMicros(runs, [&] { return SaveFile(inPlacePath); });
        test_env::SetAppendOnly(folder, false);
    }
    std::filesystem::remove_all(folder);
    const double open = MedianMicros(runs, [&] { return OpenFile(path); });
    const double same = MedianMicros(runs, [] { return IsDataSame(); });
    std::filesystem::remove(path);

    std::printf("data file of %d channels, median of %d runs\n", kMaxChannels, runs);
    std::printf("  SaveFile    %10.1f us\n", save);
    if (inPlace >= 0)
        std::printf("  in place    %10.1f us\n", inPlace);
    else
        std::printf("  in place    (needs an append-only folder: run as root)\n");
    std::printf("  OpenFile    %10.1f us\n", open);
    std::printf("  IsDataSame  %10.1f us\n", same);
    return 0;
}
