/*
 * Resets the program's global data records to fixed defaults, one setter per record group. Each
 * setter either writes the globals in place or builds a changed copy and assigns it back.
 * SetAllDefault runs seven of them in a fixed order; SetFMDefault and the embedded-message setters
 * are called on their own. The file also sorts the call book by a hexadecimal key of each call ID
 * and maps model type names between stored and shown forms.
 */
#include "core/RecordDefaults.h"

#include "core/Helpers.h"

#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string_view>

namespace {

void SetDTMFCodeEmpty(DTMFCodeType& c)
{
    c.Code = "";  // padded to 16 spaces
    c.Len = 0;
}

// "%02d" pads to at least two digits (7 becomes "07") and never cuts, so 123 stays "123".
std::string TwoDigits(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string FourDigits(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", v);
    return buf;
}

// Sort key of a call ID: spaces become 'A', cut at the first NUL, padded with
// 'B' to five characters, read as a hexadecimal number. IDs that are not
// hexadecimal after this get a key above every hexadecimal one, so they sort
// after the blank IDs.
long BookSortKey(const FixStr<5>& id)
{
    std::string s = id.Raw();
    for (char& c : s)
        if (c == ' ')
            c = 'A';
    const std::size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    while (s.size() < 5)
        s.push_back('B');
    // Five hex digits give keys from 0 to 0xFFFFF. For example, an ID "12" followed by NULs
    // becomes "12BBB", key 0x12BBB, and an all-blank ID becomes "AAAAA", key 0xAAAAA.
    long key = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return 0x100000;
        key = key * 16 + d;
    }
    return key;
}

}  // namespace

void SetAllDefault()
{
    // SetToneDefault copies Tone2Data as Set2ToneDefault left it and changes only its Code
    // entries, so the two-tone fields set just before are kept.
    SetDTMFDefault();
    Set2ToneDefault();
    SetToneDefault();
    SetOptionDefault();
    SetScanDefault();
    SetAlertDefault();
    SetBookDefault();
}

void SetDTMFDefault()
{
    DTMFType& d = DTMFData;
    d.Ani = 0;
    d.SendTime = 1;
    d.PttIdMode = 3;
    d.OwnID = "000";
    d.Separator = 14;
    d.GroupCode = 10;
    d.DecodeResponse = 0;
    d.FirstDigitDelay = 20;
    d.PreSendDelay = 20;
    d.ResetTime = 0;
    d.PostSendDelay = 20;
    d.PauseTime = 10;
    d.SideTone = 0;
    SetDTMFCodeEmpty(d.PttIdBegin);
    SetDTMFCodeEmpty(d.PttIdEnd);
    SetDTMFCodeEmpty(d.KillCode);
    SetDTMFCodeEmpty(d.StunCode);
    for (auto& m : d.Memory)
        SetDTMFCodeEmpty(m);
}

void Set2ToneDefault()
{
    Tone2Type& t = Tone2Data;
    t.Freq1Hi = 12;   // 321.7 Hz
    t.Freq1Lo = 145;
    t.Freq2Hi = 36;   // 928.1 Hz
    t.Freq2Lo = 65;
    t.Sequence = 0;
    t.Count1Hi = 58;
    t.Count1Lo = 72;
    t.Count2Hi = 20;
    t.Count2Lo = 52;
    t.ResetTime = 0;
    t.DecodeResponse = 0;
    t.SideTone = 0;
    t.ToneALo = 145;  // 321.7 Hz
    t.ToneAHi = 12;
    t.ToneBLo = 65;   // 928.1 Hz
    t.ToneBHi = 36;
    t.ToneCLo = 121;  // 626.5 Hz
    t.ToneCHi = 24;
    t.ToneDLo = 214;  // 2043.8 Hz
    t.ToneDHi = 79;
    t.Time1 = 5;
    t.Time2 = 5;
    t.Time3 = 10;
    t.Time4 = 0;
}

void SetToneDefault()
{
    // Each tone record is changed on a copy and assigned back whole; fields not set here keep
    // their current values.
    Tone2Type t2 = Tone2Data;
    for (auto& c : t2.Code) {
        c.Empty = 1;
        c.Count1Hi = c.Count1Lo = c.Count2Hi = c.Count2Lo = 0;
        c.Tone1Hi = c.Tone1Lo = c.Tone2Hi = c.Tone2Lo = 0;
    }
    // The first code gets the same count and tone bytes that Set2ToneDefault gives the record's
    // own fields.
    Tone2CodeType& first = t2.Code[0];
    first.Empty = 0;
    first.Count1Hi = 58;
    first.Count1Lo = 72;
    first.Count2Hi = 20;
    first.Count2Lo = 52;
    first.Tone1Hi = 12;   // 321.7 Hz
    first.Tone1Lo = 145;
    first.Tone2Hi = 36;   // 928.1 Hz
    first.Tone2Lo = 65;
    Tone2Data = t2;

    Tone5Type t5 = Tone5Data;
    t5.HeaderByte = 0;
    t5.DecodeResponse = 0;
    t5.Standard = 0;
    t5.SelfIDLen = 0;
    t5.ToneLength = 7;
    t5.SelfID.SetBlank();
    t5.ResetTime = 0;
    t5.Time1 = 20;
    t5.Time2 = 20;
    t5.Time3 = 10;
    t5.FirstDigitDelay = 20;
    t5.PauseTime = 20;
    t5.PauseDigit = 0;
    t5.SpareWord = 20;
    t5.SideTone = 0;
    t5.Separator = 13;
    // ZVEI 1 tones of the digits 0..F, in 0.1 Hz.
    static constexpr int16_t kZvei1[16] = {24000, 10600, 11600, 12700, 14000, 15300,
                                           16700, 18300, 20000, 22000, 28000, 8100,
                                           9700,  8850,  26000, 9300};
    for (int d = 0; d < 16; ++d)
        t5.UserTone[d] = kZvei1[d];
    // This field lives in FileData, outside the tone records, but is reset with them.
    FileData.Tone5DecodeTime = 2;
    for (auto& i : t5.Info) {
        i.DecodeFunction = 0;
        i.DecodeResponse = 0;
        i.CodeLen = 0;
        i.Code.SetBlank();
    }
    for (auto& c : t5.Code) {
        c.Empty = 1;
        c.CodeLen = 0;
        c.Code = "";  // 40 spaces
        c.Standard = 0;
        c.ToneLength = 70;
        c.Spare = 0;
    }
    Tone5Data = t5;
}

void SetOptionDefault()
{
    OptionDataType o = OptionData;
    // Each of the kWordCount option words is zeroed.
    for (int k = 0; k < OptionDataType::kWordCount; ++k)
        o.Word(k) = 0;
    o.OptionText12.SetBlank();
    OptionData = o;
    FileData.PF1Fun = 0;
    FileData.PF2Fun = 0;
    FileData.RadioFMOn = 0;
}

void SetScanDefault()
{
    ScanDataType s;  // all zero
    s.ScanBackTimeA = 5;
    s.ScanBackTimeB = 5;
    // WaitTime is the one field carried over from the current scan record.
    s.WaitTime = ScanData.WaitTime;
    ScanData = s;
}

void SetAlertDefault()
{
    AlertDataType a;  // all zero
    a.PreAlertTime = 1;
    a.LoneWorkerTime = 5;
    AlertData = a;
}

void SetBookDefault()
{
    for (int i = 0; i < kBookEntryCount; ++i) {
        BookEntryType& e = BookData[i];
        // Index is 0-based, the same numbering SortBookEntries gives after sorting.
        e.Index = static_cast<int16_t>(i);
        e.CallID.SetBlank();
        e.Name.SetBlank();
    }
}

void SetFMDefault()
{
    for (int i = 0; i < kFMEntryCount; ++i) {
        FMEntryType& e = FMData[i];
        // Number is 1-based; of all entries only the first and the last are marked used.
        e.Number = static_cast<int16_t>(i + 1);
        e.Used = 0;
        e.Freq = "00000000";
    }
    for (int i : {0, kFMEntryCount - 1}) {
        FMData[i].Used = 1;
        FMData[i].Freq = "01080000";  // 108.0 MHz
    }
}

void SetEMGDefaultFor(int year, int month, int day, const std::string& shortDate)
{
    EmbeddedMessageType& m = EmbeddedMessage;
    // The dates, like ManufactureCode, end with one NUL byte after the text.
    const std::string date = shortDate + std::string(1, '\0');
    m.BandIndex = 0;
    // The year is padded to four digits, and month and day to two, before "00000001", giving 16
    // characters when each part fits its width.
    m.SerialNo = FourDigits(year) + TwoDigits(month) + TwoDigits(day) + "00000001";
    m.ProductDate = date;
    m.ManufactureCode = TwoDigits(month) + "-1-E-1" + std::string(1, '\0');
    m.UserCode = "001A";
    m.MaintainDate = date;
    m.DealerCode.SetBlank();
    m.StockDate = date;
    m.SellDate = date;
    m.Seller.SetBlank();
    m.Description.SetBlank();
    m.Version = "V1.00";
    m.AreaCode.clear();
    m.ModelText = "VQ_68UV";
}

void SetEMGDefault()
{
    const std::time_t now = std::time(nullptr);
    // localtime_s and localtime_r take their arguments in opposite order; both fill tm with local
    // time.
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &now);
#else
    localtime_r(&now, &tm);
#endif

    // The system's short date format; the classic one when the user's locale
    // cannot be loaded.
    std::ostringstream os;
    try {
        // std::locale("") throws std::runtime_error when the environment names a locale the
        // library cannot build.
        os.imbue(std::locale(""));
    } catch (...) {
        os.imbue(std::locale::classic());
    }
    os << std::put_time(&tm, "%x");
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    SetEMGDefaultFor(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, os.str());
}

void SortBookEntries(std::array<BookEntryType, kBookEntryCount>& book)
{
    std::array<long, kBookEntryCount> key{};
    for (int i = 0; i < kBookEntryCount; ++i)
        key[i] = BookSortKey(book[i].CallID);
    // Exchange sort: position i ends with the smallest key among i and later. Keys are swapped
    // with their entries, so key[i] always belongs to book[i].
    for (int i = 0; i < kBookEntryCount - 1; ++i) {
        for (int j = i + 1; j < kBookEntryCount; ++j) {
            if (key[j] < key[i]) {
                std::swap(book[i], book[j]);
                std::swap(key[i], key[j]);
            }
        }
    }
    // Index is renumbered to the new positions, from 0 upward.
    for (int k = 0; k < kBookEntryCount; ++k)
        book[k].Index = static_cast<int16_t>(k);
}

void SortBookData() { SortBookEntries(BookData); }

std::string ModelTypeShow(const std::string& modelType)
{
    const std::string t = TrimFixStr(modelType);
    // Only this one stored name is shown differently; every other name comes back trimmed.
    if (t == "VQ_68U_")
        return "VQ_68SU";
    return t;  // "VQ_68UV", "VQ_68_V" and anything else unchanged
}

std::string ModelTypeByShow(const std::string& shown)
{
    const std::string t = TrimFixStr(shown);
    // Only these two shown names map to other stored names; everything else passes through
    // trimmed.
    if (t == "VQ_68_U")
        return "VQ_68SU";
    if (t == "VQ_68_V")
        return "VQ_68SV";
    return t;
}
