// Fuzz target of the data-file reader and writer.
//
// 1. The input bytes are a data file that Open reads. A file that opens is
//    saved, the saved file is opened and saved again: both saves must be byte
//    for byte the same, and the second must open too.
// 2. The document (the one the input opened, else a new one) gets channel
//    references and a DTMF memory M1 from the input, as the editors and the
//    radio leave them, and is saved. The saved file is then changed from the
//    input in everything but the bytes the references, M1 and the channel
//    count live in (the count fixes where the references are): bytes edited
//    anywhere, the marker after the references more often, and up to its
//    last eight bytes cut off. When it opens again, it must be the same
//    document field by field, references and M1 included, with the edits
//    read as the field list reads them, and without any message; when only
//    the bytes after the references changed, it must open.
//
// Every message box is answered No (never the hand-over to another program
// version). The files live in a folder of their own under /dev/shm when there
// is one (no disk traffic), else under the temporary folder.
#include "core/ByteIO.h"
#include "core/DataFile.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/RecordIO.h"
#include "core/Records.h"
#include "core/Version.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path g_dir;
int g_boxes = 0;  // message boxes shown so far

constexpr std::size_t kM1Offset = 2;  // DTMF memory M1: 16 characters and a length
constexpr std::size_t kCountOffset = 6732;
constexpr std::size_t kTailSize = 8;  // marker and check after the references

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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
        ++g_boxes;
        const int buttons = r.style & 7;
        return (buttons == vbYesNo || buttons == vbYesNoCancel) ? vbNo : vbOK;
    });
    SkipInitFile = 1;
}

// The input as a data file: opened, saved, reopened, saved again. Returns
// whether it opened.
bool OpenedSavesTheSame(const uint8_t* data, size_t size)
{
    const fs::path input = g_dir / "input.dat";
    WriteAll(input, std::string(reinterpret_cast<const char*>(data), size));
    InitNewData();
    if (!OpenFile(input.string()))
        return false;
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
    if (!OpenFile((g_dir / "first.dat").string()))
        Fail("the first save does not open again");
    return true;
}

// A document as the field list holds it.
struct Doc {
    FileDataType fd;
    FreDataList ch{};
    ChanRefsType refs;
};

std::unique_ptr<Doc> LiveDoc()
{
    auto d = std::make_unique<Doc>();
    d->fd = FileData;
    d->ch = UFreData;
    d->refs = ChanRefs;
    return d;
}

// M1 as the DTMF dialog stores it (characters padded with blanks) or as a
// radio read leaves it (characters, then a NUL, padded with blanks).
DTMFCodeType FuzzM1(FuzzedDataProvider& in)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const int len = in.ConsumeIntegralInRange(0, 16);
    std::string code;
    for (int i = 0; i < len; ++i)
        code.push_back(kDigits[in.ConsumeIntegralInRange(0, 15)]);
    if (len < 16 && in.ConsumeBool())
        code.push_back('\0');
    DTMFCodeType m1;
    m1.Code = code;
    m1.Len = static_cast<int16_t>(len);
    return m1;
}

bool SameDocument(const Doc& a, const Doc& b)
{
    if (!(a.fd == b.fd) || !(a.refs == b.refs))
        return false;
    const int n = a.fd.UFreDataCount;
    for (int i = 0; i < n; ++i)
        if (!(a.ch[i] == b.ch[i]))
            return false;
    return true;
}

// The document saved, changed outside the bytes of the references, M1 and
// the count, and opened again.
void EditedSaveOpensTheSame(FuzzedDataProvider& in)
{
    ChanRefs.AlertChannel = in.ConsumeIntegralInRange<int16_t>(0, kMaxChannels - 1);
    ChanRefs.PriorityChannel1 = in.ConsumeIntegralInRange<int16_t>(0, kMaxChannels - 1);
    ChanRefs.PriorityChannel2 = in.ConsumeIntegralInRange<int16_t>(0, kMaxChannels - 1);
    DTMFData.Memory[0] = FuzzM1(in);

    const fs::path path = g_dir / "edited.dat";
    std::string bytes = SaveFresh("edited.dat");
    // The document as saved, and the place of its references.
    auto saved = std::make_unique<Doc>();
    saved->fd = FileDataSave;
    saved->ch = UFreDataSave;
    saved->refs = ChanRefsSave;
    const int n = saved->fd.UFreDataCount;
    const std::size_t end = kFileDataSize + static_cast<std::size_t>(n) * kFreDataSize;
    if (bytes.size() != end + kChanRefsSize + kTailSize)
        Fail("a saved file has not the size of its content");

    // The edits, and the document they make of the field list.
    std::string image = bytes.substr(0, end);
    bool onlyTail = true;
    const int edits = in.ConsumeIntegralInRange(0, 6);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = in.ConsumeBool()
                                   ? end + kChanRefsSize + in.ConsumeIntegralInRange<std::size_t>(0, kTailSize - 1)
                                   : in.ConsumeIntegralInRange<std::size_t>(0, bytes.size() - 1);
        const char value = static_cast<char>(in.ConsumeIntegral<uint8_t>());
        if ((at >= kM1Offset && at < kM1Offset + kDTMFCodeSize) || (at >= kCountOffset && at < kCountOffset + 2) ||
            (at >= end && at < end + kChanRefsSize))
            continue;
        bytes[at] = value;
        if (at < end) {
            image[at] = value;
            onlyTail = false;
        }
    }
    bytes.resize(bytes.size() - in.ConsumeIntegralInRange<std::size_t>(0, kTailSize));
    WriteAll(path, bytes);

    auto expected = std::make_unique<Doc>();
    {
        ByteReader r(reinterpret_cast<const uint8_t*>(image.data()), image.size());
        if (!ReadFileData(r, expected->fd))
            Fail("the settings of a saved file do not read");
        for (int i = 0; i < n; ++i)
            if (!ReadFreData(r, expected->ch[i]))
                Fail("the channels of a saved file do not read");
        expected->refs = saved->refs;
    }

    InitNewData();
    const int boxes = g_boxes;
    if (!OpenFile(path.string())) {
        if (onlyTail)
            Fail("a saved file whose marker changed or was cut does not open");
        return;
    }
    if (g_boxes != boxes)
        Fail("opening a saved file with its references whole shows a message");
    const auto opened = LiveDoc();
    if (!(opened->refs == saved->refs))
        Fail("the channel references changed on the way through the file");
    if (!(opened->fd.RadioData.DTMFData.Memory[0] == saved->fd.RadioData.DTMFData.Memory[0]))
        Fail("DTMF memory M1 changed on the way through the file");
    if (!SameDocument(*opened, *expected))
        Fail("the reopened document differs from the saved one");
    if (onlyTail && !SameDocument(*opened, *saved))
        Fail("the reopened document differs from the saved one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (Setup(), true);
    (void)ready;

    if (!OpenedSavesTheSame(data, size))
        InitNewData();
    FuzzedDataProvider in(data, size);
    EditedSaveOpensTheSame(in);
    return 0;
}
