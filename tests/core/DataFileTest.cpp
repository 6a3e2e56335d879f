#include "core/DataFile.h"
#include "core/Helpers.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/RecordIO.h"

#include "DocState.h"
#include "SafeWriteFaults.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::size_t kCountOffset = 6732;
constexpr std::size_t kModelOffset = 9613;
constexpr std::size_t kVersionOffset = 9629;

Bytes ReadAll(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& p, const Bytes& b)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()),
                                                             static_cast<std::streamsize>(b.size()));
}

void Put16(Bytes& b, std::size_t at, int v)
{
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void PutText(Bytes& b, std::size_t at, const std::string& s) { std::copy(s.begin(), s.end(), b.begin() + at); }

// Everything a refused file must leave as it was.
struct Snapshot {
    FileDataType fileData, fileDataSave;
    FreDataList channels, channelsSave;
    ChanRefsType refs, refsSave;
    std::string modelType, modelName, bandText, dataFileName;
    int16_t bandNo;
    bool isNewFile, modified;

    static Snapshot Take()
    {
        return {FileData,    FileDataSave, UFreData,    UFreDataSave, ChanRefs,     ChanRefsSave, ModelType,
                ModelName,   FreBandText,  DataFileName, FreBandNo,   IsNewFile,    IsDataModified()};
    }
    void ExpectUnchanged() const
    {
        EXPECT_TRUE(FileData == fileData);
        EXPECT_TRUE(FileDataSave == fileDataSave);
        EXPECT_TRUE(UFreData == channels);
        EXPECT_TRUE(UFreDataSave == channelsSave);
        EXPECT_TRUE(ChanRefs == refs);
        EXPECT_TRUE(ChanRefsSave == refsSave);
        EXPECT_EQ(ModelType, modelType);
        EXPECT_EQ(ModelName, modelName);
        EXPECT_EQ(FreBandText, bandText);
        EXPECT_EQ(FreBandNo, bandNo);
        EXPECT_EQ(DataFileName, dataFileName);
        EXPECT_EQ(IsNewFile, isNewFile);
        EXPECT_EQ(IsDataModified(), modified);
    }
};

// A program folder of its own (language file, Init files, Version.ini in its
// parent), so a test may change its Init folder.
class DataFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base_ = fs::temp_directory_path() / ("vq68_data_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(base_);
        prog_ = base_ / "VQ68";
        fs::create_directories(prog_ / "language");
        const fs::path staged = VQ_PROGRAM_DIR;
        fs::copy_file(staged / "language" / "english.ini", prog_ / "language" / "english.ini");
        fs::copy(staged / "Init", prog_ / "Init");
        fs::copy_file(staged.parent_path() / "Version.ini", base_ / "Version.ini");
        ResetDocState(prog_.string());
        SetGridRedrawHook([this] { ++redraws_; });
        InitNewData();
    }
    void TearDown() override
    {
        SetGridRedrawHook(nullptr);
        fs::remove_all(base_);
    }
    std::string File(const std::string& name) const { return (base_ / name).string(); }

    // A document of the given channels with a few settings of its own.
    void MakeDocument(std::initializer_list<int> numbers)
    {
        MakeChannels(numbers);
        for (int i = 0; i < UFreDataCount; ++i)
            UFreData[i].FreName = "CH" + std::to_string(UFreData[i].FreNo);
        ChanRefs = {4, 2, 6};
        DTMFData.Memory[0].Code = "0123456789ABCDEF";
        DTMFData.Memory[0].Len = 16;
        BookData[3].Name = "ALICE";
        FileData.OptionByte30 = 1;
    }

    // MakeDocument({1, 2, 3}) saved at path, and the bytes written: the
    // channels end at kThreeChannelsEnd; the references, the marker and its
    // check follow.
    static constexpr std::size_t kThreeChannelsEnd = kFileDataSize + 3 * kFreDataSize;
    void SaveThreeChannels(const std::string& path, Bytes& written)
    {
        MakeDocument({1, 2, 3});
        ASSERT_TRUE(SaveFile(path));
        written = ReadAll(path);
        ASSERT_EQ(written.size(), kThreeChannelsEnd + 14);
    }

    // Shown once when a file opens whose channel references cannot be read.
    static constexpr const char* kRefsLostText =
        "The alert channel and the scan priority channels of this file could not be read. "
        "They are set to the first channel; check them before you save.";

    fs::path base_, prog_;
    int redraws_ = 0;
    MsgScript script_;
};

}  // namespace

TEST_F(DataFile, NewDocument)
{
    EXPECT_TRUE(IsNewFile);
    EXPECT_EQ(DataFileName, "new.dat");
    EXPECT_EQ(BookFileName, "new.cb");
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 2, 501, 502, 503, 504, 505, 506}));
    EXPECT_EQ(GetFMCount(), 1);
    EXPECT_TRUE(IsDataSame());
    EXPECT_EQ(script_.Count(), 0u);

    GridCopyValid = {true, true, true};
    NewFile();
    EXPECT_EQ(GridCopyValid, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(redraws_, 1);
}

TEST_F(DataFile, SaveThenOpenGivesTheSameDocument)
{
    MakeDocument({7, 3, 12, 501});
    UFreData[1].DCSSet = 2;
    UFreData[1].ScrambleFre = 3000;
    EXPECT_TRUE(IsDataModified());
    const std::string path = File("doc.dat");
    ASSERT_TRUE(SaveFile(path));
    EXPECT_FALSE(IsDataModified());
    EXPECT_FALSE(IsNewFile);
    EXPECT_EQ(DataFileName, path);

    const FreDataList saved = UFreData;
    const FileDataType savedSettings = FileData;
    NewFile();
    ASSERT_NE(ChannelNumbers(), (std::vector<int>{7, 3, 12, 501}));
    redraws_ = 0;

    ASSERT_TRUE(OpenFile(path));
    EXPECT_EQ(script_.Count(), 0u);
    EXPECT_EQ(redraws_, 1);
    EXPECT_TRUE(IsDataSame());
    EXPECT_FALSE(IsNewFile);
    EXPECT_EQ(DataFileName, path);
    ASSERT_EQ(ChannelNumbers(), (std::vector<int>{7, 3, 12, 501}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(UFreData[i], saved[i]);
    EXPECT_TRUE(FileData == savedSettings);
    EXPECT_EQ(ChanRefs, (ChanRefsType{4, 2, 6}));
    EXPECT_EQ(DTMFData.Memory[0].Code.Raw(), "0123456789ABCDEF");
    EXPECT_EQ(DTMFData.Memory[0].Len, 16);
    EXPECT_EQ(ModelType, "VQ_68UV         ");  // the stored field as it is
    EXPECT_EQ(ModelName, "VQ_68UV");
}

TEST_F(DataFile, OpenTakesTheBandOfTheFile)
{
    SetBand(8);
    ModelType = "VQ_68SU";
    InitNewData();
    const std::string path = File("su8.dat");
    ASSERT_TRUE(SaveFile(path));
    SetBand(0);
    ModelType = "VQ_68UV";
    InitNewData();
    ASSERT_TRUE(OpenFile(path));
    EXPECT_EQ(FreBandNo, 8);
    EXPECT_EQ(FreBandText, GetBandText(8));
    EXPECT_EQ(RxFreLow[1], 400.0);
}

// Where the references and M1 come from: a file of the older layout holds the
// references over M1 (which then shows blank); a file of the newer layout
// keeps both, whatever other byte changed since, unless an older writer has
// put references over M1 since. A check that no longer matches (the check
// itself changed, or a file of the earlier release edited since, whose check
// covered every byte) leaves the references unread: they are set to the first
// channel and the user is told. Only that case shows a message.
TEST_F(DataFile, ReferencesAndM1ByLayout)
{
    const std::string path = File("doc.dat");
    const std::size_t end = kThreeChannelsEnd;
    Bytes written;
    ASSERT_NO_FATAL_FAILURE(SaveThreeChannels(path, written));
    ASSERT_EQ(std::string(written.begin() + end + 6, written.begin() + end + 10), "VQRF");

    const auto olderWriter = [](Bytes b) {
        Put16(b, 2, 9);
        Put16(b, 4, 8);
        Put16(b, 6, 7);
        return b;
    };
    // As the earlier release of this program wrote it: a check of every byte
    // before the marker.
    const auto earlierRelease = [&] {
        Bytes b(written.begin(), written.begin() + end + 10);
        uint32_t h = 2166136261u;
        for (std::size_t i = 0; i < end + 6; ++i)
            h = (h ^ b[i]) * 16777619u;
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<uint8_t>(h >> (8 * k)));
        return b;
    };
    enum Layout { Newer, Older, RefsLost };
    struct Case {
        const char* name;
        std::function<Bytes()> file;
        Layout layout;
    };
    const std::vector<Case> cases = {
        {"older layout: references over M1, nothing after the channels",
         [&] { return olderWriter(Bytes(written.begin(), written.begin() + end)); }, Older},
        {"newer file whose head an older writer rewrote", [&] { return olderWriter(written); }, Older},
        {"a settings byte", [&] { Bytes b = written; b[5000] ^= 0x01; return b; }, Newer},
        {"a channel name", [&] { Bytes b = written; b[kFileDataSize + kFreDataSize + 24] = 'Z'; return b; }, Newer},
        {"the check after the marker", [&] { Bytes b = written; b[end + 12] ^= 0xFF; return b; }, RefsLost},
        {"a longer tail after the marker", [&] { Bytes b = written; b.insert(b.end(), 300, 0x55); return b; }, Newer},
        {"written by the earlier release", earlierRelease, Newer},
        {"written by the earlier release, then edited",
         [&] { Bytes b = earlierRelease(); b[5000] ^= 0x01; return b; }, RefsLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(path, c.file());
        InitNewData();
        script_.Clear();
        ASSERT_TRUE(OpenFile(path));
        EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(IsDataSame());
        if (c.layout == Older) {
            EXPECT_EQ(ChanRefs, (ChanRefsType{9, 8, 7}));
            EXPECT_EQ(TrimFixStr(DTMFData.Memory[0].Code), "");
            EXPECT_EQ(DTMFData.Memory[0].Len, 0);
        } else {
            EXPECT_EQ(ChanRefs, c.layout == Newer ? (ChanRefsType{4, 2, 6}) : (ChanRefsType{0, 0, 0}));
            EXPECT_EQ(DTMFData.Memory[0].Code.Raw(), "0123456789ABCDEF");
            EXPECT_EQ(DTMFData.Memory[0].Len, 16);
        }
        ASSERT_EQ(script_.Count(), c.layout == RefsLost ? 1u : 0u);
        if (c.layout == RefsLost) {
            EXPECT_EQ(script_.LastPrompt(), kRefsLostText);
        }
    }
}

// A file of the newer layout that lost or changed a few bytes: the head of M1
// never reads as three channel slots, so it is no file of the older layout.
// M1 stays, and the references stay wherever they can still be read; when
// they cannot, they open as 0 and the user is told once. A file cut exactly at
// the end of its channels has no references left: it opens as an older file
// when its first six bytes of M1 are channel slots (an older file is the same
// bytes), otherwise with references 0 and the message.
TEST_F(DataFile, DamagedFileKeepsM1AndReadableReferences)
{
    const std::string path = File("doc.dat");
    const std::size_t end = kThreeChannelsEnd;
    Bytes written;
    ASSERT_NO_FATAL_FAILURE(SaveThreeChannels(path, written));
    struct Case {
        std::string name;
        Bytes file;
        std::vector<int> channels;
        ChanRefsType refs;
        bool m1Kept;
        bool told;
    };
    const std::vector<int> all = {1, 2, 3};
    const ChanRefsType kept{4, 2, 6};
    const ChanRefsType lost{0, 0, 0};
    std::vector<Case> cases;
    for (int k = 0; k < 4; ++k) {
        Bytes b = written;
        b[end + 6 + k] ^= 0x20;
        cases.push_back({"marker byte " + std::to_string(k), b, all, kept, true, false});
    }
    {
        // With the whole check still there, it is read even when the marker
        // changed: here it no longer matches the references.
        Bytes b = written;
        b[end + 6] ^= 0x20;
        b[end] ^= 0x01;
        cases.push_back({"marker byte and a reference byte", b, all, lost, true, true});
    }
    for (int cut = 1; cut <= 13; ++cut)
        cases.push_back({"lost its last " + std::to_string(cut) + " bytes",
                         Bytes(written.begin(), written.end() - cut), all, cut <= 8 ? kept : lost, true, cut > 8});
    cases.push_back({"cut at the end of its channels", Bytes(written.begin(), written.begin() + end), all, lost,
                     true, true});
    {
        Bytes b = written;
        Put16(b, kCountOffset, 2);
        cases.push_back({"lowered channel count", b, {1, 2}, kept, true, false});
        // Now what follows the channels is a channel, no references.
        b[end + 6] ^= 0x20;
        cases.push_back({"lowered channel count, changed marker", b, {1, 2}, lost, true, true});
    }
    {
        Bytes b(written.begin(), written.begin() + end);
        Put16(b, 2, 9);
        Put16(b, 4, 8);
        Put16(b, 6, 7);
        cases.push_back({"older layout", b, all, ChanRefsType{9, 8, 7}, false, false});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(path, c.file);
        InitNewData();
        script_.Clear();
        ASSERT_TRUE(OpenFile(path));
        EXPECT_EQ(ChannelNumbers(), c.channels);
        EXPECT_EQ(ChanRefs, c.refs);
        if (c.m1Kept) {
            EXPECT_EQ(DTMFData.Memory[0].Code.Raw(), "0123456789ABCDEF");
            EXPECT_EQ(DTMFData.Memory[0].Len, 16);
        } else {
            EXPECT_EQ(TrimFixStr(DTMFData.Memory[0].Code), "");
            EXPECT_EQ(DTMFData.Memory[0].Len, 0);
        }
        ASSERT_EQ(script_.Count(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(script_.LastPrompt(), kRefsLostText);
            EXPECT_EQ(script_.Asked()[0].style, vbOKOnly);
        }
        EXPECT_TRUE(IsDataSame());
    }
}

// Each bit of the references, of the head of M1 (file offsets 2 to 7) and of
// the check that covers both, flipped one at a time in a saved file, and in
// the same document saved over a longer file whose old tail still holds a
// marker and a check of its own: the file opens as it was saved without a
// word, or with the references set to the first channel, M1 as the file holds
// it and the message that says so; never with other values in silence.
TEST_F(DataFile, ChangedCheckedByteIsNeverTakenSilently)
{
    const std::string fresh = File("fresh.dat");
    const std::string overLonger = File("over_longer.dat");
    const std::size_t end = kThreeChannelsEnd;
    // The longer file: the same M1, other references, 20 channels.
    MakeDocument({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    ChanRefs = {9, 9, 9};
    ASSERT_TRUE(SaveFile(overLonger));
    Bytes written;
    ASSERT_NO_FATAL_FAILURE(SaveThreeChannels(fresh, written));
    ASSERT_TRUE(SaveFile(overLonger));
    const ChanRefsType refs = ChanRefs;
    const DTMFCodeType m1 = DTMFData.Memory[0];

    std::vector<std::pair<std::string, std::size_t>> places;
    for (std::size_t k = 0; k < 6; ++k) {
        places.emplace_back("M1 byte " + std::to_string(k), 2 + k);
        places.emplace_back("reference byte " + std::to_string(k), end + k);
    }
    for (std::size_t k = 0; k < 4; ++k)
        places.emplace_back("check byte " + std::to_string(k), end + 10 + k);

    for (const std::string& path : {fresh, overLonger}) {
        const Bytes saved = ReadAll(path);
        for (const auto& [name, at] : places) {
            for (int bit = 0; bit < 8; ++bit) {
                SCOPED_TRACE(path + ": " + name + ", bit " + std::to_string(bit));
                Bytes b = saved;
                b[at] ^= static_cast<uint8_t>(1 << bit);
                WriteAll(path, b);
                InitNewData();
                script_.Clear();
                ASSERT_TRUE(OpenFile(path));
                EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 2, 3}));
                EXPECT_TRUE(IsDataSame());
                if (script_.Count() == 0) {
                    EXPECT_EQ(ChanRefs, refs);
                    EXPECT_EQ(DTMFData.Memory[0], m1);
                    continue;
                }
                ASSERT_EQ(script_.Count(), 1u);
                EXPECT_EQ(script_.LastPrompt(), kRefsLostText);
                EXPECT_EQ(ChanRefs, (ChanRefsType{0, 0, 0}));
                DTMFCodeType inFile = m1;
                if (at < 8)
                    inFile.Code[at - 2] = static_cast<char>(b[at]);
                EXPECT_EQ(DTMFData.Memory[0], inFile);
            }
        }
    }
}

// A failed save at any step leaves the old file as it was and nothing else
// in the folder; the document stays modified.
TEST_F(DataFile, FailedSaveAtAnyStepLeavesTheOldFile)
{
    const std::string path = File("doc.dat");
    UFreDataCount = 0;
    for (int n = 1; n <= 60; ++n)
        AddDefaultFreData(n, "445.0");
    ASSERT_TRUE(SaveFile(path));
    const Bytes old = ReadAll(path);

    MakeDocument({11, 12, 13, 14, 15, 16, 17, 18});
    IsNewFile = true;
    ASSERT_TRUE(IsDataModified());
    const Snapshot before = Snapshot::Take();
    std::string message;
    const auto afterFailure = [&] {
        EXPECT_EQ(script_.LastPrompt(), message);
        script_.Clear();
        before.ExpectUnchanged();
    };
    for (const std::string& target : {path, File("new name.dat")}) {
        SCOPED_TRACE(target);
        message = "file error.\n" + target + ": no space left on device";
        const int writes = safe_write_faults::ExpectFailuresLeaveFolderAsItWas(
            base_, [&] { return SaveFile(target); }, afterFailure);
        EXPECT_GE(writes, target == path ? 5 : 3);  // the old file's tail is copied too
    }
    EXPECT_EQ(ReadAll(path), old);
    ASSERT_TRUE(SaveFile(path));
    EXPECT_EQ(ReadAll(path).size(), old.size());
    EXPECT_FALSE(IsDataModified());
    EXPECT_FALSE(IsNewFile);
}

TEST_F(DataFile, SavingOverALongerFileKeepsItsTail)
{
    const std::string path = File("doc.dat");
    UFreDataCount = 0;
    for (int n = 1; n <= 20; ++n)
        AddDefaultFreData(n, "445.0");
    ChanRefs = {1, 1, 1};
    ASSERT_TRUE(SaveFile(path));
    const auto longSize = fs::file_size(path);

    MakeDocument({11, 12, 13, 14, 15, 16, 17, 18});
    ASSERT_TRUE(SaveFile(path));
    EXPECT_EQ(fs::file_size(path), longSize);

    InitNewData();
    ASSERT_TRUE(OpenFile(path));
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(ChanRefs, (ChanRefsType{4, 2, 6}));
    EXPECT_EQ(DTMFData.Memory[0].Code.Raw(), "0123456789ABCDEF");
}

TEST_F(DataFile, RefusedFilesLeaveTheDocumentAsItWas)
{
    MakeDocument({1, 2, 3});
    ASSERT_TRUE(SaveFile(File("good.dat")));
    const Bytes good = ReadAll(File("good.dat"));
    const Bytes goodHead(good.begin(), good.begin() + kFileDataSize + 3 * kFreDataSize);

    struct Case {
        const char* name;
        std::function<Bytes()> file;  // nullptr: no file at all
        std::string message;          // shown text; "" for the version question
        std::vector<int> answers;
    };
    // A file error names the file (written in place of "%") and the reason.
    const auto fileError = [](const std::string& reason) { return "file error.\n%: " + reason; };
    const std::string notOurs = fileError("not a data file of this program");
    const std::string badList = fileError("its channel list is not valid");
    const auto patched = [&](std::function<void(Bytes&)> edit) {
        return [=] { Bytes b = goodHead; edit(b); return b; };
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, fileError("no such file or folder"), {}},
        {"empty", [] { return Bytes{}; }, fileError("too short for a data file"), {}},
        {"shorter than the settings", [&] { return Bytes(good.begin(), good.begin() + 9000); },
         fileError("too short for a data file"), {}},
        {"shorter than its channels",
         [&] { return Bytes(good.begin(), good.begin() + kFileDataSize + 2 * kFreDataSize + 100); },
         fileError("too short for its channel count"), {}},
        {"count above 506", patched([](Bytes& b) { Put16(b, kCountOffset, 507); }), notOurs, {}},
        {"negative count", patched([](Bytes& b) { Put16(b, kCountOffset, -1); }), notOurs, {}},
        {"band 18", patched([](Bytes& b) { Put16(b, 0, 18); }), notOurs, {}},
        {"negative band", patched([](Bytes& b) { Put16(b, 0, -3); }), notOurs, {}},
        {"channel number 0", patched([](Bytes& b) { Put16(b, kFileDataSize + kFreDataSize, 0); }), badList, {}},
        {"channel number 507", patched([](Bytes& b) { Put16(b, kFileDataSize, 507); }), badList, {}},
        {"repeated channel number",
         patched([](Bytes& b) { Put16(b, kFileDataSize + 2 * kFreDataSize, 1); }), badList, {}},
        {"no channel", patched([](Bytes& b) { Put16(b, kCountOffset, 0); }), badList, {}},
        {"no memory channel",
         patched([](Bytes& b) {
             for (int i = 0; i < 3; ++i)
                 Put16(b, kFileDataSize + i * kFreDataSize, 501 + i);
         }),
         badList, {}},
        {"another model", patched([](Bytes& b) { PutText(b, kModelOffset, "VQ_68U_"); }),
         "This data file is for another radio model.", {}},
        {"version text", patched([](Bytes& b) { PutText(b, kVersionOffset, "X200"); }),
         "The version of this data file is not valid.", {}},
        {"unpaired version, No", patched([](Bytes& b) { PutText(b, kVersionOffset, "V210"); }), "", {vbNo}},
    };

    // The document at hand: modified, with a name and a band of its own.
    SetBand(2);
    InitNewData();
    UFreData[0].FreName = "MINE";
    ChanRefs = {5, 5, 5};
    DataFileName = File("mine.dat");
    IsNewFile = false;
    ASSERT_TRUE(IsDataModified());
    const Snapshot before = Snapshot::Take();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File(std::string("refused_") + std::to_string(&c - cases.data()) + ".dat");
        if (c.file)
            WriteAll(path, c.file());
        script_.Clear();
        for (int a : c.answers)
            script_.Push(a);
        redraws_ = 0;
        EXPECT_FALSE(OpenFile(path));
        ASSERT_EQ(script_.Count(), 1u);
        if (c.message.empty()) {
            EXPECT_EQ(script_.Asked()[0].prompt, GetVersionMsg("V200", "V210", 1));
            EXPECT_EQ(script_.Asked()[0].style, vbYesNo);
        } else {
            std::string message = c.message;
            if (const auto at = message.find('%'); at != std::string::npos)
                message.replace(at, 1, path);
            EXPECT_EQ(script_.LastPrompt(), message);
        }
        EXPECT_EQ(redraws_, 0);
        before.ExpectUnchanged();
    }

    // Nor is a folder, or a path through a file.
    const std::vector<std::pair<std::string, std::string>> paths = {
        {base_.string(), "it is a folder"},
        {File("good.dat") + "/doc.dat", "a part of the path is not a folder"},
    };
    for (const auto& [path, reason] : paths) {
        SCOPED_TRACE(path);
        script_.Clear();
        EXPECT_FALSE(OpenFile(path));
        EXPECT_EQ(script_.LastPrompt(), "file error.\n" + path + ": " + reason);
        before.ExpectUnchanged();
    }
}

// A file the user may not read: the system's reason.
TEST_F(DataFile, OpenSaysWhyAFileCannotBeRead)
{
    const std::string path = File("locked.dat");
    ASSERT_TRUE(SaveFile(path));
    fs::permissions(path, fs::perms::none);
    InitNewData();
    const Snapshot before = Snapshot::Take();
    const auto refused = [&] {
        EXPECT_FALSE(OpenFile(path));
        EXPECT_EQ(script_.LastPrompt(), "file error.\n" + path + ": permission denied");
        before.ExpectUnchanged();
    };
    EXPECT_TRUE(test_env::ChecksHoldAsOrdinaryUser(refused));
}

TEST_F(DataFile, FailedSaveStaysModified)
{
    fs::create_directories(base_ / "folder.dat");
    const struct {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"path is a folder", File("folder.dat"), "it is a folder"},
        {"folder missing", File("missing/doc.dat"), "no such file or folder"},
    };
    MakeDocument({1, 2});
    ASSERT_TRUE(IsNewFile);
    ASSERT_TRUE(IsDataModified());
    const Snapshot before = Snapshot::Take();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script_.Clear();
        EXPECT_FALSE(SaveFile(c.path));
        // The message names the file and the reason on a second line.
        EXPECT_EQ(script_.LastPrompt(), "file error.\n" + c.path + ": " + c.reason);
        before.ExpectUnchanged();
    }
    DataFileName = File("folder.dat");
    EXPECT_FALSE(SaveFile());
    EXPECT_TRUE(IsDataModified());
    EXPECT_TRUE(IsNewFile);
}

TEST_F(DataFile, ModifiedTestComparesTheListedFieldsOnly)
{
    struct Case {
        const char* name;
        std::function<void()> edit;
        bool same;
    };
    const std::vector<Case> cases = {
        {"user scrambler frequency", [] { UFreData[1].ScrambleFre = 2222; }, true},
        {"DCS table", [] { UFreData[1].DCSSet = 2; }, true},
        {"PTT ID check box", [] { UFreData[1].PttIdOn = 1; }, true},
        {"radio flags and spare 5",
         [] { UFreData[1].RadioFlag1 = UFreData[1].RadioFlag2 = UFreData[1].Spare5 = 1; }, true},
        {"DTMF decode response", [] { DTMFData.DecodeResponse = 2; }, true},
        {"option byte 30", [] { FileData.OptionByte30 = 0; }, true},
        {"8-character option texts", [] { OptionData.OptionText8A = "X"; OptionData.OptionText8B = "Y"; }, true},
        {"two-tone code name", [] { Tone2Data.Code[4].Name = "NAME"; }, true},
        {"five-tone list code name", [] { Tone5Data.Code[9].Name = "NAME"; }, true},
        {"channel references", [] { ChanRefs = {1, 1, 1}; }, true},
        {"M1 beyond its length",
         [] {
             DTMFData.Memory[0].Len = 4;
             FileDataSave.RadioData.DTMFData.Memory[0].Len = 4;
             DTMFData.Memory[0].Code[10] = 'X';
         },
         true},
        {"channel order", [] { std::swap(UFreData[0], UFreData[2]); }, true},
        {"trailing blanks of a name", [] { UFreData[0].FreName = "CH7"; UFreDataSave[0].FreName = "CH7\0    "; }, true},
        {"spare 1", [] { UFreData[1].Spare1 = 1; }, false},
        {"channel name", [] { UFreData[1].FreName = "OTHER"; }, false},
        {"M1 within its length", [] { DTMFData.Memory[0].Code[3] = 'X'; }, false},
        {"FM memory used", [] { FMData[5].Used = 1; }, false},
        {"band", [] { FreBandNo = 3; }, false},
        {"book name", [] { BookData[3].Name = "BOB"; }, false},
        {"channel count", [] { AddDefaultFreData(40, "445.0"); }, false},
        {"channel replaced by another number", [] { UFreData[2].FreNo = 99; }, false},
        {"two-tone code counter", [] { Tone2Data.Code[0].Count1Lo ^= 1; }, false},
        {"scan byte", [] { ScanData.Reserved[3] ^= 1; }, false},
        {"option word", [] { OptionData.Word(31) ^= 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBand(0);
        MakeDocument({7, 3, 12});
        PrepareSaveData();
        ASSERT_TRUE(IsDataSame());
        c.edit();
        EXPECT_EQ(IsDataSame(), c.same);
        EXPECT_EQ(IsDataModified(), !c.same);
    }
}

TEST_F(DataFile, DefaultDataFileOfTheModelAfterOpen)
{
    // A default data file of VQ_68SU, band 8, that is told apart by its channel.
    SetBand(8);
    ModelType = "VQ_68SU";
    InitNewData();
    MakeChannels({42});
    ASSERT_TRUE(SaveFile((prog_ / "Init" / "VQ_68SU_8.dat").string()));

    InitNewData();
    ASSERT_TRUE(SaveFile(File("su.dat")));
    SetBand(0);
    ModelType = "VQ_68UV";
    InitNewData();
    ASSERT_TRUE(OpenFile(File("su.dat")));
    ASSERT_EQ(ModelType, "VQ_68SU         ");

    NewFile();
    EXPECT_EQ(ChannelNumbers(), std::vector<int>{42});
    EXPECT_EQ(FreBandNo, 8);
    EXPECT_TRUE(IsNewFile);
    EXPECT_TRUE(IsDataSame());
}

TEST_F(DataFile, DefaultDataFilesFallBackSilently)
{
    const fs::path own = prog_ / "Init" / "VQ_68UV_0.dat";
    const fs::path fallback = prog_ / "Init" / "QX40UV_0.dat";
    // A fallback with a setting of its own, told apart from the built-in defaults.
    SetBand(0);
    SkipInitFile = 1;
    InitNewData();
    FileData.PF1Fun = 3;
    UFreDataCount = 0;
    ASSERT_TRUE(SaveFile(fallback.string()));
    SkipInitFile = 0;
    FileData.PF1Fun = 0;
    MakeChannels({33});
    ASSERT_TRUE(SaveFile(own.string()));
    const Bytes ownGood = ReadAll(own);
    const Bytes fallbackGood = ReadAll(fallback);

    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<int> channels;
        int pf1;
    };
    const std::vector<int> defaults = {1, 2, 501, 502, 503, 504, 505, 506};
    const std::vector<Case> cases = {
        {"own file", [] {}, {33}, 0},
        {"own file missing: settings of the fallback", [&] { fs::remove(own); }, defaults, 3},
        {"own file with a bad count",
         [&] { Bytes b = ownGood; Put16(b, kCountOffset, 600); WriteAll(own, b); }, defaults, 0},
        {"own file cut short", [&] { WriteAll(own, Bytes(ownGood.begin(), ownGood.begin() + 9700)); }, defaults, 0},
        {"own file with a bad channel number",
         [&] { Bytes b = ownGood; Put16(b, kFileDataSize, 0); WriteAll(own, b); }, defaults, 0},
        {"own file with special channels only",
         [&] { Bytes b = ownGood; Put16(b, kFileDataSize, 505); WriteAll(own, b); }, defaults, 0},
        {"both missing", [&] { fs::remove(own); fs::remove(fallback); }, defaults, 0},
        {"fallback with a bad band",
         [&] { fs::remove(own); Bytes b = fallbackGood; Put16(b, 0, 40); WriteAll(fallback, b); }, defaults, 0},
        {"fallback too short", [&] { fs::remove(own); WriteAll(fallback, Bytes(100, 0)); }, defaults, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(own, ownGood);
        WriteAll(fallback, fallbackGood);
        c.prepare();
        SetBand(0);
        FileData = FileDataType{};
        script_.Clear();
        InitNewData();
        EXPECT_EQ(ChannelNumbers(), c.channels);
        EXPECT_EQ(FileData.PF1Fun, c.pf1);
        EXPECT_EQ(FreBandNo, 0);
        EXPECT_TRUE(IsDataSame());
        EXPECT_EQ(script_.Count(), 0u);
    }
}

TEST_F(DataFile, StagedDefaultDataFiles)
{
    ResetDocState(VQ_PROGRAM_DIR);
    const std::vector<std::pair<std::string, std::vector<int>>> models = {
        {"VQ_68UV", {0, 1, 2, 3, 4, 5, 6, 7, 15, 16, 17}},
        {"VQ_68SU", {8, 9, 10, 11, 15, 16, 17}},
        {"VQ_68SV", {12, 13, 14, 15}},
    };
    ASSERT_TRUE(fs::is_regular_file(InitFallbackFileName()));
    for (const auto& [model, bands] : models) {
        for (int band : bands) {
            SCOPED_TRACE(model + "_" + std::to_string(band));
            ASSERT_TRUE(fs::is_regular_file(InitFileName(model, band)));
            ModelType = model;
            SetBand(band);
            FileData = FileDataType{};
            ASSERT_TRUE(LoadDataFile(InitFileName(model, band)));
            EXPECT_EQ(UFreDataCount, 8);
            for (int i = 0; i < UFreDataCount; ++i)
                EXPECT_NE(GetFreBand(FreSaveToShow(UFreData[i].RxFre.Raw())), 0) << "channel " << UFreData[i].FreNo;
            EXPECT_EQ(TrimFixStr(FileData.ModelTypeField), model);
        }
    }
}

namespace {

// What a document that opened holds: its settings, channels and references.
struct OpenedDocument {
    FileDataType settings;
    std::vector<FreDataType> channels;
    ChanRefsType refs;

    static OpenedDocument Take()
    {
        return {FileData, std::vector<FreDataType>(UFreData.begin(), UFreData.begin() + UFreDataCount), ChanRefs};
    }
    bool operator==(const OpenedDocument& o) const
    {
        return settings == o.settings && channels == o.channels && refs == o.refs;
    }
};

// Saves the document to path in a child process that is killed at the given
// step (as nobody when run as root, so that a file in a folder of root's is
// written in place). True when the child was killed there; false when the
// save ran to its end.
bool SaveKilledAt(const std::string& path, SafeWriteStep step, int nth)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        SetSafeWriteFault(SafeWriteFault{step, nth, true});
        ::_exit(SaveFile(path) ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "no child";
        return false;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed in the child";
    return false;
}

// The two documents of the tests of saves in place: a file of 60 channels at
// path, which anyone may write and which opens as the old document, and a
// new document of 20 channels with other references and the same M1, left
// as the document open now, so that the old file's marker and check lie
// further on and match. newBytes are those a save of the new document
// over the old file writes (saved so once to scratch).
struct TwoDocuments {
    OpenedDocument oldDocument, newDocument;
    Bytes oldBytes, newBytes;
};
void MakeTwoDocuments(const std::string& path, const std::string& scratch, TwoDocuments& out)
{
    InitNewData();
    UFreDataCount = 0;
    for (int n = 1; n <= 60; ++n) {
        AddDefaultFreData(n, "445.0");
        UFreData[n - 1].FreName = "OLD" + std::to_string(n);
    }
    ChanRefs = {40, 50, 55};
    DTMFData.Memory[0].Code = "0123456789ABCDEF";
    DTMFData.Memory[0].Len = 16;
    ASSERT_TRUE(SaveFile(path));
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    out.oldBytes = ReadAll(path);
    InitNewData();
    ASSERT_TRUE(OpenFile(path));
    out.oldDocument = OpenedDocument::Take();

    UFreDataCount = 0;
    for (int n = 1; n <= 20; ++n) {
        AddDefaultFreData(n, "145.0");
        UFreData[n - 1].FreName = "NEW" + std::to_string(n);
    }
    ChanRefs = {1, 2, 3};
    WriteAll(scratch, out.oldBytes);
    ASSERT_TRUE(SaveFile(scratch));
    out.newBytes = ReadAll(scratch);
    ASSERT_TRUE(OpenFile(scratch));
    out.newDocument = OpenedDocument::Take();
    ASSERT_FALSE(out.newDocument == out.oldDocument);
}

// A folder no one but root may make files in, until the end of the scope.
struct ReadOnlyFolder {
    explicit ReadOnlyFolder(fs::path dir) : p(std::move(dir)) { EXPECT_EQ(::chmod(p.c_str(), 0555), 0); }
    ~ReadOnlyFolder() { ::chmod(p.c_str(), 0755); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    fs::path p;
};

}  // namespace

// A data file the save cannot replace (its folder may not be written) is
// written in place. The save stopped at any of its writes or syncs leaves a
// file that opens as the old document, as the new one, or with a message, or
// is refused: never silently as a mix of the two. Here a file of 60
// channels is saved over with 20 channels, other references and the same
// M1, so that the old file's marker and check lie further on and match.
TEST_F(DataFile, SaveInPlaceStoppedAtAnyStepNeverOpensAsAMix)
{
    const fs::path folder = base_ / "read-only";
    fs::create_directories(folder);
    const std::string path = (folder / "doc.dat").string();
    const std::string replaced = File("replaced.dat");
    TwoDocuments docs;
    ASSERT_NO_FATAL_FAILURE(MakeTwoDocuments(path, replaced, docs));
    const Bytes& old = docs.oldBytes;
    const Bytes& expected = docs.newBytes;
    const OpenedDocument& oldDocument = docs.oldDocument;
    const OpenedDocument& newDocument = docs.newDocument;

    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const ino_t inode = st.st_ino;
    ReadOnlyFolder readOnly(folder);

    for (const SafeWriteStep step : {SafeWriteStep::Write, SafeWriteStep::Sync}) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(safe_write_faults::FaultName({step, nth}));
            ASSERT_LT(nth, 100);
            WriteAll(path, old);
            const bool killed = SaveKilledAt(path, step, nth);
            InitNewData();
            script_.Clear();
            const bool opened = OpenFile(path);
            if (opened && script_.Count() == 0) {
                const OpenedDocument got = OpenedDocument::Take();
                EXPECT_TRUE(got == oldDocument || got == newDocument) << "opened silently as neither document";
            } else if (!opened) {
                EXPECT_EQ(script_.LastPrompt(), "file error.\n" + path + ": its last save did not finish");
            }
            if (!killed) {
                EXPECT_EQ(ReadAll(path), expected) << "the same bytes as a save that replaces the file";
                EXPECT_TRUE(opened && OpenedDocument::Take() == newDocument);
                break;
            }
            ASSERT_TRUE(OpenFile(replaced));  // the new document again, for the next save
        }
    }
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, inode) << "written in place";
}

namespace {

// Another copy of the program that saves its document to path each time it
// is told to, written in place (as nobody when run as root, so that the file
// in a folder of root's cannot be replaced). It answers each save with '1'
// or '0' as it saved or not.
class Saver {
public:
    explicit Saver(const std::string& path)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only its own ends of its own pipes: another saver's stay closed here.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != toChild[0] && fd != fromChild[1])
                    ::close(fd);
            if (geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(2);
            char c = 0;
            while (::read(toChild[0], &c, 1) == 1 && c == 'g') {
                const char saved = SaveFile(path) ? '1' : '0';
                if (::write(fromChild[1], &saved, 1) != 1)
                    ::_exit(3);
            }
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        to_ = toChild[1];
        from_ = fromChild[0];
    }
    ~Saver()
    {
        ::close(to_);
        ::close(from_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    bool Started() const { return pid_ > 0; }
    // Tells it to save n times, one after the other.
    void Tell(int n)
    {
        const std::string go(static_cast<std::size_t>(n), 'g');
        ASSERT_EQ(::write(to_, go.data(), go.size()), static_cast<ssize_t>(go.size()));
        told_ += n;
    }
    // True while it has not answered every save it was told.
    bool Busy() const { return saved + failed < told_; }
    // Takes the answers that have come (all those still owed when wait is
    // set); counts them in saved and failed.
    void Answers(bool wait)
    {
        while (Busy()) {
            pollfd p{from_, POLLIN, 0};
            if (::poll(&p, 1, wait ? 60000 : 0) != 1)
                return;
            char c = 0;
            if (::read(from_, &c, 1) != 1) {
                ADD_FAILURE() << "the saver ended";
                return;
            }
            (c == '1' ? saved : failed)++;
        }
    }
    int saved = 0;
    int failed = 0;

private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    int told_ = 0;
};

// The two documents (see MakeTwoDocuments) and a copy of the program for
// each, ready to save it in place to path: the folder is read-only while
// they live.
struct InPlaceSavers {
    TwoDocuments docs;
    std::unique_ptr<Saver> first, second;
    std::optional<ReadOnlyFolder> readOnly;
};
void StartInPlaceSavers(const std::string& path, const std::string& scratch, InPlaceSavers& out)
{
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directories(folder);
    ASSERT_NO_FATAL_FAILURE(MakeTwoDocuments(path, scratch, out.docs));
    out.second = std::make_unique<Saver>(path);  // with the document open now
    ASSERT_TRUE(OpenFile(path));
    out.first = std::make_unique<Saver>(path);
    ASSERT_TRUE(out.first->Started() && out.second->Started());
    out.readOnly.emplace(folder);
}

// Opens path: it must open silently, as one of the two documents.
::testing::AssertionResult OpensAsEitherDocument(const std::string& path, const TwoDocuments& docs,
                                                 MsgScript& script)
{
    InitNewData();
    script.Clear();
    if (!OpenFile(path))
        return ::testing::AssertionFailure() << "refused: " << script.LastPrompt();
    if (script.Count() != 0)
        return ::testing::AssertionFailure() << "opened with: " << script.LastPrompt();
    const OpenedDocument got = OpenedDocument::Take();
    if (!(got == docs.oldDocument || got == docs.newDocument))
        return ::testing::AssertionFailure() << "opened silently as neither document";
    return ::testing::AssertionSuccess();
}

}  // namespace

// Two copies of the program saving one data file in place at the same
// moment follow each other: after both have saved, the file opens silently
// as the one document or the other, never as one save's count over the
// other's channels.
TEST_F(DataFile, TwoCopiesSavingInPlaceAtOnceFollowEachOther)
{
    const std::string path = (base_ / "read-only" / "doc.dat").string();
    InPlaceSavers savers;
    ASSERT_NO_FATAL_FAILURE(StartInPlaceSavers(path, File("scratch.dat"), savers));
    Saver& firstSaver = *savers.first;
    Saver& secondSaver = *savers.second;

    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        firstSaver.Tell(1);
        secondSaver.Tell(1);
        firstSaver.Answers(true);
        secondSaver.Answers(true);
        ASSERT_EQ(firstSaver.failed + secondSaver.failed, 0) << "both saves go through";
        ASSERT_TRUE(OpensAsEitherDocument(path, savers.docs, script_));
    }
}

// An open while another copy saves the file in place, over and over, waits
// for the save under way and reads the whole file: it is never refused as a
// save that did not finish, and never opens as a mix.
TEST_F(DataFile, AnOpenWaitsForASaveInPlace)
{
    const std::string path = (base_ / "read-only" / "doc.dat").string();
    InPlaceSavers savers;
    ASSERT_NO_FATAL_FAILURE(StartInPlaceSavers(path, File("scratch.dat"), savers));
    Saver& firstSaver = *savers.first;
    Saver& secondSaver = *savers.second;

    firstSaver.Tell(150);
    secondSaver.Tell(150);
    int opens = 0;
    while (firstSaver.Busy() || secondSaver.Busy()) {
        ++opens;
        ASSERT_TRUE(OpensAsEitherDocument(path, savers.docs, script_)) << "open " << opens;
        firstSaver.Answers(false);
        secondSaver.Answers(false);
    }
    EXPECT_EQ(firstSaver.failed + secondSaver.failed, 0);
    EXPECT_GT(opens, 1);
}
