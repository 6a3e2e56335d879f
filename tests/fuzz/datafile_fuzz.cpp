// Fuzz target of the data-file reader: the input bytes are a data file that
// Open reads. A file that opens is saved, the saved file is opened and saved
// again: both saves must be byte for byte the same, and the second must open
// too. Every message box is answered No (never the hand-over to another
// program version).
//
// The files live in a folder of their own under /dev/shm when there is one
// (no disk traffic), else under the temporary folder.
#include "core/DataFile.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Records.h"
#include "core/Version.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "data file fault: %s\n", what);
    std::abort();
}

// Saves the document to a file of its own (a fresh name, so no old tail).
std::string SaveFresh(const char* name)
{
    const fs::path p = g_dir / name;
    std::error_code ec;
    fs::remove(p, ec);
    if (!SaveFile(p.string()))
        Fail("saving an opened file failed");
    return ReadAll(p);
}

void Setup()
{
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    g_dir = base / ("vq68_datafile_fuzz_" + std::to_string(getpid()));
    fs::create_directories(g_dir);
    std::atexit([] {
        std::error_code e;
        fs::remove_all(g_dir, e);
    });
    FirmVersions = {"V200", "V200"};
    SetMsgHandler([](const MsgRequest& r) {
        const int buttons = r.style & 7;
        return (buttons == vbYesNo || buttons == vbYesNoCancel) ? vbNo : vbOK;
    });
    SkipInitFile = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (Setup(), true);
    (void)ready;

    const fs::path input = g_dir / "input.dat";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    InitNewData();
    if (!OpenFile(input.string()))
        return 0;
    if (IsDataModified())
        Fail("a file just opened counts as modified");

    const std::string first = SaveFresh("first.dat");
    InitNewData();
    if (!OpenFile((g_dir / "first.dat").string()))
        Fail("a saved file does not open");
    const std::string second = SaveFresh("second.dat");
    if (first != second)
        Fail("saving the reopened file gives other bytes");
    InitNewData();
    if (!OpenFile((g_dir / "second.dat").string()))
        Fail("the second save does not open");
    return 0;
}
