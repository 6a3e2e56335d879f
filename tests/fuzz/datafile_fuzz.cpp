// Fuzz target of the data-file reader and writer.
//
// 1. The input bytes are a data file that Open reads. A file that opens is
//    saved, the saved file is opened and saved again: both saves must be byte
//    for byte the same, and the second must open too.
// 2. The document (the one the input opened, else a new one) gets channel
//    references and a DTMF memory M1 from the input, as the editors and the
//    radio leave them, and is saved. The saved file is then changed from the
//    input everywhere but in the channel count (which fixes where the
//    references are): bytes edited anywhere, the references, the head of M1
//    (the six bytes the check covers with them), the marker and the check
//    more often, and up to its last eight bytes cut off; a file cut short has
//    no whole check to tell a changed reference by, so then the references
//    and the head of M1 stay as saved. When it opens again, it must be the
//    same document field by field, with the edits read as the field list
//    reads them and the references as saved, and without any message; or,
//    only when the references, the head of M1 or the check changed, either
//    the same with the references set to the first channel and the one
//    message that says so, or, when the head of M1 now holds three channel
//    slots as an older writer leaves it, the references from there and M1
//    blank, without a message. When only the bytes the check covers or those
//    after the references changed, it must open.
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
int g_boxes = 0;          // message boxes shown so far
std::string g_lastPrompt;  // the text of the last one

// Shown once when a file opens whose channel references cannot be read.
constexpr const char* kRefsLostText =
    "The alert channel and the scan priority channels of this file could not be read. "
    "They are set to the first channel; check them before you save.";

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
        g_lastPrompt = r.prompt;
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

// True when six bytes hold three channel slots 0..505, as an older writer
// leaves the head of M1.
bool HoldsChannelSlots(const std::string& bytes, std::size_t at)
{
    for (std::size_t k = 0; k < 3; ++k) {
        const auto lo = static_cast<uint8_t>(bytes[at + 2 * k]);
        const auto hi = static_cast<uint8_t>(bytes[at + 2 * k + 1]);
        const int v = static_cast<int16_t>(lo | (hi << 8));
        if (v < 0 || v >= kMaxChannels)
            return false;
    }
    return true;
}

int16_t Slot(const std::string& bytes, std::size_t at)
{
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

// The first six characters of M1, which the file's check covers.
std::string M1Head(const Doc& d) { return d.fd.RadioData.DTMFData.Memory[0].Code.Raw().substr(0, kChanRefsSize); }

// The document saved, changed everywhere but in the channel count, and
// opened again.
void EditedSaveOpensTheSame(FuzzedDataProvider& in)
{
    ChanRefs.AlertChannel = in.ConsumeIntegralInRange<int16_t>(0, kMaxChannels - 1);
    ChanRefs.PriorityChannel1 = in.ConsumeIntegralInRange<int16_t>(0, kMaxChannels - 1);
    ChanRefs.PriorityChannel2 = in.ConsumeIntegralInRange<int16_t>(0, kMaxChannels - 1);
    DTMFData.Memory[0] = FuzzM1(in);

    const fs::path path = g_dir / "edited.dat";
    std::string bytes = SaveFresh("edited.dat");
    const std::string original = bytes;
    // The document as saved, and the place of its references.
    auto saved = std::make_unique<Doc>();
    saved->fd = FileDataSave;
    saved->ch = UFreDataSave;
    saved->refs = ChanRefsSave;
    const int n = saved->fd.UFreDataCount;
    const std::size_t end = kFileDataSize + static_cast<std::size_t>(n) * kFreDataSize;
    const std::size_t check = end + kChanRefsSize + 4;
    if (bytes.size() != end + kChanRefsSize + kTailSize)
        Fail("a saved file has not the size of its content");

    // The edits, and the document they make of the field list.
    const std::size_t cut = in.ConsumeIntegralInRange<std::size_t>(0, kTailSize);
    std::string image = bytes.substr(0, end);
    bool elsewhere = false;  // a byte of the settings or the channels outside the head of M1
    const int edits = in.ConsumeIntegralInRange(0, 6);
    for (int e = 0; e < edits; ++e) {
        std::size_t at = 0;
        switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            at = in.ConsumeIntegralInRange<std::size_t>(0, bytes.size() - 1);
            break;
        case 1:
            at = end + in.ConsumeIntegralInRange<std::size_t>(0, kChanRefsSize + kTailSize - 1);
            break;
        default:
            at = kM1Offset + in.ConsumeIntegralInRange<std::size_t>(0, kChanRefsSize - 1);
            break;
        }
        const char value = static_cast<char>(in.ConsumeIntegral<uint8_t>());
        const bool head = at >= kM1Offset && at < kM1Offset + kChanRefsSize;
        const bool refs = at >= end && at < end + kChanRefsSize;
        if ((at >= kCountOffset && at < kCountOffset + 2) || (cut > 0 && (head || refs)))
            continue;
        bytes[at] = value;
        if (at < end) {
            image[at] = value;
            elsewhere = elsewhere || !head;
        }
    }
    // Whether a byte the check covers, or the whole check, changed.
    const bool checkedChanged = bytes.compare(kM1Offset, kChanRefsSize, original, kM1Offset, kChanRefsSize) != 0 ||
                                bytes.compare(end, kChanRefsSize, original, end, kChanRefsSize) != 0 ||
                                (cut == 0 && bytes.compare(check, 4, original, check, 4) != 0);
    bytes.resize(bytes.size() - cut);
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
        if (!elsewhere)
            Fail("a saved file changed only in its references, M1's head or its tail does not open");
        return;
    }
    const auto opened = LiveDoc();
    if (g_boxes == boxes) {
        if (opened->refs == saved->refs && M1Head(*opened) == M1Head(*saved)) {
            if (!SameDocument(*opened, *expected))
                Fail("the reopened document differs from the saved one as edited");
            return;
        }
        // Only an older writer's references over M1 change them without a word.
        if (!HoldsChannelSlots(bytes, kM1Offset))
            Fail("the channel references or the head of M1 changed without a message");
        expected->refs = {Slot(bytes, kM1Offset), Slot(bytes, kM1Offset + 2), Slot(bytes, kM1Offset + 4)};
        expected->fd.RadioData.DTMFData.Memory[0].Code.SetBlank();
        expected->fd.RadioData.DTMFData.Memory[0].Len = 0;
        if (!SameDocument(*opened, *expected))
            Fail("references over the head of M1 do not read as an older writer's");
        return;
    }
    if (!checkedChanged)
        Fail("opening a saved file with its references whole shows a message");
    if (g_boxes != boxes + 1 || g_lastPrompt != kRefsLostText)
        Fail("a file whose check no longer matches shows another message than that its references are lost");
    expected->refs = ChanRefsType{};
    if (!SameDocument(*opened, *expected))
        Fail("a file whose references are lost opens with other values than the first channel");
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
