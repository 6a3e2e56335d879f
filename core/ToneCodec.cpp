/*
 * Converts between four-hex-digit tone codes and the tone texts shown to the user, and keeps
 * channel and code-list references pointing at entries that exist. Both tone tables live in one
 * function-local static. BuiltTables fills it on the first call of ToneTable or ToneOffText and
 * refreshes its off entry when LangFile changes; ResetToneTables empties it so the next call
 * rebuilds it. ToneCodeToShow turns a code's leading digit into a section offset in the table, and
 * ToneShowToCode goes back through GetToneListIndex and Hex4. The repair functions walk UFreData
 * up to the clamped count and the two-tone and five-tone lists, and CheckFreDataToneCode ends by
 * calling the installed redraw hook.
 */
#include "core/ToneCodec.h"

#include "core/ChannelList.h"
#include "core/CNumber.h"
#include "core/FreqCodec.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/Records.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Language text id of the standard table's entry 0; it is read again whenever the language file
// changes.
constexpr int kOffTextId = TID(2304);

}  // namespace

// Index 0 (62.5) appears only in the standard table, because the alternative table copies indices
// 1..50. Code 0x1000 is therefore 62.5 Hz in one table and 67.0 Hz in the other.
const char* const kCTCSSTones[kCTCSSToneCount] = {
    "62.5",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",
    "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0",
    "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5",
    "167.9", "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6",
    "199.5", "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3",
    "254.1",
};

namespace {

// The DCS codes of the alternative table, ascending.
const char* const kAlternativeDCS[105] = {
    "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065", "071", "072",
    "073", "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145", "152", "155",
    "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243", "244", "245", "246",
    "251", "252", "255", "261", "263", "265", "266", "271", "274", "306", "311", "315", "325", "331",
    "332", "343", "346", "351", "356", "364", "365", "371", "411", "412", "413", "423", "431", "432",
    "445", "446", "452", "454", "455", "462", "464", "465", "466", "503", "506", "516", "523", "526",
    "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654", "662", "664", "703",
    "712", "723", "731", "732", "734", "743", "754",
};

// Fills three octal digits from the right: n = 19 gives 3, then 2, then 0, so "023". Only the low
// nine bits survive, so the build loops stay below 512.
std::string Octal3(int n)
{
    std::string s(3, '0');
    for (int i = 2; i >= 0; --i, n /= 8)
        s[static_cast<size_t>(i)] = static_cast<char>('0' + n % 8);
    return s;
}

// Both tone tables, plus the language file the standard off entry was read from, so that a
// language change can be detected without a rebuild.
struct ToneTables {
    std::vector<std::string> standard;
    std::vector<std::string> alternative;
    std::string offFile;  // the language file the off text was taken from
};

// Holds the single table set. It is null until first built and again after ResetToneTables.
std::unique_ptr<ToneTables>& Tables()
{
    static std::unique_ptr<ToneTables> tables;
    return tables;
}

const ToneTables& BuiltTables()
{
    auto& t = Tables();
    if (t) {
        // The off entry follows the language in use.
        std::string file = LangFile();
        // Only the off entry depends on the language. The alternative table's "OFF" is fixed text
        // and is never refreshed.
        if (file != t->offFile) {
            t->standard[0] = GetLangText(kOffTextId);
            t->offFile = std::move(file);
        }
        return *t;
    }
    // Standard layout: 0 off, 1..51 CTCSS, 52..563 D000N..D777N, 564..1075 D000I..D777I, 1076
    // entries in all, as kStandardToneCount says.
    t = std::make_unique<ToneTables>();
    t->offFile = LangFile();
    auto& s = t->standard;
    s.reserve(kStandardToneCount);
    s.push_back(GetLangText(kOffTextId));
    for (const char* tone : kCTCSSTones)
        s.emplace_back(tone);
    for (int n = 0; n < 512; ++n)
        s.push_back(std::string("D").append(Octal3(n)).append("N"));
    for (int n = 0; n < 512; ++n)
        s.push_back(std::string("D").append(Octal3(n)).append("I"));

    // Alternative layout: 0 "OFF", 1..50 CTCSS from 67.0 Hz, 51..155 the 105 listed codes normal,
    // 156..260 inverted, 261 entries in all.
    auto& a = t->alternative;
    a.reserve(kAlternativeToneCount);
    a.emplace_back("OFF");
    for (int i = 1; i < 51; ++i)
        a.emplace_back(kCTCSSTones[i]);
    for (const char* code : kAlternativeDCS)
        a.push_back(std::string("D") + code + "N");
    for (const char* code : kAlternativeDCS)
        a.push_back(std::string("D") + code + "I");
    return *t;
}

// Entry p of a table; the empty text past its end.
const std::string& Entry(const std::vector<std::string>& table, long long p)
{
    // Static, so the reference returned for an out-of-range p stays valid after the call.
    static const std::string empty;
    if (p < 0 || p >= static_cast<long long>(table.size()))
        return empty;
    return table[static_cast<size_t>(p)];
}

std::string TrimBoth(const std::string& s)
{
    // Trims only the space character; tabs and other whitespace stay.
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string Right(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

std::string Hex4(int value)
{
    static const char* const digits = "0123456789ABCDEF";
    std::string s;
    // Masking to 16 bits leaves at most four digits, and the padding below brings the result to
    // exactly four: 0x2013 gives "2013", 0x85E7 gives "85E7".
    unsigned v = static_cast<unsigned>(value) & 0xFFFFu;
    do {
        s.insert(s.begin(), digits[v % 16]);
        v /= 16;
    } while (v != 0);
    while (s.size() < 4)
        s.insert(s.begin(), '0');
    return s;
}

GridRedrawHook& Hook()
{
    // Empty until the window installs a hook; RedrawGrid tests for that before calling it.
    static GridRedrawHook hook;
    return hook;
}

int ListCount()
{
    // Clamps the shared channel count: a negative count gives no iterations, and a count above
    // kMaxChannels is cut to it.
    return UFreDataCount < 0 ? 0 : (UFreDataCount > kMaxChannels ? kMaxChannels : UFreDataCount);
}

}  // namespace

// ---- tables -------------------------------------------------------------------

const std::vector<std::string>& ToneTable(int DCSSet)
{
    // Building or refreshing happens here, so every caller gets a table whose off entry matches
    // the current language file.
    const ToneTables& t = BuiltTables();
    return DCSSet == 2 ? t.alternative : t.standard;
}

// Always the standard table's entry 0, even when the caller works in DCSSet 2. Conversions
// therefore compare against the language text, not against the alternative table's "OFF".
const std::string& ToneOffText() { return BuiltTables().standard[0]; }

void ResetToneTables() { Tables().reset(); }

// ---- code <-> text ----------------------------------------------------------------

std::string ToneCodeToShow(std::string& Code, int DCSSet)
{
    std::string result = ToneOffText();
    // A code of "-1", with or without surrounding spaces, is rewritten in the caller's variable,
    // so it is stored as off from then on.
    if (TrimBoth(Code) == "-1")
        Code = "FFFF";
    if (Code == "FFFF")
        return result;
    const auto& table = ToneTable(DCSSet);
    const bool alt = DCSSet == 2;
    // The first two hex digits decide between a table code (below 0x80) and a user tone (0x80 and
    // up).
    const int hi = HexToLng(Code.substr(0, 2));
    const char first = Code.empty() ? '\0' : Code[0];
    if (hi < 0x80) {
        // Normal DCS: the last three hex digits are the octal code's number. In the standard table
        // "2013" gives 19, plus 52 is entry 71, D023N. In the alternative table "2000" gives 0 +
        // 51, its D023N.
        if (first == '2') {
            const int n = HexToLng(Right(Code, 3));
            result = Entry(table, n + (alt ? 51 : 52));
        } else if (first == '3') {
            const int n = HexToLng(Right(Code, 3));
            result = Entry(table, n + (alt ? 156 : 564));
        } else {
            // Any other code below 0x80 is a CTCSS tone at the last two hex digits plus one. So
            // "100D" is entry 14, 100.0 Hz in the standard table.
            const int n = HexToLng(Right(Code, 2));
            result = Entry(table, n + 1);
        }
    } else {
        // User tone in tenths of Hz, from the code minus 0x8000: "85E7" gives 5*256 + 231 = 1511,
        // shown as 151.1.
        const int v = (hi - 0x80) * 256 + HexToLng(Right(Code, 2));
        result = FormatFixed(v / 10.0, 1);
    }
    return result;
}

std::string ToneCodeToShow(FixStr<4>& Code, int DCSSet)
{
    // Works on a copy and writes back only when the string overload rewrote it, which happens only
    // for "-1".
    std::string code = Code.Raw();
    const std::string shown = ToneCodeToShow(code, DCSSet);
    if (code != Code.Raw())
        Code = code;
    return shown;
}

int16_t GetToneListIndex(int Mode, const std::string& Text, int DCSSet)
{
    const auto& table = ToneTable(DCSSet);
    const bool alt = DCSSet == 2;
    // Section offsets: mode 1 starts just before the normal DCS block, mode 2 just before the
    // inverted block, and any other mode before the CTCSS tones. So k = 1 is the section's first
    // entry and the result is k - 1.
    int base = 0;
    if (Mode == 1)
        base = alt ? 50 : 51;
    else if (Mode == 2)
        base = alt ? 155 : 563;
    // Positions past the table's end read as the empty text through Entry.
    for (int k = 1; k <= 513; ++k)
        if (Entry(table, base + k) == Text)
            return static_cast<int16_t>(k - 1);
    const auto v = ParseDouble(Text);
    if (!v || !std::isfinite(*v))
        return 0;
    // A text not in the table is taken as a user tone in tenths, rounded half to even: "151.1"
    // gives 1511. Results outside int16_t give 0.
    const double tenths = RoundHalfEven(*v * 10);
    if (tenths < -32768.0 || tenths > 32767.0)
        return 0;
    return static_cast<int16_t>(tenths);
}

std::string ToneShowToCode(const std::string& Text, int DCSSet)
{
    if (Text.empty())
        return std::string();
    if (Text == ToneOffText())
        return "FFFF";
    int code = 0;
    if (Text.back() == 'N') {
        code = 0x2000 + GetToneListIndex(1, Text, DCSSet);
    } else if (Text.back() == 'I') {
        code = 0x3000 + GetToneListIndex(2, Text, DCSSet);
    } else {
        const auto v = ParseDouble(Text);
        if (!v || !std::isfinite(*v))
            return std::string();
        const double x = RoundHalfEven(*v * 10);
        int n = 0;
        // Below 50.0 Hz the first table tone (n 0) is used, and above 260.0 Hz table position 49,
        // instead of a user tone; for example 300 gives "1031".
        if (x < 500)
            n = 0;
        else if (x > 2600)
            n = 49;
        else
            n = GetToneListIndex(3, Text, DCSSet);
        // Here a table match is a CTCSS index below 100, while in-range user tones are at least
        // 500 tenths. So n >= 100 marks a user tone: 1511 becomes 0x85E7.
        code = n >= 100 ? 0x8000 + n : 0x1000 + n;
    }
    return Hex4(code);
}

std::string CheckCTCSSDefine(const std::string& Text)
{
    // Fallback user tone for a text that is not a number or lies outside the standard tone range;
    // both ends of the range are accepted.
    const std::string def = "151.1";
    const auto v = ParseDouble(Text);
    if (!v || !std::isfinite(*v))
        return def;
    if (*v >= 62.5 && *v <= 254.1)
        return FormatFixed(*v, 1);
    return def;
}

// ---- channel references -----------------------------------------------------------

int FindFreDataInBand(int ChNo, int Band)
{
    // Remembers the last qualifying channel in list order, so an absent ChNo falls back to that
    // channel, not to the nearest number.
    int last = 0;
    const int n = ListCount();
    for (int i = 0; i < n; ++i) {
        const FreDataType& rec = UFreData[i];
        // Band 0 admits every record, and a positive Band only records whose receive frequency
        // falls in it. A negative Band admits none, which makes the result 0.
        if (Band != 0 && !(Band > 0 && GetFreBand(FreSaveToShow(rec.RxFre.Raw())) == Band))
            continue;
        if (rec.FreNo > 503)
            continue;
        last = rec.FreNo;
        if (rec.FreNo == ChNo)
            return ChNo;
    }
    return last;
}

void CheckChannelRefs()
{
    // The five references are stored zero-based, so each becomes a channel number with + 1 and
    // goes back with - 1. A ref of 4 whose channel 5 is gone becomes the last channel's number
    // minus one; with no channels it becomes 0.
    int16_t* const refs[5] = {&OptionData.MemChannel1, &OptionData.MemChannel2, &ChanRefs.AlertChannel,
                              &ChanRefs.PriorityChannel1, &ChanRefs.PriorityChannel2};
    for (int16_t* ref : refs) {
        const int r = FindFreDataInBand(*ref + 1, 0);
        *ref = static_cast<int16_t>(r == 0 ? 0 : r - 1);
    }
}

// ---- code list references ------------------------------------------------------------

namespace {
// The bounds are tested first, so an out-of-range index never reads the lists. Empty 0 marks an
// entry in use.
bool Tone2InUse(int index) { return index >= 0 && index < 32 && Tone2Data.Code[index].Empty == 0; }
bool Tone5InUse(int index) { return index >= 0 && index < 100 && Tone5Data.Code[index].Empty == 0; }
}  // namespace

int16_t GetFirst2ToneCode(int Default)
{
    for (int i = 0; i < 32; ++i)
        if (Tone2InUse(i))
            return static_cast<int16_t>(i);
    return static_cast<int16_t>(Default);
}

int16_t GetFirst5ToneCode(int Default)
{
    for (int i = 0; i < 100; ++i)
        if (Tone5InUse(i))
            return static_cast<int16_t>(i);
    return static_cast<int16_t>(Default);
}

int16_t Check2ToneCode(int Index, int Replacement)
{
    return static_cast<int16_t>(Tone2InUse(Index) ? Index : Replacement);
}

int16_t Check5ToneCode(int Index, int Replacement)
{
    return static_cast<int16_t>(Tone5InUse(Index) ? Index : Replacement);
}

void CheckFreDataToneCode()
{
    // The replacements are computed once before the loop. With no entry in use they are 0, so
    // channels are then pointed at entry 0.
    const int16_t f2 = GetFirst2ToneCode(0);
    const int16_t f5 = GetFirst5ToneCode(0);
    const int n = ListCount();
    for (int i = 0; i < n; ++i) {
        FreDataType& rec = UFreData[i];
        // Only the list the channel's optional signalling uses is checked: 2 two-tone, 3
        // five-tone. Other values leave both numbers unchanged.
        if (rec.OptSig == 2)
            rec.Tone2Code = Check2ToneCode(rec.Tone2Code, f2);
        else if (rec.OptSig == 3)
            rec.Tone5Code = Check5ToneCode(rec.Tone5Code, f5);
    }
    // Redraws after every pass, changed or not, so the grid shows the repaired numbers; without an
    // installed hook this does nothing.
    RedrawGrid();
}

void CheckAlertToneCode()
{
    const int16_t f5 = GetFirst5ToneCode(0);
    if (AlertData.IdCodeType == 2)
        AlertData.IdCode = static_cast<uint8_t>(Check5ToneCode(AlertData.IdCode, f5));
}

void DoNothing() {}

// std::exchange installs the new hook and returns the old one, so a caller can restore it later.
GridRedrawHook SetGridRedrawHook(GridRedrawHook hook) { return std::exchange(Hook(), std::move(hook)); }

void RedrawGrid()
{
    if (Hook())
        Hook()();
}
