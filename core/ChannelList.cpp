/*
 * Keeps the channel list: records live in UFreData, and only the first UFreDataCount slots are
 * live. The Fields list gives each record's packed file layout for ByteWriter and ByteReader.
 * Lookup is a linear search by FreNo, additions append after the last live slot and deletion
 * shifts the rest down, so slots keep insertion order rather than channel order. Grid edits go
 * through SetFreDataByCol, which edits a copy of one record and writes it back, and FreDataClip
 * carries copy, cut and paste. Every loop is bounded by LiveCount, so a count outside
 * 0..kMaxChannels never walks past the slots.
 */
#include "core/ChannelList.h"

#include "core/CNumber.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MsgBox.h"
#include "core/Records.h"
#include "core/ToneCodec.h"

#include <cmath>
#include <cstdlib>
#include <optional>

FreDataList UFreData;
// A reference into FileData, so every change of the count here changes FileData.UFreDataCount.
int16_t& UFreDataCount = FileData.UFreDataCount;
FreDataList UFreDataSave;
// Clipboard record for copy, cut and paste; Used 1 means it holds a channel, anything else means
// it is empty.
FreDataType FreDataClip;
FreDataType EditFreData;

// ---- data-file layout ------------------------------------------------------

template <class IO, RecordOf<FreDataType> R>
constexpr void Fields(IO& io, R& v)
{
    // The order here is the file order; moving or retyping a field changes the packed layout,
    // while the static_assert below checks only the total size.
    io.I16(v.FreNo);
    io.I16(v.Used);
    io.I16(v.ScanSkip);
    io.Fix(v.RxFre);
    io.Fix(v.OffsetFre);
    io.Fix(v.FreName);
    io.I16(v.StepIndex);
    io.I16(v.TxInhibit);
    io.I16(v.Reverse);
    io.I16(v.BandWidth);
    io.I16(v.En_CDCSSInvert);
    io.I16(v.RadioFlag1);
    io.I16(v.Spare1);
    io.I16(v.OffsetDir);
    io.I16(v.TxPower);
    io.I16(v.Talkaround);
    io.I16(v.De_CDCSSInvert);
    io.I16(v.RadioFlag2);
    io.I16(v.Compander);
    io.I16(v.En_CTC_Type);
    io.I16(v.De_CTC_Type);
    io.I16(v.Spare2);
    io.I16(v.En_CTCSS);
    io.I16(v.De_CTCSS);
    io.Fix(v.En_CDCSS);
    io.Fix(v.De_CDCSS);
    io.I16(v.OptSig);
    io.I16(v.Tone2Code);
    io.I16(v.Tone5Code);
    io.I16(v.Scramble);
    io.I16(v.DTMFPttId);
    io.I16(v.Tone5PttId);
    io.I16(v.SquelchMode);
    io.I16(v.CustomCTCSS);
    io.I16(v.NoiseReduce);
    io.I16(v.Spare3);
    io.I16(v.Spare4);
    io.I16(v.PttIdOn);
    io.I16(v.DTMFCode);
    io.I16(v.ExtraDisplay);
    io.I16(v.BusyLock);
    io.I16(v.Spare5);
    io.I16(v.PttIdDecode);
    io.Fix(v.PttIdCode);
    io.I16(v.ScrambleFre);
    io.I16(v.DCSSet);
}

// Stops the build when the byte count of the field list differs from kFreDataSize.
static_assert(PackedSize<FreDataType>() == kFreDataSize);

void WriteFreData(ByteWriter& w, const FreDataType& v) { WriteFields(w, v); }
bool ReadFreData(ByteReader& r, FreDataType& v) { return ReadFields(r, v); }

// ---- list operations ---------------------------------------------------------

namespace {

constexpr const char* kMsgRetainOne = "Must retain the one channels!";
constexpr const char* kMsgNoFindData = "No Find Data!";
constexpr int16_t kDefaultCustomCTCSS = 1511;  // 151.1 Hz
constexpr int16_t kDefaultScrambleFre = 1500;

// The live count as a safe bound for the slots.
int LiveCount()
{
    // A negative count reads as an empty list and one above kMaxChannels as a full list.
    return UFreDataCount < 0 ? 0 : (UFreDataCount > kMaxChannels ? kMaxChannels : UFreDataCount);
}

bool ListFull() { return LiveCount() >= kMaxChannels; }

// Writes slot LiveCount() with no bound check of its own, so every caller tests ListFull first.
void Append(const FreDataType& rec)
{
    const int n = LiveCount();
    UFreData[n] = rec;
    UFreDataCount = static_cast<int16_t>(n + 1);
}

// A value as a 16-bit integer (nearest, halves to even); nullopt when it is
// not a number or does not fit.
std::optional<int16_t> ValueAsInt(const std::string& value)
{
    // Example: "12.5" gives 12, "13.5" gives 14, while "40000" or "abc" give nullopt, which makes
    // SetIntField leave its field unchanged.
    const auto d = ParseDouble(value);
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    const double r = RoundHalfEven(*d);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<int16_t>(r);
}

void SetIntField(int16_t& field, const std::string& value)
{
    if (const auto v = ValueAsInt(value))
        field = *v;
}

// The stored form of a frequency text given in MHz, written "000.0000".
std::string StoreMHz(double mhz) { return FreShowToSave(FormatFixed(mhz, 4)); }

// Column 8/9, SubItem 2: a tone list position split into code and polarity.
void SetToneByListPos(FixStr<4>& code, int16_t& invert, const std::string& value, int dcsSet)
{
    const auto v = ValueAsInt(value);
    if (!v)
        return;
    // The list position is split by the size n of the dcsSet tone table: position n + 6 stores
    // code "6" with invert 1, and position 6 stores code "6" with invert 0; a value that is not a
    // number leaves both fields unchanged.
    const int n = static_cast<int>(ToneTable(dcsSet).size());
    code = std::to_string(*v % n);
    invert = static_cast<int16_t>(*v / n);
}

int ToneByListPos(const FixStr<4>& code, int16_t invert, int dcsSet)
{
    const int n = static_cast<int>(ToneTable(dcsSet).size());
    // This is the inverse of SetToneByListPos: the code text (0 when unreadable) plus invert times
    // n, so code "6" with invert 1 gives n + 6.
    const double v = ParseDouble(TrimFixStr(code)).value_or(0.0);
    return static_cast<int>(RoundHalfEvenToInt(v + static_cast<double>(invert) * n));
}

}  // namespace

bool IsFreDataExist(int ChNo) { return GetFreDataIndex(ChNo) >= 0; }

int GetFreDataIndex(int ChNo)
{
    // Returns the first slot with this number, so a later duplicate is never found; the result is
    // -1 when no slot has it.
    const int n = LiveCount();
    for (int i = 0; i < n; ++i)
        if (UFreData[i].FreNo == ChNo)
            return i;
    return -1;
}

int GetChannelCount()
{
    int count = 0;
    const int n = LiveCount();
    // Only numbers below kFirstSpecialChannel count, and this count is what DelFreData uses to
    // keep at least one channel.
    for (int i = 0; i < n; ++i)
        if (UFreData[i].FreNo < kFirstSpecialChannel)
            ++count;
    return count;
}

void CopyFreData(int GridIndex, int ChNo)
{
    // Only grid 0 takes part in copy, cut and paste; any other GridIndex makes these calls do
    // nothing.
    if (GridIndex != 0)
        return;
    const int n = LiveCount();
    for (int i = 0; i < n; ++i) {
        if (UFreData[i].FreNo == ChNo && UFreData[i].Used == 1) {
            FreDataClip = UFreData[i];
            return;
        }
    }
    // A missing or unused channel empties the clip, so Cut then deletes nothing and Paste deletes
    // its target.
    FreDataClip.Used = 0;
}

void CutFreData(int GridIndex, int ChNo)
{
    if (GridIndex != 0)
        return;
    CopyFreData(GridIndex, ChNo);
    if (FreDataClip.Used == 1)
        DelFreData(ChNo);
}

void PasteFreData(int GridIndex, int ChNo)
{
    if (GridIndex != 0)
        return;
    // Pasting an empty clip deletes the target channel, subject to DelFreData's one-channel rule.
    if (FreDataClip.Used != 1) {
        DelFreData(ChNo);
        return;
    }
    const int i = GetFreDataIndex(ChNo);
    if (i >= 0) {
        // An existing target is overwritten by the clip but keeps its own channel number.
        UFreData[i] = FreDataClip;
        UFreData[i].FreNo = static_cast<int16_t>(ChNo);
        return;
    }
    // On a full list a paste to a new channel does nothing.
    if (ListFull())
        return;
    FreDataType rec = FreDataClip;
    rec.FreNo = static_cast<int16_t>(ChNo);
    Append(rec);
}

void DelFreData(int ChNo)
{
    // This refuses with a message while one or fewer ordinary channels remain, even when ChNo is a
    // special channel or does not exist.
    if (GetChannelCount() <= 1) {
        MsgBox(kMsgRetainOne, vbOKOnly);
        return;
    }
    const int i = GetFreDataIndex(ChNo);
    if (i < 0)
        return;
    const int n = LiveCount();
    // The following records shift down one slot in order; the old last live slot keeps a copy that
    // now lies beyond the count.
    for (int j = i; j + 1 < n; ++j)
        UFreData[j] = UFreData[j + 1];
    UFreDataCount = static_cast<int16_t>(n - 1);
}

FreDataType GetDefaultFreData(int ChNo)
{
    // Returns an unused record (Used 0) without adding it to the list; the fields not set here
    // keep FreDataType's defaults.
    FreDataType rec;
    rec.FreNo = static_cast<int16_t>(ChNo);
    rec.Used = 0;
    rec.ScanSkip = 0;
    rec.RxFre = "FFFFFFFFF";
    rec.OffsetFre = "000000000";
    rec.FreName = "";  // eight spaces
    rec.BandWidth = FreBandNo == 15 ? 1 : 0;
    rec.En_CDCSS = "0";
    rec.De_CDCSS = "0";
    rec.CustomCTCSS = kDefaultCustomCTCSS;
    rec.PttIdCode = "00000";
    rec.ScrambleFre = kDefaultScrambleFre;
    return rec;
}

void AddDefaultFreData(int ChNo, const std::string& FreText)
{
    if (ListFull())
        return;
    FreDataType rec;
    rec.FreNo = static_cast<int16_t>(ChNo);
    rec.Used = 1;
    rec.ScanSkip = 1;
    // A FreText that is not a number leaves RxFre empty; a number such as "145.5" is written as
    // "145.5000" before FreShowToSave turns it into the stored form.
    const auto mhz = ParseDouble(FreText);
    rec.RxFre = mhz ? StoreMHz(*mhz) : std::string();
    rec.OffsetFre = FreShowToSave("000.0000");
    rec.FreName.SetBlank();
    rec.En_CTCSS = 20;
    rec.De_CTCSS = 20;
    rec.En_CDCSS = "FFFF";
    rec.De_CDCSS = "FFFF";
    rec.CustomCTCSS = kDefaultCustomCTCSS;
    rec.PttIdCode = "00000";
    rec.ScrambleFre = 0;
    Append(rec);
}

void AddMidFreData(int ChNo)
{
    if (ListFull())
        return;
    FreDataType rec;  // every field the grid has no cell for starts at 0
    rec.FreNo = static_cast<int16_t>(ChNo);
    rec.Used = 1;
    rec.ScanSkip = 0;
    // The receive frequency is the midpoint of the first receive range, so limits 136 and 174 give
    // "155.0000".
    rec.RxFre = StoreMHz((RxFreLow[0] + RxFreHigh[0]) / 2);
    rec.OffsetFre = "000000000";
    rec.FreName.SetBlank();
    rec.En_CDCSS = "FFFF";
    rec.De_CDCSS = "FFFF";
    rec.CustomCTCSS = kDefaultCustomCTCSS;
    rec.PttIdCode = "00000";
    rec.ScrambleFre = kDefaultScrambleFre;
    Append(rec);
}

void AddFreDataWithFre(int ChNo, const std::string& Fre)
{
    // Success is seen only as a grown count, because AddMidFreData returns nothing and skips a
    // full list; the new record is then at slot before.
    const int before = LiveCount();
    AddMidFreData(ChNo);
    if (LiveCount() == before)
        return;
    FreDataType& rec = UFreData[before];
    // The midpoint is replaced by Fre rounded to the step of the new record's StepIndex.
    rec.RxFre = FreShowToSave(RoundFreToStep(Fre, rec.StepIndex, 1));
}

void SetFreDataDefault()
{
    // The count is reset and every slot is overwritten, so no earlier record survives beyond the
    // eight channels added below.
    UFreDataCount = 0;
    for (FreDataType& slot : UFreData) {
        slot.RxFre = "0";
        slot.OffsetFre = "0";
        slot.FreNo = 0;
        slot.Used = 1;
    }
    // mid(k) rounds the upper limit of receive range k to a whole number first: limits 136 and
    // 174.5 give (174 + 136) / 2, that is "155.0000".
    const auto mid = [](int k) {
        return FormatFixed((RoundHalfEven(RxFreHigh[k]) + RxFreLow[k]) / 2, 4);
    };
    const int channels[8] = {1, 2, 501, 502, 503, 504, 505, 506};
    // Channels 1, 501, 503 and 505 get the midpoint of range 0, and channels 2, 502, 504 and 506
    // that of range 1; AddDefaultFreData marks each one used with scan skip set.
    for (int i = 0; i < 8; ++i)
        AddDefaultFreData(channels[i], mid(i % 2));
}

void SetFreDataByCol(int ChNo, std::string& Value, int Col, int SubItem)
{
    const int i = GetFreDataIndex(ChNo);
    if (i < 0) {
        MsgBox(kMsgNoFindData, vbOKOnly);
        return;
    }
    // The edit works on a copy that is stored back at the end; every call that finds the channel
    // marks it used, even when the column changes nothing.
    FreDataType rec = UFreData[i];
    rec.Used = 1;
    switch (Col) {
    case 1:
        rec.RxFre = FreShowToSave(RoundFreToStep(Value, rec.StepIndex, 1));
        break;
    case 2: {
        // Value comes in as a TX frequency and leaves as the offset text: RX 145.0000 and a
        // step-rounded TX 144.4000 give direction 1 and Value "0.60000", while an empty or
        // unreadable text clears Value before GetOffsetByStep.
        const std::string rx = FreSaveToShow(rec.RxFre.Raw());
        const std::string tx = RoundTxFreToStep(Value, rec.StepIndex, 1);
        const auto rxVal = ParseDouble(rx);
        const auto txVal = ParseDouble(tx);
        if (!rx.empty() && !tx.empty() && rxVal && txVal) {
            if (*rxVal == *txVal)
                rec.OffsetDir = 0;
            else
                rec.OffsetDir = *rxVal > *txVal ? 1 : 2;
            Value = FormatFixed(std::fabs(*txVal - *rxVal), 5);
        } else {
            Value.clear();
        }
        rec.OffsetFre = FreShowToSave(GetOffsetByStep(Value, rx, rec.OffsetDir, rec.StepIndex, 1));
        break;
    }
    case 3:
        rec.FreName = TrimFixStr(Value);
        break;
    case 4:
        SetIntField(rec.StepIndex, Value);
        break;
    case 5:
        SetIntField(rec.BandWidth, Value);
        break;
    case 7:
        SetIntField(rec.TxPower, Value);
        break;
    case 8:
        // SubItem 0 sets the decode tone type and, with it, the squelch mode: a type above 0 gives
        // 1, and 0 or below gives 0.
        if (SubItem == 0) {
            if (const auto v = ValueAsInt(Value)) {
                rec.De_CTC_Type = *v;
                rec.SquelchMode = *v > 0 ? 1 : 0;
            }
        } else if (SubItem == 1) {
            SetIntField(rec.De_CTCSS, Value);
        } else if (SubItem == 2) {
            SetToneByListPos(rec.De_CDCSS, rec.De_CDCSSInvert, Value, rec.DCSSet);
        }
        break;
    case 9:
        if (SubItem == 0)
            SetIntField(rec.En_CTC_Type, Value);
        else if (SubItem == 1)
            SetIntField(rec.En_CTCSS, Value);
        else if (SubItem == 2)
            SetToneByListPos(rec.En_CDCSS, rec.En_CDCSSInvert, Value, rec.DCSSet);
        break;
    case 10:
        SetIntField(rec.OptSig, Value);
        break;
    case 11:
        SetIntField(rec.CustomCTCSS, Value);
        break;
    // Column 6 and any unknown column change nothing except Used.
    default:
        break;
    }
    UFreData[i] = rec;
}

void SetFreDataByCol(int ChNo, int Value, int Col, int SubItem)
{
    // The number is passed as a local text, so the offset that column 2 writes back into Value
    // never reaches this caller.
    std::string text = std::to_string(Value);
    SetFreDataByCol(ChNo, text, Col, SubItem);
}

int GetFreDataTone(int ChNo, const std::string& FieldName)
{
    const int i = GetFreDataIndex(ChNo);
    // An unknown channel, like an unknown field name, gives 0, the same as a stored 0.
    if (i < 0)
        return 0;
    const FreDataType& rec = UFreData[i];
    if (FieldName == "De_CTC_Type")
        return rec.De_CTC_Type;
    if (FieldName == "De_CTCSS")
        return rec.De_CTCSS;
    if (FieldName == "En_CTC_Type")
        return rec.En_CTC_Type;
    if (FieldName == "En_CTCSS")
        return rec.En_CTCSS;
    // DCS fields come back as the single list position that SetToneByListPos split into code and
    // invert.
    if (FieldName == "De_CDCSS")
        return ToneByListPos(rec.De_CDCSS, rec.De_CDCSSInvert, rec.DCSSet);
    if (FieldName == "En_CDCSS")
        return ToneByListPos(rec.En_CDCSS, rec.En_CDCSSInvert, rec.DCSSet);
    return 0;
}
