/*
 * Supports a batch edit of the global channel list. It normalises and filters what is typed into
 * the numbered value boxes, builds the tone list the edit picks from, and in ApplyBatch writes
 * each item enabled in the flags to every channel number in a range. Item 0 alone may create
 * missing channels; every other item skips numbers with no record. Later items read what earlier
 * ones wrote: transmit reads the receive frequency, encode may copy decode, and squelch reads
 * reverse. The random source for tone picks is passed in, either ClockSeededRandom or one given by
 * the caller.
 */
#include "core/BatchApply.h"

#include "core/CNumber.h"
#include "core/ChannelList.h"
#include "core/FreqCodec.h"
#include "core/ToneCodec.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <random>

namespace {

// Rasters are counted in 10 Hz units. Units(x, 100000.0) gives these for a value in MHz, and
// Units(x, 100.0) gives them for StepData's input.
constexpr long long kRaster25 = 250;   // 2.5 kHz in 10 Hz units
constexpr long long kRaster625 = 625;  // 6.25 kHz
// Clamped ranges stop at kLastMemory, while "all channels" covers only 1..kAllChannelsEnd.
constexpr int kLastMemory = 500;
constexpr int kAllChannelsEnd = 200;

// Text that does not parse counts as 0.
double Number(const std::string& text) { return ParseDouble(text).value_or(0.0); }

long long Units(double value, double scale) { return RoundHalfEvenToInt(value * scale); }

// Moves d onto the raster unless it already lies on the 2.5 kHz or 6.25 kHz
// one; the remainder keeps the sign of d.
long long SnapUnits(long long g, long long d)
{
    // C++ keeps the dividend's sign in %, so a negative d is cut back toward the base. Example:
    // 145.0123 MHz gives g = d = 14501230 and r = 230; 14501230 % 625 is 605, so the result is
    // 14501000 (145.01000). 145.00625 gives r = 125, but it divides by 625, so it stays.
    const long long r = d % kRaster25;
    return (r != 0 && d % kRaster625 != 0) ? g - r : g;
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The common part of the key filters: clipboard keys and codes above 127 go,
// printable codes pass when `takes` says so, other control codes pass.
template <class Takes>
int FilterKey(int keyAscii, Takes takes)
{
    // A returned 0 drops the key; 24, 22 and 3 are the Ctrl+X, Ctrl+V and Ctrl+C codes.
    if (keyAscii == 24 || keyAscii == 22 || keyAscii == 3)
        return 0;
    if (keyAscii > 127)
        return 0;
    if (keyAscii >= 32 && keyAscii <= 126 && !takes(keyAscii))
        return 0;
    return keyAscii;
}

// The ID step box never holds more digits than its start ID box.
std::string CutToPartner(const std::string& text, const std::string& partner)
{
    // Example: partner "123" and text "45678" give "456".
    return partner.size() < text.size() ? text.substr(0, partner.size()) : text;
}

long long PowerOfTen(int k)
{
    long long m = 1;
    for (int i = 0; i < k; ++i)
        m *= 10;
    return m;
}

// Example: -3 % 5 is -3 in C++, and this returns 2.
long long Wrap(long long value, long long modulus)
{
    const long long r = value % modulus;
    return r < 0 ? r + modulus : r;
}

// The tone type of the older tone model that a tone code stands for:
// 0 none, 1 CTCSS (also a user tone), 2 DCS.
int16_t ToneTypeOf(const std::string& code)
{
    // Its only callers pass codes from BatchToneCode, which are never empty.
    if (code == "FFFF")
        return 0;
    return (code[0] == '2' || code[0] == '3') ? 2 : 1;
}

// Sets one side's tone of a channel from its tone item.
void ApplyTone(const BatchToneChoice& choice, long long n, int DCSSet, FixStr<4>& code, int16_t& type,
               const BatchRandom& random)
{
    // An empty list leaves the channel's tone as it was.
    const int count = static_cast<int>(choice.list.size());
    if (count <= 0)
        return;
    int place = 0;
    if (choice.random) {
        // With no random source, r is 0, which picks place 0, the none entry. Clamping r and place
        // keeps r = 1.0 from giving count. Example: count 51 and r 0.5 give place 25.
        const double r = random ? random() : 0.0;
        place = static_cast<int>(std::floor(static_cast<double>(count) * std::clamp(r, 0.0, 1.0)));
        place = std::clamp(place, 0, count - 1);
    } else {
        place = BatchTonePlace(choice.start, choice.step, n, count, choice.increment);
    }
    // Place 0 always gives "FFFF", whatever its list entry holds.
    const std::optional<std::string> c = BatchToneCode(place, choice.list[static_cast<std::size_t>(place)], DCSSet);
    if (!c)
        return;  // a DCS code the channel's table does not hold: the tone stays
    code = *c;
    type = ToneTypeOf(*c);
}

void ApplyTxFrequency(const BatchValues& v, long long n, FreDataType& ch)
{
    // txMode 0 clears the offset, so transmit follows receive.
    if (v.txMode == 0) {
        ch.OffsetDir = 0;
        ch.OffsetFre = FreShowToSave("0");
        return;
    }
    // Without a receive frequency there is nothing to shift from.
    const std::string rxText = FreSaveToShow(ch.RxFre.Raw());
    if (rxText.empty())
        return;
    const double rx = Number(rxText);
    double tx = rx;
    // Mode 1 shifts from receive by txOffset: direction 2 adds, 1 subtracts, anything else leaves
    // it equal. Otherwise each place moves txStart by txStep × 0.001. Example: start 145.0, step
    // 12.5 and n 2 give 145.025.
    if (v.txMode == 1) {
        if (v.offsetDir == 2)
            tx = rx + v.txOffset;
        else if (v.offsetDir == 1)
            tx = rx - v.txOffset;
        tx = Number(FormatFixed(tx, 5));
    } else {
        const double shift = v.txStep * static_cast<double>(n) * 0.001;
        tx = v.txIncrement ? v.txStart + shift : v.txStart - shift;
    }
    // The target is snapped and then stored as a direction and size relative to receive. Example:
    // rx 145.0 and tx 145.6 give direction 2 and offset 0.6.
    const double snapped = Number(RoundFreToStepBy(tx, "", 0, 0));
    const double d = snapped - rx;
    ch.OffsetDir = static_cast<int16_t>(d > 0 ? 2 : (d < 0 ? 1 : 0));
    ch.OffsetFre = FreShowToSave(GetOffsetByStep(FormatFixed(std::fabs(d), 5), rxText, ch.OffsetDir, "", 0));
}

}  // namespace

// ---- value boxes ------------------------------------------------------------------

std::string DefaultData(const std::string& rData, const std::string& rDef)
{
    // Text that does not parse as a number is replaced by rDef.
    return ParseDouble(rData) ? rData : rDef;
}

double StepDataFre(double rData, bool IsRx)
{
    // The second band range is tried first. A value in neither range snaps against band 0's low
    // edge.
    const auto& low = IsRx ? RxFreLow : TxFreLow;
    const auto& high = IsRx ? RxFreHigh : TxFreHigh;
    int base = 0;
    if (rData >= low[1] && rData <= high[1])
        base = 1;
    else if (rData >= low[0] && rData <= high[0])
        base = 0;
    const long long g = Units(rData, 100000.0);
    const long long b = Units(low[static_cast<std::size_t>(base)], 100000.0);
    return static_cast<double>(SnapUnits(g, g - b)) / 100000.0;
}

std::string StepDataFree(const std::string& rData)
{
    const long long g = Units(Number(rData), 100000.0);
    return FormatFixed(static_cast<double>(SnapUnits(g, g)) / 100000.0, 5);
}

std::string StepData(const std::string& rData)
{
    // Example: "12.51" gives 1251 units, is cut to 1250 and shows as "12.5". "6.25" already lies
    // on the 6.25 raster and stays. Trailing zeros and the point are removed, and a negative zero
    // shows as "0".
    const long long g = Units(Number(rData), 100.0);
    std::string text = FormatFixed(static_cast<double>(SnapUnits(g, g)) / 100.0, 2);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text == "-0" || text.empty() ? "0" : text;
}

std::string ClampChannelText(const std::string& text)
{
    // Text that does not parse, or is below 1, gives "1", and anything above 500 gives "500".
    // Fractions are cut, so "12.7" becomes "12", and "12.0" becomes "12" because the texts differ.
    const std::optional<double> v = ParseDouble(text);
    if (!v || *v < 1)
        return "1";
    if (*v > kLastMemory)
        return "500";
    const std::string whole = std::to_string(static_cast<long long>(std::floor(*v)));
    return whole == text ? text : whole;
}

std::string ClampStepText(const std::string& text)
{
    const std::optional<double> v = ParseDouble(text);
    return v && *v > 1000 ? std::string("1000") : text;
}

std::string NormaliseValueBox(int Index, const std::string& text, const std::string& partner)
{
    // Boxes 0 and 3 are snapped to the receive bands, 1 and 4 to the step raster, and 2 freely. 9
    // and 11 are cut to their partner's length. 10 falls back to "000" when shorter than three
    // characters. Unlisted boxes pass through unchanged.
    switch (Index) {
    case 0:
    case 3: {
        const std::string snapped = RoundFreToStepBy(text, "", Index == 0 ? 1 : 0, 0);
        return FormatFixed(StepDataFre(Number(snapped), true), 5);
    }
    case 1:
    case 4:
        return StepData(text);
    case 2:
        return StepDataFree(text);
    case 5:
    case 6:
    case 8:
        return DefaultData(text, "0");
    case 9:
        return CutToPartner(DefaultData(text, "0"), partner);
    case 10: {
        const std::string s = DefaultData(text, "000");
        return s.size() <= 2 ? std::string("000") : s;
    }
    case 11:
        return CutToPartner(DefaultData(text, "0"), partner);
    default:
        return text;
    }
}

int FilterChannelKey(int keyAscii)
{
    return FilterKey(keyAscii, IsDigit);
}

int FilterValueKey(int Index, int keyAscii)
{
    return FilterKey(keyAscii, [Index](int c) {
        // Boxes 0..4 also take a point, and box 7 also takes letters; every other box takes digits
        // only.
        if (Index >= 0 && Index <= 4)
            return IsDigit(c) || c == '.';
        if (Index == 7)
            return IsDigit(c) || IsLetter(c);
        return IsDigit(c);
    });
}

int FilterCustomToneKey(int keyAscii)
{
    return FilterKey(keyAscii, [](int c) { return IsDigit(c) || c == '.'; });
}

// ---- list entries ---------------------------------------------------------------------

int16_t GetNumByText(const std::string& text, int16_t Default, const std::string& chars)
{
    // Example: "M3" with chars "M" gives 3. A value rounded outside the int16_t range gives
    // Default rather than wrapping.
    if (text.empty())
        return Default;
    std::string rest = text;
    for (char c : chars)
        rest.erase(std::remove(rest.begin(), rest.end(), c), rest.end());
    const std::optional<double> v = ParseDouble(rest);
    if (!v)
        return Default;
    const double r = RoundHalfEven(*v);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return Default;
    return static_cast<int16_t>(r);
}

std::vector<std::string> BatchToneList(const std::vector<std::string>& toneTable, const std::string& noneText)
{
    // The list holds the none text first, then kCTCSSTones without its first entry. After those
    // come the table's "D…N" entries and then its "D…I" entries, each group in table order.
    std::vector<std::string> list;
    list.reserve(1 + 50 + toneTable.size());
    list.push_back(noneText);
    list.insert(list.end(), std::begin(kCTCSSTones) + 1, std::end(kCTCSSTones));  // from 67.0 Hz
    auto isDcs = [](const std::string& e, char kind) { return e.size() >= 2 && e.front() == 'D' && e.back() == kind; };
    for (char kind : {'N', 'I'})
        for (const std::string& e : toneTable)
            if (isDcs(e, kind))
                list.push_back(e);
    return list;
}

// ---- apply ------------------------------------------------------------------------------

BatchRandom ClockSeededRandom()
{
    // The engine is shared by pointer, so copies of the returned function draw from one sequence.
    const auto seed = static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

BatchRange GetBatchRange(const BatchValues& v)
{
    // With allChannels set, first and last are ignored. Otherwise a reversed range is swapped.
    // Example: first 600 and last 3 clamp to 500 and 3 and become 3..500.
    if (v.allChannels)
        return {1, kAllChannelsEnd};
    int start = std::clamp(v.first, 1, kLastMemory);
    int end = std::clamp(v.last, 1, kLastMemory);
    if (end < start)
        std::swap(start, end);
    return {start, end};
}

int BatchTonePlace(int start, long long step, long long n, int count, bool increment)
{
    if (count <= 0)
        return 0;
    // Wrapping both factors keeps the product below count². Example: start 2, step 3, n 4 and
    // count 5 give move 12, so incrementing lands on 4 and decrementing on 0.
    const long long move = Wrap(step, count) * Wrap(n, count);
    return static_cast<int>(Wrap(increment ? start + move : start - move, count));
}

std::string BatchNumericName(const std::string& prefix, const std::string& startId, const std::string& idStep,
                             long long n, bool increment, int maxLength)
{
    // The prefix is shortened so it and the k digits fit maxLength, and dropped when the ID alone
    // fills it. Example: "CH", "007", step "2", n 3 and maxLength 6 give "CH013".
    const int k = static_cast<int>(startId.size());
    std::string p = prefix;
    if (k >= maxLength)
        p.clear();
    else if (static_cast<int>(p.size()) > maxLength - k)
        p.resize(static_cast<std::size_t>(maxLength - k));
    if (k == 0)
        return p;
    // Only the last 18 digits can count; a longer ID does not fit a name anyway.
    const long long m = PowerOfTen(std::min(k, 18));
    const long long start = Wrap(RoundHalfEvenToInt(Number(startId)), m);
    const long long step = Wrap(RoundHalfEvenToInt(Number(idStep)), m);
    // (step * n) mod m without overflow: n is a channel place, below 500.
    long long move = 0;
    for (long long i = 0, times = Wrap(n, m); i < times; ++i)
        move = (move + step) % m;
    const long long id = Wrap(increment ? start + move : start - move, m);
    std::string digits = std::to_string(id);
    if (static_cast<int>(digits.size()) < k)
        digits.insert(0, static_cast<std::size_t>(k) - digits.size(), '0');
    return p + digits;
}

std::optional<std::string> BatchToneCode(int place, const std::string& entry, int dcsSet)
{
    // The table's first entry is never matched, and an entry it lacks gives nullopt so the tone is
    // left alone.
    if (place == 0)
        return std::string("FFFF");
    const std::vector<std::string>& table = ToneTable(dcsSet);
    if (entry.empty() || std::find(table.begin() + 1, table.end(), entry) == table.end())
        return std::nullopt;
    const std::string code = ToneShowToCode(entry, dcsSet);
    if (code.empty())
        return std::nullopt;
    return code;
}

void ApplyBatch(const BatchValues& v, const BatchFunFlagsType& flags, const BatchRandom& random)
{
    const BatchRange range = GetBatchRange(v);
    auto on = [&flags](int item) { return flags[static_cast<std::size_t>(item)] != 0; };

    // Channels above 500 are never removed here.
    if (v.clearOutside) {
        int pos = 0;
        while (pos < UFreDataCount) {
            const int number = UFreData[static_cast<std::size_t>(pos)].FreNo;
            const bool outside = (number < range.start || number > range.end) && number <= kLastMemory;
            if (!outside) {
                ++pos;
                continue;
            }
            const int before = UFreDataCount;
            // pos advances only when the record stays.
            DelFreData(number);
            // A refused removal (the last memory channel) keeps the record:
            // pass on to the next one instead of asking again.
            if (UFreDataCount == before)
                ++pos;
        }
    }

    for (int number = range.start; number <= range.end; ++number) {
        // n is the place within the range: 0 for its first number.
        const long long n = number - range.start;
        int index = GetFreDataIndex(number);

        if (on(0)) {
            // Only this item creates a channel that does not exist; every later item skips missing
            // ones.
            const double shift = v.rxStep * static_cast<double>(n) * 0.001;
            const double rx = v.rxIncrement ? v.rxStart + shift : v.rxStart - shift;
            const std::string rxText = RoundFreToStep(rx, "", 0);
            if (index < 0) {
                const int before = UFreDataCount;
                AddDefaultFreData(number, rxText);
                if (UFreDataCount == before)
                    continue;  // the list is full: the channel is not created
                index = before;
            }
            // Set in full: the new channel's record holds the frequency to 100 Hz only.
            UFreData[static_cast<std::size_t>(index)].RxFre = FreShowToSave(rxText);
        }
        if (index < 0)
            continue;
        FreDataType& ch = UFreData[static_cast<std::size_t>(index)];

        // Transmit comes after receive because it reads ch.RxFre.
        if (on(1))
            ApplyTxFrequency(v, n, ch);
        if (on(2))
            ApplyTone(v.decode, n, ch.DCSSet, ch.De_CDCSS, ch.De_CTC_Type, random);
        if (on(3)) {
            // The copy reads decode after item 2 has set it.
            if (v.encodeSameAsDecode) {
                ch.En_CTC_Type = ch.De_CTC_Type;
                ch.En_CTCSS = ch.De_CTCSS;
                ch.En_CDCSS = ch.De_CDCSS;
                ch.En_CDCSSInvert = ch.De_CDCSSInvert;
            } else {
                ApplyTone(v.encode, n, ch.DCSSet, ch.En_CDCSS, ch.En_CTC_Type, random);
            }
        }
        if (on(4)) {
            ch.FreName = v.numericName
                             ? BatchNumericName(v.namePrefix, v.startId, v.idStep, n, v.idIncrement)
                             : v.namePrefix;
        }
        if (on(5))
            ch.StepIndex = static_cast<int16_t>(v.stepIndex);
        if (on(6))
            ch.BandWidth = static_cast<int16_t>(v.bandWidth);
        if (on(7))
            ch.TxPower = static_cast<int16_t>(v.txPower);
        if (on(8)) {
            ch.OptSig = static_cast<int16_t>(v.optSig);
            // Example: "M3" is stored as 2; text with no number gives the default 1, stored as 0.
            ch.DTMFCode = static_cast<int16_t>(GetNumByText(v.dtmfMemory, 1, "M") - 1);
            ch.Tone2Code = GetNumByText(v.tone2Code, 0, "");
            ch.Tone5Code = GetNumByText(v.tone5Code, 0, "");
        }
        // Item 17 runs before item 9, which reads Reverse. With 17 and 18 both on and set, item 18
        // runs last and clears Reverse.
        if (on(17)) {
            ch.Reverse = static_cast<int16_t>(v.reverse);
            if (ch.Reverse > 0 && ch.Talkaround > 0)
                ch.Talkaround = 0;
        }
        if (on(9)) {
            const int16_t toneType = ch.Reverse > 0 ? ch.En_CTC_Type : ch.De_CTC_Type;
            // Mode 1 is kept only when the side chosen by Reverse has a tone; otherwise mode 0 is
            // stored.
            ch.SquelchMode = static_cast<int16_t>(v.squelchMode == 1 && toneType != 0 ? 1 : 0);
        }
        if (on(10)) {
            ch.DTMFPttId = static_cast<int16_t>(v.dtmfPttId);
            if (ch.DTMFPttId > 0 && ch.Tone5PttId > 0)
                ch.Tone5PttId = 0;
        }
        if (on(12))
            ch.Scramble = static_cast<int16_t>(v.scramble);
        if (on(13))
            ch.BusyLock = static_cast<int16_t>(v.busyLock);
        if (on(14))
            ch.TxInhibit = static_cast<int16_t>(v.txInhibit);
        if (on(15))
            ch.Compander = static_cast<int16_t>(v.compander);
        if (on(16))
            ch.ScanSkip = static_cast<int16_t>(v.scanSkip);
        if (on(18)) {
            ch.Talkaround = static_cast<int16_t>(v.talkaround);
            if (ch.Talkaround > 0 && ch.Reverse > 0)
                ch.Reverse = 0;
        }
        if (on(19))
            ch.CustomCTCSS = static_cast<int16_t>(RoundHalfEvenToInt(Number(CheckCTCSSDefine(v.customCTCSS)) * 10));
    }
}
