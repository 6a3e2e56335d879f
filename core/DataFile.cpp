#include "core/DataFile.h"

#include "core/AppPath.h"
#include "core/BandText.h"
#include "core/FileError.h"
#include "core/FileRead.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/RecordIO.h"
#include "core/Records.h"
#include "core/SafeWrite.h"
#include "core/ToneCodec.h"
#include "core/Version.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

std::string DataFileName;
std::string BookFileName;
bool IsNewFile = false;
std::array<bool, 3> GridCopyValid{};

namespace {

constexpr int kWrongModelText = TID(9033);
constexpr int kBadVersionText = TID(9065);

// What follows the channel references in a file of the newer layout.
constexpr char kRefsMarker[4] = {'V', 'Q', 'R', 'F'};
constexpr std::size_t kMarkerSize = sizeof(kRefsMarker) + 4;  // marker + 32-bit check
constexpr std::size_t kOldRefsOffset = 2;  // older layout: over DTMF memory M1
constexpr std::size_t kCountOffset = 6732;  // the settings record's channel count
// The channel count a file holds while a save writes it in place, until
// every other byte is written: a count no file has, so that a save stopped
// half way leaves a file that is refused, not a mix of two saves.
constexpr int16_t kUnfinishedCount = -32768;
constexpr std::size_t kMaxFileRead = kFileDataSize + kMaxChannels * kFreDataSize + kChanRefsSize + kMarkerSize;

const char* const kAcceptedModels[3] = {"VQ_68SV", "VQ_68SU", "VQ_68UV"};

// Shown once when a file opens whose channel references are gone.
constexpr const char* kRefsLostText =
    "The alert channel and the scan priority channels of this file could not be read. "
    "They are set to the first channel; check them before you save.";

int ClampCount(int n) { return n < 0 ? 0 : (n > kMaxChannels ? kMaxChannels : n); }

// FNV-1a, continued from h.
uint32_t Check32(const uint8_t* p, std::size_t n, uint32_t h = 2166136261u)
{
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

// The check stored after the marker: over the references and the six bytes
// an older writer puts them in (file offsets 2 to 7), and nothing else, so an
// edit anywhere else keeps the file of the newer layout.
uint32_t RefsCheck(const uint8_t* file, const uint8_t* refs)
{
    return Check32(file + kOldRefsOffset, kChanRefsSize, Check32(refs, kChanRefsSize));
}

uint32_t Get32(const uint8_t* c)
{
    return c[0] | (c[1] << 8) | (c[2] << 16) | (static_cast<uint32_t>(c[3]) << 24);
}

// True when the six bytes hold three references an older writer could have
// put there (each a channel slot 0..505). M1's own characters never do: a
// digit or a blank in the high byte of a reference puts it far out of range.
bool LooksLikeRefs(const uint8_t* p)
{
    for (int k = 0; k < 3; ++k) {
        const int v = static_cast<int16_t>(p[2 * k] | (p[2 * k + 1] << 8));
        if (v < 0 || v >= kMaxChannels)
            return false;
    }
    return true;
}

// Where a file's channel references are.
struct RefsPlace {
    enum Kind {
        AfterChannels,  // at offset `at`; M1 is whole
        OverM1,         // the older layout: over the head of M1, which shows blank
        Lost,           // not to be read any more (a file of the newer layout cut
                        // short, or changed where its check no longer matches)
    } kind;
    std::size_t at = 0;
};

// What the marker and check after six reference bytes at refsAt say of them.
struct TailAt {
    bool whole = false;    // the file holds the whole marker and check
    bool marker = false;   // the marker is there
    bool matches = false;  // the check matches the references and the head of M1
    bool earlier = false;  // else the marker, with the check of the earlier
                           // release of this program (over every byte before it)

    TailAt(const std::vector<uint8_t>& bytes, std::size_t refsAt)
    {
        const std::size_t at = refsAt + kChanRefsSize;
        whole = bytes.size() >= at + kMarkerSize;
        if (!whole)
            return;
        marker = std::memcmp(bytes.data() + at, kRefsMarker, sizeof(kRefsMarker)) == 0;
        const uint32_t stored = Get32(bytes.data() + at + sizeof(kRefsMarker));
        matches = stored == RefsCheck(bytes.data(), bytes.data() + refsAt);
        earlier = marker && !matches && stored == Check32(bytes.data(), at);
    }
};

// Finds the channel references of a file whose channels end at `end`.
//
// The newer layout has the marker and its check where the channel count
// puts them; the check covers the references and the head of M1, so an edit
// anywhere else keeps them. A check that matches is enough (a changed marker
// byte does not count), and so is the marker with the check of the earlier
// release. The marker with a check that matches neither means the references
// or the head of M1 changed since: an older writer (which writes the
// references over M1 and keeps the old tail) when the head of M1 now holds
// three channel slots, else the references are lost.
//
// Without the marker at its place the file is of the older layout only when
// the head of M1 holds three channel slots, as an older writer always left
// it. Otherwise it is a file of the newer layout that was changed or cut
// short: a lowered channel count leaves the marker and its check a whole
// number of channel records further on; a lost tail leaves the references
// right after the channels as long as they are whole (and are channel slots)
// and too little of the marker and check follows them to be read; with the
// whole check there and not matching, or anything else, they are lost.
RefsPlace FindRefs(const std::vector<uint8_t>& bytes, std::size_t end)
{
    const TailAt tail(bytes, end);
    if (tail.matches || tail.earlier)
        return {RefsPlace::AfterChannels, end};
    const bool olderHead = LooksLikeRefs(bytes.data() + kOldRefsOffset);
    if (tail.marker)
        return olderHead ? RefsPlace{RefsPlace::OverM1, kOldRefsOffset} : RefsPlace{RefsPlace::Lost};
    for (std::size_t at = end + kFreDataSize; at + kChanRefsSize + kMarkerSize <= bytes.size(); at += kFreDataSize) {
        const TailAt further(bytes, at);
        if (further.marker && further.matches)
            return {RefsPlace::AfterChannels, at};
    }
    if (olderHead)
        return {RefsPlace::OverM1, kOldRefsOffset};
    if (bytes.size() >= end + kChanRefsSize && !tail.whole && LooksLikeRefs(bytes.data() + end))
        return {RefsPlace::AfterChannels, end};
    return {RefsPlace::Lost};
}

// A document as read from or written to a file.
struct DataImage {
    FileDataType fd;
    FreDataList ch{};
    ChanRefsType refs;
    bool refsLost = false;  // read: the file's references could not be read
};

// ---- writing ---------------------------------------------------------------------

// The save copy of the live data, made into the given targets.
void MakeSaveCopy(FileDataType& save, FreDataList& saveCh, ChanRefsType& saveRefs)
{
    FileData.BandNo = FreBandNo;
    FileData.ModelTypeField = ModelType;
    FileData.VersionField = kOwnVersion;

    const int old = ClampCount(save.UFreDataCount);
    for (int i = 0; i < old; ++i) {
        saveCh[i].FreNo = 0;
        saveCh[i].Used = 0;
        saveCh[i].ScanSkip = 1;
    }
    save = FileData;

    std::vector<bool> seen(65536, false);
    const int n = ClampCount(UFreDataCount);
    for (int i = 0; i < n; ++i) {
        const auto key = static_cast<uint16_t>(UFreData[i].FreNo);
        if (!seen[key]) {
            seen[key] = true;
            saveCh[i] = UFreData[i];
        }
    }
    saveRefs = ChanRefs;
}

std::vector<uint8_t> ImageBytes(const DataImage& img)
{
    const int n = ClampCount(img.fd.UFreDataCount);
    std::vector<uint8_t> out;
    out.reserve(kFileDataSize + n * kFreDataSize + kChanRefsSize + kMarkerSize);
    ByteWriter w(out);
    WriteFileData(w, img.fd);
    for (int i = 0; i < n; ++i)
        WriteFreData(w, img.ch[i]);
    const std::size_t refsAt = out.size();
    WriteChanRefs(w, img.refs);
    const uint32_t check = RefsCheck(out.data(), out.data() + refsAt);
    w.Bytes(kRefsMarker, sizeof(kRefsMarker));
    w.U16(check & 0xFFFFu);
    w.U16(check >> 16);
    return out;
}

// ---- reading ---------------------------------------------------------------------

// Why a file could not be taken; the second line of "file error.".
constexpr const char* kTooShort = "too short for a data file";
constexpr const char* kNotOurs = "not a data file of this program";
constexpr const char* kShortForCount = "too short for its channel count";
constexpr const char* kBadChannelList = "its channel list is not valid";
constexpr const char* kUnfinished = "its last save did not finish";

// Takes the file apart into img. Returns why it is short or not valid; an
// empty text when it was taken.
std::string ParseImage(const std::vector<uint8_t>& bytes, bool settingsOnly, DataImage& img)
{
    if (bytes.size() < kFileDataSize)
        return kTooShort;
    ByteReader head(bytes.data(), kFileDataSize);
    if (!ReadFileData(head, img.fd))
        return kTooShort;
    if (img.fd.UFreDataCount == kUnfinishedCount)
        return kUnfinished;
    if (img.fd.BandNo < 0 || img.fd.BandNo >= kBandTextCount)
        return kNotOurs;
    const int n = img.fd.UFreDataCount;
    if (n < 0 || n > kMaxChannels)
        return kNotOurs;
    if (settingsOnly)
        return std::string();

    const std::size_t end = kFileDataSize + static_cast<std::size_t>(n) * kFreDataSize;
    if (bytes.size() < end)
        return kShortForCount;
    ByteReader body(bytes.data() + kFileDataSize, end - kFileDataSize);
    std::array<bool, kMaxChannels + 1> seen{};
    bool memory = false;
    for (int i = 0; i < n; ++i) {
        if (!ReadFreData(body, img.ch[i]))
            return kShortForCount;
        const int no = img.ch[i].FreNo;
        // Each number once, and at least one memory channel, as in the list.
        if (no < 1 || no > kMaxChannels || seen[no])
            return kBadChannelList;
        seen[no] = true;
        memory = memory || no < kFirstSpecialChannel;
    }
    if (!memory)
        return kBadChannelList;

    const RefsPlace place = FindRefs(bytes, end);
    if (place.kind == RefsPlace::Lost) {
        img.refs = ChanRefsType{};
        img.refsLost = true;
    } else {
        ByteReader refs(bytes.data() + place.at, kChanRefsSize);
        ReadChanRefs(refs, img.refs);
    }
    if (place.kind == RefsPlace::OverM1) {
        // Those six bytes are not part of M1's code: M1 of such a file is blank.
        DTMFCodeType& m1 = img.fd.RadioData.DTMFData.Memory[0];
        m1.Code.SetBlank();
        m1.Len = 0;
    }
    // A reference names a channel slot; one outside the list's range becomes 0.
    for (int16_t* ref : {&img.refs.AlertChannel, &img.refs.PriorityChannel1, &img.refs.PriorityChannel2})
        if (*ref < 0 || *ref >= kMaxChannels)
            *ref = 0;
    return std::string();
}

// The scratch copy becomes the save copy.
void TakeOver(const DataImage& img)
{
    FileDataSave = img.fd;
    const int n = ClampCount(img.fd.UFreDataCount);
    std::copy_n(img.ch.begin(), n, UFreDataSave.begin());
    ChanRefsSave = img.refs;
}

bool IsAcceptedModel(const std::string& model)
{
    return std::any_of(std::begin(kAcceptedModels), std::end(kAcceptedModels),
                       [&](const char* m) { return model == m; });
}

// ---- comparison --------------------------------------------------------------------

// The first len characters of two fixed texts (len within 1..maxLen; any
// other length compares nothing).
template <std::size_t N>
bool SameFirst(const FixStr<N>& a, const FixStr<N>& b, int len, int maxLen)
{
    if (len < 1 || len > maxLen)
        return true;
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(len), N);
    return std::equal(a.b.begin(), a.b.begin() + k, b.b.begin());
}

bool SameDTMFCode(const DTMFCodeType& a, const DTMFCodeType& b, int maxLen)
{
    return a.Len == b.Len && SameFirst(a.Code, b.Code, a.Len, maxLen);
}

bool SameChannel(const FreDataType& a, const FreDataType& b)
{
    return a.En_CDCSS == b.En_CDCSS && a.De_CDCSS == b.De_CDCSS &&
           TrimFixStr(a.RxFre) == TrimFixStr(b.RxFre) && TrimFixStr(a.OffsetFre) == TrimFixStr(b.OffsetFre) &&
           TrimFixStr(a.FreName) == TrimFixStr(b.FreName) && TrimFixStr(a.PttIdCode) == TrimFixStr(b.PttIdCode) &&
           a.Used == b.Used && a.ScanSkip == b.ScanSkip && a.StepIndex == b.StepIndex &&
           a.TxInhibit == b.TxInhibit && a.Reverse == b.Reverse && a.BandWidth == b.BandWidth &&
           a.En_CDCSSInvert == b.En_CDCSSInvert && a.Spare1 == b.Spare1 && a.OffsetDir == b.OffsetDir &&
           a.TxPower == b.TxPower && a.Talkaround == b.Talkaround && a.De_CDCSSInvert == b.De_CDCSSInvert &&
           a.Compander == b.Compander && a.En_CTC_Type == b.En_CTC_Type && a.De_CTC_Type == b.De_CTC_Type &&
           a.Spare2 == b.Spare2 && a.En_CTCSS == b.En_CTCSS && a.De_CTCSS == b.De_CTCSS &&
           a.OptSig == b.OptSig && a.Tone2Code == b.Tone2Code && a.Tone5Code == b.Tone5Code &&
           a.Scramble == b.Scramble && a.DTMFPttId == b.DTMFPttId && a.Tone5PttId == b.Tone5PttId &&
           a.SquelchMode == b.SquelchMode && a.CustomCTCSS == b.CustomCTCSS && a.NoiseReduce == b.NoiseReduce &&
           a.Spare3 == b.Spare3 && a.Spare4 == b.Spare4 && a.DTMFCode == b.DTMFCode &&
           a.ExtraDisplay == b.ExtraDisplay && a.BusyLock == b.BusyLock && a.PttIdDecode == b.PttIdDecode;
}

bool SameDTMF(const DTMFType& a, const DTMFType& b)
{
    if (!(a.OwnID == b.OwnID && a.PttIdMode == b.PttIdMode && a.PreSendDelay == b.PreSendDelay &&
          a.PauseTime == b.PauseTime && a.PostSendDelay == b.PostSendDelay && a.ResetTime == b.ResetTime &&
          a.FirstDigitDelay == b.FirstDigitDelay && a.Separator == b.Separator && a.GroupCode == b.GroupCode &&
          a.SendTime == b.SendTime && a.SideTone == b.SideTone && a.Ani == b.Ani))
        return false;
    if (!SameDTMFCode(a.KillCode, b.KillCode, 14) || !SameDTMFCode(a.StunCode, b.StunCode, 14) ||
        !SameDTMFCode(a.PttIdBegin, b.PttIdBegin, 24) || !SameDTMFCode(a.PttIdEnd, b.PttIdEnd, 24))
        return false;
    for (std::size_t i = 0; i < a.Memory.size(); ++i)
        if (!SameDTMFCode(a.Memory[i], b.Memory[i], 24))
            return false;
    return true;
}

bool SameTone2(const Tone2Type& a, const Tone2Type& b)
{
    if (!(a.DecodeResponse == b.DecodeResponse && a.ResetTime == b.ResetTime && a.SideTone == b.SideTone &&
          a.Count1Hi == b.Count1Hi && a.Count1Lo == b.Count1Lo && a.Count2Hi == b.Count2Hi &&
          a.Count2Lo == b.Count2Lo && a.Sequence == b.Sequence && a.Time1 == b.Time1 && a.Time2 == b.Time2 &&
          a.Time3 == b.Time3 && a.Time4 == b.Time4))
        return false;
    for (std::size_t i = 0; i < a.Code.size(); ++i) {
        const Tone2CodeType& x = a.Code[i];
        const Tone2CodeType& y = b.Code[i];
        if (!(x.Count1Hi == y.Count1Hi && x.Count1Lo == y.Count1Lo && x.Count2Hi == y.Count2Hi &&
              x.Count2Lo == y.Count2Lo))
            return false;
    }
    return true;
}

bool SameTone5Code(const Tone5CodeType& a, const Tone5CodeType& b, int maxLen)
{
    return a.Spare == b.Spare && a.CodeLen == b.CodeLen && a.ToneLength == b.ToneLength &&
           a.Standard == b.Standard && SameFirst(a.Code, b.Code, a.CodeLen, maxLen);
}

bool SameTone5(const Tone5Type& a, const Tone5Type& b)
{
    if (a.UserTone != b.UserTone)
        return false;
    if (!(a.Time1 == b.Time1 && a.HeaderByte == b.HeaderByte && a.Time2 == b.Time2 && a.Time3 == b.Time3 &&
          a.DecodeResponse == b.DecodeResponse && a.SelfIDLen == b.SelfIDLen &&
          a.FirstDigitDelay == b.FirstDigitDelay && a.PauseTime == b.PauseTime && a.PauseDigit == b.PauseDigit &&
          a.SpareWord == b.SpareWord && a.SideTone == b.SideTone && a.Separator == b.Separator &&
          a.ResetTime == b.ResetTime && a.ToneLength == b.ToneLength && a.Standard == b.Standard))
        return false;
    if (!SameFirst(a.SelfID, b.SelfID, a.SelfIDLen, 5))
        return false;
    if (!SameTone5Code(a.PttIdBegin, b.PttIdBegin, 22) || !SameTone5Code(a.PttIdEnd, b.PttIdEnd, 22))
        return false;
    for (std::size_t i = 0; i < a.Info.size(); ++i) {
        const Tone5InfoType& x = a.Info[i];
        const Tone5InfoType& y = b.Info[i];
        if (!(x.DecodeFunction == y.DecodeFunction && x.CodeLen == y.CodeLen &&
              x.DecodeResponse == y.DecodeResponse && SameFirst(x.Code, y.Code, x.CodeLen, 12) &&
              TrimFixStr(x.Name) == TrimFixStr(y.Name)))
            return false;
    }
    for (std::size_t i = 0; i < a.Code.size(); ++i)
        if (!SameTone5Code(a.Code[i], b.Code[i], 40))
            return false;
    return true;
}

}  // namespace

// ---- public operations ---------------------------------------------------------------

int GetFMCount() { return GetFMCount(FileData.FMData); }

bool IsDataSame()
{
    const FileDataType& live = FileData;
    const FileDataType& save = FileDataSave;

    if (FreBandNo != save.BandNo)
        return false;
    for (int i = 0; i < kFMEntryCount; ++i)
        if (TrimFixStr(live.FMData[i].Freq) != TrimFixStr(save.FMData[i].Freq) ||
            live.FMData[i].Used != save.FMData[i].Used)
            return false;
    if (live.UFreDataCount != save.UFreDataCount || live.Tone5DecodeTime != save.Tone5DecodeTime)
        return false;

    const int n = ClampCount(save.UFreDataCount);
    for (int i = 0; i < n; ++i) {
        const FreDataType& s = UFreDataSave[i];
        int j = i;
        if (UFreData[i].FreNo != s.FreNo) {
            j = GetFreDataIndex(s.FreNo);
            if (j < 0)
                return false;
        }
        if (!SameChannel(s, UFreData[j]))
            return false;
    }

    const RadioDataType& a = live.RadioData;
    const RadioDataType& b = save.RadioData;
    if (!SameDTMF(a.DTMFData, b.DTMFData) || !SameTone2(a.Tone2Data, b.Tone2Data) ||
        !SameTone5(a.Tone5Data, b.Tone5Data))
        return false;

    if (TrimFixStr(a.OptionData.OptionText12) != TrimFixStr(b.OptionData.OptionText12))
        return false;
    for (int k = 0; k < OptionDataType::kWordCount; ++k)
        if (a.OptionData.Word(k) != b.OptionData.Word(k))
            return false;
    if (live.PF1Fun != save.PF1Fun || live.RadioFMOn != save.RadioFMOn || live.PF2Fun != save.PF2Fun)
        return false;

    for (int i = 0; i < kBookEntryCount; ++i)
        if (TrimFixStr(live.BookData[i].Name) != TrimFixStr(save.BookData[i].Name) ||
            TrimFixStr(live.BookData[i].CallID) != TrimFixStr(save.BookData[i].CallID))
            return false;

    return a.ScanData == b.ScanData && a.AlertData == b.AlertData;
}

bool IsDataModified() { return !IsDataSame(); }

void PrepareSaveData() { MakeSaveCopy(FileDataSave, UFreDataSave, ChanRefsSave); }

void ApplyFileData()
{
    ChanRefs = ChanRefsSave;
    FileData = FileDataSave;
    FreBandNo = FileData.BandNo;
    FreBandText = GetBandText(FreBandNo);
    ParseBandRanges();
    const int n = ClampCount(FileData.UFreDataCount);
    FileData.UFreDataCount = static_cast<int16_t>(n);
    std::copy_n(UFreDataSave.begin(), n, UFreData.begin());
}

bool SaveFile() { return SaveFile(DataFileName); }

bool SaveFile(const std::string& Path)
{
    auto img = std::make_unique<DataImage>();
    img->fd = FileDataSave;
    img->ch = UFreDataSave;
    img->refs = ChanRefsSave;
    MakeSaveCopy(img->fd, img->ch, img->refs);
    const std::vector<uint8_t> bytes = ImageBytes(*img);
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Written in place, the file holds the unfinished count until the rest is written.
    const char unfinished[2] = {static_cast<char>(kUnfinishedCount & 0xFF),
                                static_cast<char>((kUnfinishedCount >> 8) & 0xFF)};
    if (!SafeWriteFile(Path, view, SafeWriteMode::KeepTail,
                       SafeWriteSeal{kCountOffset, std::string_view(unfinished, sizeof unfinished)})) {
        ShowFileError(Path, SafeWriteLastError());
        return false;
    }
    FileDataSave = img->fd;
    UFreDataSave = img->ch;
    ChanRefsSave = img->refs;
    IsNewFile = false;
    DataFileName = Path;
    return true;
}

bool OpenFile() { return OpenFile(std::string(DataFileName)); }

bool OpenFile(const std::string& Path)
{
    std::vector<uint8_t> bytes;
    auto img = std::make_unique<DataImage>();
    std::string reason = ReadFileStart(Path, bytes, kMaxFileRead);
    if (reason.empty())
        reason = ParseImage(bytes, false, *img);
    if (!reason.empty()) {
        ShowFileError(Path, reason);
        return false;
    }
    if (!IsAcceptedModel(TrimFixStr(img->fd.ModelTypeField))) {
        MsgBox(GetLangText(kWrongModelText), vbOKOnly);
        return false;
    }
    if (!IsVersionText(img->fd.VersionField.Raw())) {
        MsgBox(GetLangText(kBadVersionText), vbOKOnly);
        return false;
    }
    const std::string version = TrimFixStr(img->fd.VersionField);
    // A file of this program's own version is never handed over, whatever
    // the version table says (or when there is none).
    if (version != kOwnVersion && !IsVersionMatch(kOwnVersion, version)) {
        if (MsgBox(GetVersionMsg(kOwnVersion, version, 1), vbYesNo) == vbYes &&
            RunSoftVersion(version) == SoftRunResult::StartFailed)
            ShowFileError(Path, "the program for data version " + version + " could not be started");
        return false;
    }

    TakeOver(*img);
    ModelType = img->fd.ModelTypeField.Raw();
    ModelName = ModelTypeShow(ModelType);
    ApplyFileData();
    DataFileName = Path;
    RedrawGrid();
    IsNewFile = false;
    if (img->refsLost)
        MsgBox(kRefsLostText, vbOKOnly);
    return true;
}

bool LoadDataFile(const std::string& Path)
{
    std::vector<uint8_t> bytes;
    auto img = std::make_unique<DataImage>();
    if (!ReadFileStart(Path, bytes, kMaxFileRead).empty() || !ParseImage(bytes, false, *img).empty()) {
        PrepareSaveData();
        return false;
    }
    img->fd.BandNo = FreBandNo;  // a default data file never changes the band
    TakeOver(*img);
    ApplyFileData();
    return true;
}

bool LoadSetFile(const std::string& Path)
{
    std::vector<uint8_t> bytes;
    auto img = std::make_unique<DataImage>();
    if (!ReadFileStart(Path, bytes, kFileDataSize).empty() || !ParseImage(bytes, true, *img).empty()) {
        PrepareSaveData();
        return false;
    }
    img->fd.BandNo = FreBandNo;
    img->fd.UFreDataCount = 0;  // the channels are the defaults below
    FileDataSave = img->fd;     // the references stay those of the save copy
    ApplyFileData();
    SetFreDataDefault();
    PrepareSaveData();
    return true;
}

std::string InitFileName(const std::string& modelType, int bandNo)
{
    return AppPath() + "/Init/" + TrimFixStr(modelType) + "_" + std::to_string(bandNo) + ".dat";
}

std::string InitFallbackFileName() { return AppPath() + "/Init/QX40UV_0.dat"; }

void LoadInitFile()
{
    const std::string own = InitFileName(ModelType, FreBandNo);
    std::error_code ec;
    if (std::filesystem::exists(own, ec))
        LoadDataFile(own);
    else
        LoadSetFile(InitFallbackFileName());
}

void InitNewData()
{
    GridCopyValid.fill(false);
    IsNewFile = true;
    DataFileName = "new.dat";
    BookFileName = "new.cb";
    SetAllDefault();
    UFreDataCount = 0;
    SetFMDefault();
    SetFreDataDefault();
    if (SkipInitFile == 0)
        LoadInitFile();
}

void NewFile()
{
    InitNewData();
    RedrawGrid();
}
